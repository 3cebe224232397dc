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
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

void Warn(platform::Dialogs& dialogs, const char* caption, const std::string& text) {
    dialogs.Ask({caption, text, platform::Buttons::Ok, platform::Icon::Warning});
}

// The rows from where the cursor last moved without Shift to the current row.
std::vector<int> ChosenRows(const platform::qt::StringGrid& grid) {
    const auto [first, last] = grid.SelectedRows();
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    return rows;
}

} // namespace

// Greyed when there is nothing to take; the hint names the step.
void ShowHistory(QAction* undo, QAction* redo, const document::SectionDocument& document) {
    const std::string undoName = document.UndoName(), redoName = document.RedoName();
    undo->setEnabled(document.CanUndo());
    undo->setStatusTip(u"元に戻す"_s + (undoName.empty() ? u""_s : u": "_s + Q(undoName)));
    redo->setEnabled(document.CanRedo());
    redo->setStatusTip(u"やり直し"_s + (redoName.empty() ? u""_s : u": "_s + Q(redoName)));
}

// An edit in progress ends first, as a step of its own, so that it is what an undo takes back.
// The status line then names the step taken back or redone.
void TForm1::Undo1Click() {
    WalkHistory(&document::SectionDocument::Undo, u"元に戻しました: "_s);
}

void TForm1::Redo1Click() {
    WalkHistory(&document::SectionDocument::Redo, u"やり直しました: "_s);
}

void TForm1::WalkHistory(bool (document::SectionDocument::*walk)(), const QString& report) {
    if (ComboBox1->hasFocus())
        StringGrid1->setFocus();
    StringGrid1->CloseEditor();
    CommitTypedCell();
    const std::string name =
        walk == &document::SectionDocument::Undo ? document_.UndoName() : document_.RedoName();
    if (!(document_.*walk)())
        return;
    StatusPanel->setText(report + Q(name));
    reportHeldAt_ = QCursor::pos();
}

void TForm1::InsertRow1Click() {
    StringGrid1->CloseEditor();
    CommitTypedCell();
    if (!document_.InsertRow(StringGrid1->Row()))
        Warn(services_.dialogs, "行の挿入", "50 行目に入力があるため、行を挿入できません");
}

void TForm1::CopyRows1Click() {
    CommitTypedCell();
    platform::qt::PutClipboardText(
        document::RowsAsText(document_.Table(), ChosenRows(*StringGrid1)));
}

// The rows go to the clipboard and leave the table; the rows below move up.
void TForm1::CutRows1Click() {
    StringGrid1->CloseEditor();
    CommitTypedCell();
    const std::vector<int> rows = ChosenRows(*StringGrid1);
    platform::qt::PutClipboardText(document::RowsAsText(document_.Table(), rows));
    document_.CutRows(rows);
    StringGrid1->SetRow(rows.front());
}

// All or nothing: a line that does not read, or rows that do not fit, change nothing.
void TForm1::PasteRows1Click() {
    StringGrid1->CloseEditor();
    CommitTypedCell();
    if (const auto problem = document_.PasteRows(StringGrid1->Row(), platform::qt::ClipboardText()))
        Warn(services_.dialogs, "行の貼り付け", *problem);
}

void TForm1::CopyResults1Click() {
    platform::qt::PutClipboardText(document::ResultsAsText(
        document_.Values(), document_.Table().UnitIsCm, ShosaiForm->isVisible()));
}

} // namespace zarnek::ui
