// The main window's history and rows: undo and redo, row insertion, and rows and results on the
// clipboard as spreadsheets read them. Each command changes the document, shows it, and
// records one step.

#include "Zarnek1.h"
#include "Zarnek1Parts.h"

#include "Shosai1.h"
#include "core/number_text.h"
#include "core/table_commands.h"
#include "document/row_text.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

std::string RowStep(int row, const char* what) {
    return core::NumberText(row + 1) + "行目の" + what;
}

namespace {

void Warn(platform::Dialogs& dialogs, const char* caption, const std::string& text) {
    dialogs.Ask({caption, text, platform::Buttons::Ok, platform::Icon::Warning});
}

} // namespace

void TForm1::RecordStep(const std::string& name) {
    if (document_.Record(name))
        ShowHistory();
}

void TForm1::RecordTypedCell() {
    RecordStep(RowStep(StringGrid1->Row(), "入力"));
}

// Greyed when there is nothing to take; the hint names the step.
void TForm1::ShowHistory() {
    const std::string undo = document_.UndoName(), redo = document_.RedoName();
    Undo1->setEnabled(document_.CanUndo());
    Undo1->setStatusTip(u"元に戻す"_s + (undo.empty() ? u""_s : u": "_s + Q(undo)));
    Redo1->setEnabled(document_.CanRedo());
    Redo1->setStatusTip(u"やり直し"_s + (redo.empty() ? u""_s : u": "_s + Q(redo)));
}

// Everything an undo or redo may have changed: cells, unit, scale, panel and figure.
void TForm1::ShowDocument() {
    CheckUnit(Table().UnitIsCm);
    CheckScale();
    DrawUnitLabels(QString::fromLatin1(core::UnitName(Table().UnitIsCm)));
    StringGrid1->viewport()->update();
    RefreshSection();
    FollowShapeCell(StringGrid1->Row());
    RememberCurrentCellText();
    ShowHistory();
}

// An edit in progress ends first, as a step of its own, so that it is what an undo takes back.
// The status line then names the step taken back or redone.
void TForm1::Undo1Click() {
    if (ComboBox1->hasFocus())
        StringGrid1->setFocus();
    StringGrid1->CloseEditor();
    RecordTypedCell();
    const std::string step = document_.UndoName();
    if (!document_.Undo())
        return;
    ShowDocument();
    ReportHistoryStep(u"元に戻しました: "_s + Q(step));
}

void TForm1::Redo1Click() {
    if (ComboBox1->hasFocus())
        StringGrid1->setFocus();
    StringGrid1->CloseEditor();
    RecordTypedCell();
    const std::string step = document_.RedoName();
    if (!document_.Redo())
        return;
    ShowDocument();
    ReportHistoryStep(u"やり直しました: "_s + Q(step));
}

void TForm1::ReportHistoryStep(const QString& text) {
    SetStatusText(text);
    reportHeldAt_ = QCursor::pos();
}

std::vector<int> TForm1::ChosenRows() const {
    const auto [first, last] = StringGrid1->SelectedRows();
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    return rows;
}

void TForm1::InsertRow1Click() {
    StringGrid1->CloseEditor();
    const int row = StringGrid1->Row();
    if (!core::InsertRow(Table(), row)) {
        Warn(services_.dialogs, "行の挿入", "50 行目に入力があるため、行を挿入できません");
        return;
    }
    FollowShapeCell(row);
    RefreshSection();
    RememberCurrentCellText();
    RecordStep(RowStep(row, "挿入"));
}

void TForm1::CopyRows1Click() {
    platform::qt::PutClipboardText(document::RowsAsText(Table(), ChosenRows()));
}

// The rows go to the clipboard and leave the table; the rows below move up.
void TForm1::CutRows1Click() {
    StringGrid1->CloseEditor();
    const std::vector<int> rows = ChosenRows();
    platform::qt::PutClipboardText(document::RowsAsText(Table(), rows));
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        core::DeleteRow(Table(), *row);
    // Recorded before the cursor moves, which would record the change as a typed cell.
    RecordStep("行の切り取り");
    StringGrid1->SetRow(rows.front());
    FollowShapeCell(rows.front());
    RefreshSection();
    RememberCurrentCellText();
}

// All or nothing: a line that does not read, or rows that do not fit, change nothing.
void TForm1::PasteRows1Click() {
    StringGrid1->CloseEditor();
    const int row = StringGrid1->Row();
    const document::RowsReading reading = document::ReadRowsText(platform::qt::ClipboardText());
    std::optional<std::string> problem = reading.problem;
    if (!problem)
        problem = document::PasteRows(Table(), row, reading.rows);
    if (problem) {
        Warn(services_.dialogs, "行の貼り付け", *problem);
        return;
    }
    FollowShapeCell(row);
    RefreshSection();
    RememberCurrentCellText();
    RecordStep("行の貼り付け");
}

void TForm1::CopyResults1Click() {
    platform::qt::PutClipboardText(
        document::ResultsAsText(evaluation_, Table().UnitIsCm, ShosaiForm->isVisible()));
}

} // namespace zarnek::ui
