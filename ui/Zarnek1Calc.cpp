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

using core::CalcElementRow;
using core::ClearRow;
using core::ColNumber;
using core::ColRadius;
using core::ColShape;
using core::CompositeProperties;
using core::ComputeComposite;
using core::ComputeExtended;
using core::FormatExtended;
using core::FormatPanel;
using core::GridCellText;
using core::IsDeducted;
using core::IsRowComplete;
using core::kPanelLines;
using core::kPanelUnitPowers;
using core::PanelTexts;
using core::PlasticStatusNote;
using core::Unit;
using core::UnitName;
using platform::qt::StringGrid;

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
constexpr int kUnitLineY = 21;

// The unit labels beside the results panel's boxes, top to bottom, in Image4.
constexpr std::array<int, kPanelLines> kUnitLabelY = {4,   27,  47,  67,  87, 112,
                                                      132, 155, 175, 195, 215};

} // namespace

void TForm1::UpdateRow(int column, int row) {
    if (!IsRowComplete(table_, row)) {
        ClearRow(table_, row);
        RefreshSection();
        return;
    }
    if (table_.Cell(column, row) != CellTextOnEntry)
        CalcElement(row);
}

void TForm1::CalcElement(int row) {
    CalcElementRow(table_, row);
    if (Modified != kRecalculating)
        RefreshSection();
}

// The region and torsion follow from their own thread; until they arrive nothing of an older
// table is shown or drawn.
void TForm1::RefreshSection() {
    section_ = ComputeComposite(table_);
    const CompositeProperties& section = section_;
    extended_ = ComputeExtended(table_, section);
    sectionValues_.reset();
    DrawFigure(section);
    const PanelTexts texts = FormatPanel(section, table_.UnitIsCm);
    for (int line = 0; line < kPanelLines; ++line)
        PanelEdits[line]->setText(Q(texts[line]));
    extendedBlock_ = {FormatExtended(extended_, section, table_.UnitIsCm),
                      PlasticStatusNote(extended_.plastic)};
    ShosaiForm->ShowValues(extendedBlock_.texts, extendedBlock_.note, table_.UnitIsCm);
    ShosaiForm->ShowTorsionPending();
    sectionValuesJob_->Start(table_);
}

void TForm1::ShowSectionValues(const section::SectionValues& values) {
    sectionValues_ = values;
    extendedBlock_.torsion = section::FormatTorsion(values.torsion, section_, table_.UnitIsCm);
    extendedBlock_.sectionNotes = section::SectionValueNotes(values, section_, table_.UnitIsCm);
    ShosaiForm->ShowTorsion(*extendedBlock_.torsion, extendedBlock_.sectionNotes);
    if (Shujiku1->isChecked())
        DrawFigurePicture(section_);
}

void TForm1::UpdateUnitLabels() {
    DrawUnitLabels(QString::fromLatin1(UnitName(table_.UnitIsCm)));
    Modified = 1;
}

void TForm1::DrawUnitLabels(const QString& unit) {
    QPixmap labels(Image4->size());
    labels.fill(palette().color(QPalette::Button));
    QPainter painter(&labels);
    painter.setFont(QApplication::font());
    painter.setPen(Qt::black);
    platform::qt::TextCanvas canvas(painter);
    for (int line = 0; line < kPanelLines; ++line) {
        canvas.SetFontSize(9);
        canvas.TextOut(0, kUnitLabelY[line], unit);
        if (kPanelUnitPowers[line] > 1) {
            canvas.SetFontSize(6);
            canvas.TextOutAtPen(QString::number(kPanelUnitPowers[line]));
        }
    }
    painter.end();
    Image4->setPixmap(labels);
    DrawGrid1->update();
    Label13->setText(u'(' + unit + u')');
    Label13->adjustSize();
}

// ---- Grid display -----------------------------------------------------------------------------

void TForm1::DrawGrid1DrawCell(QPainter& painter, int column, int, const QRect& rect) {
    if (column >= static_cast<int>(kHeader.size()))
        return;
    const HeaderColumn& header = kHeader[column];
    platform::qt::TextCanvas canvas(painter);
    canvas.SetFontSize(9);
    canvas.TextOut(rect.left() + header.titleAt.x(), rect.top() + header.titleAt.y(),
                   QString::fromUtf8(header.title));
    if (!header.metreUnit)
        return;
    const bool cm = table_.UnitIsCm == Unit::Centimetre;
    canvas.TextOut(rect.left() + (cm ? header.centimetreX : header.metreX), rect.top() + kUnitLineY,
                   QString::fromUtf8(cm ? header.centimetreUnit : header.metreUnit));
    if (!header.exponent)
        return;
    canvas.SetFontSize(6);
    canvas.TextOutAtPen(QString::fromUtf8(header.exponent));
    canvas.SetFontSize(9);
    canvas.TextOutAtPen(QStringLiteral(")"));
}

void TForm1::StringGrid1DrawCell(const StringGrid::CellPaint& cell) {
    const std::string& text = table_.Cell(cell.column, cell.row);
    platform::qt::TextCanvas canvas(cell.painter);
    canvas.SetFontSize(9);
    const QRect& rect = cell.rect;
    if (cell.column == ColNumber) {
        canvas.FillRect(rect, palette().color(QPalette::Button));
        canvas.TextOut(rect.left() + 10, rect.top() + 4, Q(text));
    } else if (cell.column == ColShape) {
        canvas.FillRect(rect, palette().color(QPalette::Base));
        canvas.TextOut(rect.left() + 14, rect.top() + 4, Q(text));
    } else if (cell.column <= ColRadius) {
        if (text.empty())
            return;
        canvas.FillRect(rect, cell.stateColor);
        canvas.TextOut(rect.left(), rect.top() + 4,
                       Q(GridCellText(cell.column, text, table_.UnitIsCm)));
    } else {
        canvas.FillRect(rect, IsDeducted(table_, cell.row) ? kDeductedCell : kCountedCell);
        canvas.TextOut(rect.left(), rect.top() + 4,
                       Q(GridCellText(cell.column, text, table_.UnitIsCm)));
    }
}

} // namespace zarnek::ui
