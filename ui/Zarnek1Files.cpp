// The File menu's New, Open, Save and Save As, and the closing of the main window. Typed input
// is never dropped without a question, and a failed save leaves the earlier file as it was.

#include "Zarnek1.h"
#include "Zarnek1Parts.h"

#include "core/number_text.h"
#include "datafile/zarnek_file.h"
#include "platform/qt/guard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

constexpr const char* kNewCaption = "新規作成";
constexpr const char* kOpenCaption = "開く";
constexpr const char* kSaveCaption = "保存";
constexpr const char* kQuitCaption = "終　了";
constexpr const char* kAskFileName = "ﾌｧｲﾙ名を指定してください";
// Open lists both formats together first; Save As offers the format that fits the section first.
constexpr const char* kOpenFilter = "断面諸元ﾃﾞｰﾀ|*.ZRK;*.zarnek|"
                                    "断面諸元ﾃﾞｰﾀ（.ZRK 形式）|*.ZRK|"
                                    "断面諸元ﾃﾞｰﾀ（.zarnek 形式・複数材料）|*.zarnek";
constexpr const char* kZrkFirstFilter = "断面諸元ﾃﾞｰﾀ（.ZRK 形式）|*.ZRK|"
                                        "断面諸元ﾃﾞｰﾀ（.zarnek 形式・複数材料）|*.zarnek";
constexpr const char* kZarnekFirstFilter = "断面諸元ﾃﾞｰﾀ（.zarnek 形式・複数材料）|*.zarnek|"
                                           "断面諸元ﾃﾞｰﾀ（.ZRK 形式）|*.ZRK";
constexpr const char* kDataExtension = "ZRK";
constexpr int kHelpOpenDialog = 308;
constexpr int kHelpSaveDialog = 310;

// The name without its folder and without the part from its last "." on.
std::string BaseName(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

void Warn(platform::Dialogs& dialogs, const char* caption, const std::string& text) {
    dialogs.Ask({caption, text, platform::Buttons::Ok, platform::Icon::Warning});
}

// Said under the read error, in the program's words; the reader's English is for zarnek-cli.
std::string ReadFailureReason(const datafile::ReadResult& read) {
    if (read.data.looksLikeUtf8)
        return datafile::kUtf8HintJapanese;
    return datafile::ReadProblemText(read);
}

// Asked without opening the file: opening a pipe for reading would wait for a writer.
bool CanBeRead(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

bool AskDiscard(TForm1& form, platform::Dialogs& dialogs, const char* caption,
                const char* question) {
    form.StatusPanel->setText(u"データを消去しますか？"_s);
    return dialogs.Ask({caption, question, platform::Buttons::OkCancel, platform::Icon::None}) ==
           platform::Answer::Ok;
}

std::optional<std::string> ChooseFileToOpen(TForm1& form, platform::Dialogs& dialogs) {
    form.StatusPanel->setText(QString::fromUtf8(kAskFileName));
    return dialogs.ChooseFile({platform::FileDialogKind::Open, kOpenCaption, kOpenFilter,
                               kDataExtension, "", kHelpOpenDialog});
}

// The name with its extension, if any, replaced.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const std::size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && path.find('/', dot) == std::string::npos;
    return (hasExtension ? path.substr(0, dot) : path) + "." + extension;
}

// A section of several materials, or one from a .zarnek file, is offered the .zarnek format
// first; a section of several materials that came from a .ZRK file, under the same name as a
// .zarnek file.
std::optional<std::string> ChooseFileToSave(TForm1& form, platform::Dialogs& dialogs) {
    form.StatusPanel->setText(QString::fromUtf8(kAskFileName));
    std::string fileName = form.Document().FileName();
    const bool severalMaterials = core::IsTransformed(form.Document().Table());
    const bool zarnekFirst = severalMaterials || datafile::HasZarnekExtension(fileName);
    if (severalMaterials && !fileName.empty())
        fileName = WithExtension(fileName, datafile::kZarnekExtension);
    return dialogs.ChooseFile({platform::FileDialogKind::Save, kSaveCaption,
                               zarnekFirst ? kZarnekFirstFilter : kZrkFirstFilter,
                               zarnekFirst ? datafile::kZarnekExtension : kDataExtension, fileName,
                               kHelpSaveDialog});
}

// The shape cell of the first row becomes current, with the shape list showing its shape, also
// when the cursor already stood there.
void ShowFirstCell(TForm1& form) {
    form.StringGrid1->MoveTo(core::ColShape, 0);
    ShowShape(form.ComboBox1, form.Document().Table().rows[0].shape);
}

void ShowFileCaption(TForm1& form) {
    form.setWindowTitle(QString::fromUtf8(platform::kApplicationTitle) + u"－"_s +
                        QString::fromStdString(BaseName(form.Document().FileName())));
}

void ReportSaveError(TForm1& form, platform::Dialogs& dialogs, const std::string& text) {
    form.StatusPanel->setText(u"エラーが発生しました"_s);
    Warn(dialogs, kSaveCaption, text);
}

// The file's name chooses its format. A section the format cannot hold is refused before anything
// is written, and the document keeps its name; a failed write leaves the document changed, so that
// closing still asks to save.
void WriteDataFile(TForm1& form, platform::Dialogs& dialogs, const std::string& path, bool saveAs) {
    if (const datafile::Unwritable refusal = datafile::SaveRefusal(path, form.Document().Table());
        refusal.kind != datafile::Unwritable::Kind::None) {
        ReportSaveError(form, dialogs, datafile::UnwritableText(refusal));
        return;
    }
    datafile::FileStatus status = datafile::FileStatus::Ok;
    const auto write = [&status](const std::string& to, const core::SectionTable& table,
                                 int scale) {
        status = datafile::SaveSectionFile(to, table, scale).status;
        return status == datafile::FileStatus::Ok;
    };
    if (saveAs ? form.Document().SaveAs(path, write) : form.Document().Save(path, write))
        return;
    ReportSaveError(form, dialogs, datafile::FileStatusMessage(status));
}

} // namespace

// The unit and the drawing scale stay as they were; the history starts again.
void TForm1::New1Click() {
    CommitTypedCell();
    if (document_.Modified() == document::ModifiedState::Changed &&
        !AskDiscard(*this, services_.dialogs, kNewCaption,
                    "現在入力中のデータを消去します（保存されていません)"))
        return;
    document_.New();
    ShowFirstCell(*this);
    setWindowTitle(QString::fromUtf8(platform::kApplicationTitle));
}

// The file is read and checked whole before anything changes, so a broken file leaves the
// table as it was.
void TForm1::Open1Click() {
    CommitTypedCell();
    if (document_.Modified() == document::ModifiedState::Changed &&
        !AskDiscard(*this, services_.dialogs, kOpenCaption,
                    "現在入力中のデータを消去します（保存されていません）"))
        return;
    if (const auto path = ChooseFileToOpen(*this, services_.dialogs))
        OpenDataFile(*path);
}

void TForm1::OpenDataFile(const std::string& path) {
    const datafile::ReadResult read = datafile::ReadDataFile(path);
    if (read.status != datafile::FileStatus::Ok) {
        const std::string reason =
            read.status == datafile::FileStatus::ReadError ? "\n" + ReadFailureReason(read) : "";
        Warn(services_.dialogs, kOpenCaption, datafile::FileStatusMessage(read.status) + reason);
        return;
    }
    // Rows whose numbers cannot be read stay uncomputed; they are reported once the table is
    // loaded and consistent, and the file still counts as opened unchanged.
    core::SectionTable table;
    const std::vector<datafile::UnreadableCell> unreadable =
        datafile::LoadRecords(read.data, table);
    StringGrid1->MoveTo(core::ColShape, 0);
    document_.Open(path, std::move(table), read.data.scale);
    ShowFirstCell(*this);
    ShowFileCaption(*this);
    bool unknownShape = false;
    for (const datafile::UnreadableCell& cell : unreadable) {
        if (!cell.isShape)
            platform::ShowErrorBox(services_.dialogs, core::ConversionError(cell.text).what());
        unknownShape = unknownShape || cell.isShape;
    }
    if (unknownShape)
        Warn(services_.dialogs, kOpenCaption,
             datafile::UnknownShapeMessage(unreadable, read.data.looksLikeUtf8));
}

void TForm1::Save1Click() {
    LeaveCurrentCell();
    if (document_.FileName().empty())
        SaveAs1Click();
    else
        WriteDataFile(*this, services_.dialogs, document_.FileName(), false);
}

void TForm1::SaveAs1Click() {
    LeaveCurrentCell();
    const auto path = ChooseFileToSave(*this, services_.dialogs);
    if (!path)
        return;
    if (CanBeRead(*path)) {
        StatusPanel->setText(u"上書きしますか？"_s);
        if (services_.dialogs.Ask({kSaveCaption, "更新します。よろしいですか",
                                   platform::Buttons::OkCancel, platform::Icon::Information}) !=
            platform::Answer::Ok)
            return;
    }
    WriteDataFile(*this, services_.dialogs, *path, true);
    ShowFileCaption(*this);
}

// A close whose query or save failed is refused, so that nothing typed is lost.
void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    const bool settled = platform::qt::RunGuarded(services_.dialogs, [&] {
        FormCloseQuery(canClose);
        if (canClose)
            FormClose(canClose);
    });
    event->setAccepted(settled && canClose);
}

// Changes to a table with no input are not worth a question.
void TForm1::FormCloseQuery(bool& canClose) {
    CloseConfirmed = false;
    canClose = true;
    CommitTypedCell();
    if (document_.Modified() == document::ModifiedState::Unchanged ||
        !core::HasInput(document_.Table()))
        return;
    switch (services_.dialogs.Ask({kQuitCaption, "保存しますか？(データは変更されています。)",
                                   platform::Buttons::YesNoCancel, platform::Icon::None})) {
    case platform::Answer::Yes:
        Save1Click();
        canClose = document_.Modified() == document::ModifiedState::Unchanged;
        CloseConfirmed = canClose;
        break;
    case platform::Answer::No:
        CloseConfirmed = true;
        break;
    default:
        canClose = false;
        break;
    }
}

void TForm1::FormClose(bool& freeWindow) {
    freeWindow = true;
    if (CloseConfirmed)
        return;
    StatusPanel->setText(u"ﾌﾟﾛｸﾞﾗﾑ終了"_s);
    freeWindow =
        services_.dialogs.Ask({kQuitCaption, "ザルネクを終了します？", platform::Buttons::YesNo,
                               platform::Icon::None}) == platform::Answer::Yes;
}

} // namespace zarnek::ui
