// The main window's calculation and refresh: a row's values, the composite section in the
// results panel and the figure, and the grid's and panel's texts in the unit in force.

#include "Zarnek1.h"
#include "Zarnek1Parts.h"

#include "SectionValuesJob.h"
#include "Shosai1.h"
#include "core/composite.h"
#include "core/element.h"
#include "core/grid_format.h"
#include "core/result_texts.h"
#include "platform/qt/draw_grid.h"
#include "platform/qt/text_canvas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

const QColor kDeductedCell(255, 255, 0); // yellow
const QColor kCountedCell(0, 255, 255);  // aqua

// The header's titles and unit lines; positions are relative to the header cell.
struct HeaderColumn {
    const char* title;
    QPoint titleAt;
    const char* metreUnit; // nullptr: no unit line
    const char* centimetreUnit;
    int metreX, centimetreX;
    const char* exponent; // raised after the unit of the computed columns
};

const std::array<HeaderColumn, 10> kHeader = {{
    {"NO.", {5, 10}, nullptr, nullptr, 0, 0, nullptr},
    {"形  状", {14, 10}, nullptr, nullptr, 0, 0, nullptr},
    {"Ｘ座標", {14, 6}, "(m)", "(cm)", 20, 18, nullptr},
    {"Ｙ座標", {14, 6}, "(m)", "(cm)", 20, 18, nullptr},
    {"幅･開始角", {5, 6}, "(m, 度)", "(cm,度)", 12, 12, nullptr},
    {"高･終了角", {5, 6}, "(m, 度)", "(cm,度)", 12, 12, nullptr},
    {"半　径", {14, 6}, "(m)", "(cm)", 20, 18, nullptr},
    {"断面積Ａ", {10, 6}, "(m", "(cm", 20, 18, "2"},
    {"　 Ｉnx", {10, 6}, "(m", "(cm", 20, 18, "4"},
    {"　 Ｉny", {10, 6}, "(m", "(cm", 20, 18, "4"},
}};
const HeaderColumn kMaterialHeader = {"材料", {4, 10}, nullptr, nullptr, 0, 0, nullptr};
constexpr int kUnitLineY = 21;

// The unit labels beside the results panel's boxes, top to bottom, in Image4.
constexpr std::array<int, core::kPanelLines> kUnitLabelY = {4,   27,  47,  67,  87, 112,
                                                            132, 155, 175, 195, 215};

// The further values' note, under the transformed section's caption.
std::string FurtherNote(const core::SectionTable& table, const document::Evaluation& values) {
    const std::string caption = core::TransformedCaption(table);
    if (caption.empty() || values.further.note.empty())
        return caption + values.further.note;
    return caption + "\n" + values.further.note;
}

void DrawUnitLabels(TForm1& form) {
    const QString unit = QString::fromLatin1(core::UnitName(form.Document().Table().UnitIsCm));
    QPixmap labels(form.Image4->size());
    labels.fill(form.palette().color(QPalette::Button));
    QPainter painter(&labels);
    painter.setFont(QApplication::font());
    painter.setPen(Qt::black);
    platform::qt::TextCanvas canvas(painter);
    for (int line = 0; line < core::kPanelLines; ++line) {
        canvas.SetFontSize(9);
        canvas.TextOut(0, kUnitLabelY[line], unit);
        if (core::kPanelUnitPowers[line] > 1) {
            canvas.SetFontSize(6);
            canvas.TextOutAtPen(QString::number(core::kPanelUnitPowers[line]));
        }
    }
    painter.end();
    form.Image4->setPixmap(labels);
    form.DrawGrid1->update();
    form.Label13->setText(u'(' + unit + u')');
    form.Label13->adjustSize();
}

} // namespace

// Shows the document after a change: the grid, the panel and the further values when the table
// changed, the unit and scale as checked, the figure, and the history. The region and torsion
// follow from their own thread; until they arrive nothing of an older table is shown or drawn.
void TForm1::RefreshSection() {
    const bool tableChanged = shownTableRevision_ != document_.TableRevision();
    shownTableRevision_ = document_.TableRevision();
    const core::Unit unit = document_.Table().UnitIsCm;
    IT1->setChecked(unit == core::Unit::Metre);
    IT2->setChecked(unit == core::Unit::Centimetre);
    for (std::size_t item = 0; item < ScaleItems.size(); ++item)
        ScaleItems[item]->setChecked(core::kScaleDenominators[item] == document_.Scale());
    if (tableChanged) {
        ShowMaterialColumn(*this, core::IsTransformed(document_.Table()));
        if (StringGrid1->isColumnHidden(StringGrid1->Col()))
            StringGrid1->SetCol(core::ColRadius);
        StringGridTopLeft();
        DrawGrid1->update();
        TransformedLabel->setText(Q(core::TransformedCaption(document_.Table())));
        DrawUnitLabels(*this);
        StringGrid1->viewport()->update();
        StringGrid1->CellChanged(StringGrid1->Col(), StringGrid1->Row());
        ShowShape(ComboBox1, document_.Table().rows[StringGrid1->Row()].shape);
        const document::Evaluation& values = document_.Values();
        for (int line = 0; line < core::kPanelLines; ++line)
            PanelEdits[line]->setText(Q(values.panel[line]));
        ShosaiForm->ShowValues(values.further.texts, FurtherNote(document_.Table(), values), unit);
        ShosaiForm->ShowTorsionPending();
        ShowCompositeNotes();
    }
    // A save or a choice that shows nothing of the figure leaves it, and its rulers, as they are.
    const std::pair figure{document_.Revision(), document_.ShowPrincipalAxes()};
    if (figure != shownFigure_)
        DrawFigure();
    shownFigure_ = figure;
    ShowHistory(Undo1, Redo1, document_);
    RequestSectionValues();
}

// The region is computed for every table, for the notes on what the sums count twice; the
// finite elements, which cost far more, only while their values are shown.
void TForm1::RequestSectionValues(bool torsionWanted) {
    const bool torsion = torsionWanted || ShosaiForm->isVisible() || document_.ShowPrincipalAxes();
    const auto& computed = document_.Values().sectionValues;
    const bool asked = requestedRevision_ == document_.TableRevision();
    if ((computed || asked) &&
        (!torsion || (computed && computed->torsion) || (asked && torsionRequested_)))
        return;
    if (!computed)
        ShosaiForm->ShowTorsionPending();
    requestedRevision_ = document_.TableRevision();
    torsionRequested_ = torsion;
    sectionValuesJob_->Start(document_.Table(), {.torsion = torsion}, requestedRevision_);
}

void TForm1::ShowSectionValues(std::uint64_t tableRevision, const section::SectionValues& values) {
    if (!document_.ProvideSectionValues(tableRevision, values))
        return;
    ShowCompositeNotes();
    const document::Evaluation& shown = document_.Values();
    if (shown.further.torsion) {
        std::vector<std::string> notes = shown.compositeNotes;
        notes.insert(notes.end(), shown.further.sectionNotes.begin(),
                     shown.further.sectionNotes.end());
        ShosaiForm->ShowTorsion(*shown.further.torsion, notes);
    }
    if (document_.ShowPrincipalAxes())
        DrawFigure(false);
}

// A double count is never silent: the mark beside ΣA stays while it lasts, its hint giving the
// notes, and the status line says so as soon as the notes change. Once they are gone the status
// line no longer shows them.
void TForm1::ShowCompositeNotes() {
    QStringList lines;
    for (const std::string& note : document_.Values().compositeNotes)
        lines << Q(note);
    const QString notes = lines.join(u"　"_s);
    OverlapMark->setVisible(!lines.isEmpty());
    OverlapMark->setToolTip(lines.join(u'\n'));
    OverlapMark->setStatusTip(notes);
    OverlapMark->setAccessibleDescription(notes);
    if (notes == announcedNotes_)
        return;
    if (!notes.isEmpty())
        StatusPanel->setText(notes);
    else if (StatusPanel->text() == announcedNotes_)
        StatusPanel->setText({});
    announcedNotes_ = notes;
}

// ---- Grid display -----------------------------------------------------------------------------

void TForm1::DrawGrid1DrawCell(QPainter& painter, int column, int, const QRect& rect) {
    // The header's columns stand in the grid's visual order: the material's after the radius.
    constexpr int kMaterialPlace = core::ColRadius + 1;
    if (core::IsTransformed(document_.Table()) && column >= kMaterialPlace)
        column = column == kMaterialPlace ? -1 : column - 1;
    if (column >= static_cast<int>(kHeader.size()))
        return;
    const HeaderColumn& header = column < 0 ? kMaterialHeader : kHeader[column];
    platform::qt::TextCanvas canvas(painter);
    canvas.SetFontSize(9);
    canvas.TextOut(rect.left() + header.titleAt.x(), rect.top() + header.titleAt.y(),
                   QString::fromUtf8(header.title));
    if (!header.metreUnit)
        return;
    const bool cm = document_.Table().UnitIsCm == core::Unit::Centimetre;
    canvas.TextOut(rect.left() + (cm ? header.centimetreX : header.metreX), rect.top() + kUnitLineY,
                   QString::fromUtf8(cm ? header.centimetreUnit : header.metreUnit));
    if (!header.exponent)
        return;
    canvas.SetFontSize(6);
    canvas.TextOutAtPen(QString::fromUtf8(header.exponent));
    canvas.SetFontSize(9);
    canvas.TextOutAtPen(QStringLiteral(")"));
}

void TForm1::StringGrid1DrawCell(const platform::qt::StringGrid::CellPaint& cell) {
    const QString text = StringGrid1->CellText(cell.column, cell.row);
    platform::qt::TextCanvas canvas(cell.painter);
    canvas.SetFontSize(9);
    const QRect& rect = cell.rect;
    if (cell.column == kMaterialColumn) {
        canvas.FillRect(rect, cell.stateColor);
        canvas.TextOut(rect.left() + 12, rect.top() + 4, text);
        return;
    }
    // The cell being typed in shows its text as typed; the others in the grid's formats.
    const bool typed = typing_ && typing_->column == cell.column && typing_->row == cell.row;
    const QString shown =
        typed ? text : Q(core::GridCellText(document_.Table(), cell.column, cell.row));
    if (cell.column == core::ColNumber) {
        canvas.FillRect(rect, palette().color(QPalette::Button));
        canvas.TextOut(rect.left() + 10, rect.top() + 4, text);
    } else if (cell.column == core::ColShape) {
        const bool selected = cell.state == platform::qt::StringGrid::CellState::Selected;
        canvas.FillRect(rect, selected ? cell.stateColor : palette().color(QPalette::Base));
        canvas.TextOut(rect.left() + 14, rect.top() + 4, text);
    } else if (cell.column <= core::ColRadius) {
        if (text.isEmpty())
            return;
        canvas.FillRect(rect, cell.stateColor);
        canvas.TextOut(rect.left(), rect.top() + 4, shown);
    } else {
        canvas.FillRect(rect,
                        document_.Table().IsDeducted(cell.row) ? kDeductedCell : kCountedCell);
        if (StringGrid1->isColumnHidden(kMaterialColumn)) {
            canvas.TextOut(rect.left(), rect.top() + 4, shown);
        } else {
            // The narrowed columns hold the value against their right edge.
            const QString value = shown.trimmed();
            const int width = cell.painter.fontMetrics().horizontalAdvance(value);
            canvas.TextOut(rect.right() - 2 - width, rect.top() + 4, value);
        }
    }
}

} // namespace zarnek::ui
