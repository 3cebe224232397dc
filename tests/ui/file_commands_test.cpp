// New, Open, Save, Save As and the closing of the main window, through scripted dialogs and
// real files in a fresh folder.

#include "main_window_fixture.h"

#include "../datafile/temp_folder.h"
#include "ui/PrintPreview1.h"

#include <filesystem>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

// The closing bracket here is the one-byte ASCII character, while the next text ends in the
// full-width one, which takes three bytes in UTF-8. Messages are compared exactly, so the two
// constants cannot be merged into one.
const char* const kNewQuestion = "現在入力中のデータを消去します（保存されていません)";
const char* const kOpenQuestion = "現在入力中のデータを消去します（保存されていません）";

// Adds file handling to the main window tests. The helpers drive the menu items themselves, so a
// test passes through the same questions and dialogs as a user, and ExpectState then compares
// document and window in one call.
class FileCommandsTest : public MainWindowTest {
  protected:
    // The file name, whether it changed, and the caption, the state the file commands keep in step.
    void ExpectState(const std::string& fileName, int modified, const QString& caption) {
        EXPECT_EQ(form.Document().FileName(), fileName);
        // The flag is 0 or 1 to keep the calls short; another number would count as unchanged.
        EXPECT_EQ(IsModified(form), modified == 1);
        EXPECT_EQ(form.windowTitle(), caption);
    }
    void SaveAs(const std::string& path) {
        // The path has to be queued before the trigger, because trigger runs the whole command,
        // dialog included, before it returns. A file dialog that finds nothing queued counts as
        // cancelled, which several tests rely on.
        dialogs.QueueFile(path);
        form.SaveAs1->trigger();
    }
    void Open(const std::string& path) {
        dialogs.QueueFile(path);
        form.Open1->trigger();
    }
    void ExpectOnlyMessage(const char* caption, const char* text, platform::Buttons buttons,
                           platform::Icon icon) {
        // Stops the helper before the index below when nothing was asked. Messages add up over a
        // test, so a test that has already seen one calls dialogs.Forget() first. A failure here
        // leaves this helper but not the test that called it.
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        const platform::Message& message = dialogs.Asked()[0];
        EXPECT_EQ(message.caption, caption);
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.buttons, buttons);
        EXPECT_EQ(message.icon, icon);
    }
    // Copies the panel as text, so that the lines shown before a save can still be compared after
    // New has cleared them.
    std::array<QString, core::kPanelLines> PanelTexts() {
        std::array<QString, core::kPanelLines> texts;
        for (int line = 0; line < core::kPanelLines; ++line)
            texts[line] = Panel(line);
        return texts;
    }

    // Google Test builds a new fixture object for every test, so a name such as a.ZRK can be used
    // in several tests without one finding the file of another.
    test::TempFolder folder;
};

TEST_F(FileCommandsTest, SaveAsSaveAndNewKeepFileNameModifiedAndCaptionInStep) {
    ExpectState("", 0, u"ザルネク"_s);
    Rectangle(0, "0", "0", "1", "2");
    EXPECT_TRUE(IsModified(form));

    // The name has two dots to show that the caption drops just the last extension: beam.rev.ZRK
    // becomes beam.rev.
    const std::string path = folder.File("beam.rev.ZRK");
    SaveAs(path);
    ExpectState(path, 0, u"ザルネク－beam.rev"_s);
    EXPECT_TRUE(dialogs.Asked().empty()) << "a new file needs no overwrite question";
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    const platform::FileRequest& request = dialogs.FileRequests()[0];
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.title, "保存");
    EXPECT_EQ(request.filter, "断面諸元ﾃﾞｰﾀ（.ZRK 形式）|*.ZRK|"
                              "断面諸元ﾃﾞｰﾀ（.zarnek 形式・複数材料）|*.zarnek");
    EXPECT_EQ(request.defaultExtension, "ZRK");
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.helpContext, 310);
    EXPECT_EQ(form.StatusPanel->text(), u"ﾌｧｲﾙ名を指定してください"_s);
    // The header line is 27 bytes long: 15 for the name and version, then the scale 50.0 and the
    // unit 0, which stands for metres, with their blanks, and two for CR and LF.
    EXPECT_EQ(test::FileBytes(path).substr(0, 27), "Zarnek_Ver.1.00   50.0  0\r\n");

    Rectangle(1, "0", "2", "1", "1");
    form.Save1->trigger();
    ExpectState(path, 0, u"ザルネク－beam.rev"_s);
    EXPECT_EQ(dialogs.FileRequests().size(), 1u) << "Save with a name shows no dialog";
    // The table counts rows from 0 and the file from 1, so the rectangle typed into row 1 is found
    // as a record starting with 2 after a line end.
    EXPECT_NE(test::FileBytes(path).find("\r\n 2 "), std::string::npos);

    Go(core::ColShape, 0); // the shape list stands on the rectangle
    form.New1->trigger();
    ExpectState("", 0, u"ザルネク"_s);
    EXPECT_TRUE(dialogs.Asked().empty()) << "nothing unsaved, nothing to ask";
    // -1 is Qt's index for no choice. The cursor is on the same shape cell before and after New,
    // so the list has to be cleared even though no cell was entered.
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(Cell(core::ColShape, 0), "");
    EXPECT_EQ(Cell(core::ColArea, 1), "");
    EXPECT_EQ(Panel(0), u""_s);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColShape), 0));
    // In spite of its name the field holds a core::Unit and not a bool, so it is compared with the
    // enumerator.
    EXPECT_EQ(table().UnitIsCm, core::Unit::Metre);
}

// A section of several materials is no .ZRK file: Save refuses it, naming the new format, writes
// nothing and keeps the name; Save As offers the .zarnek format first, and the file it writes
// opens to the very table. Open lists both formats.
TEST_F(FileCommandsTest, SeveralMaterialsAreRefusedAsZrkAndSavedAsZarnek) {
    Rectangle(0, "0", "0", "1", "2");
    const std::string zrk = folder.File("a.ZRK");
    SaveAs(zrk);
    // Kept to show that the refused Save leaves the file as it was, byte for byte.
    const std::string before = test::FileBytes(zrk);
    // The material is added to the document directly, and no row is typed after it: a second
    // material in the list is enough for Save to refuse the .ZRK format. It also counts as a
    // change, hence the 1 in the state expected below.
    ASSERT_TRUE(form.Document().AddMaterial({"コンクリート", 22700, 9458}));
    dialogs.Forget();
    form.Save1->trigger();
    ExpectOnlyMessage("保存",
                      "複数の材料を含む断面は .ZRK 形式では保存できません。.zarnek "
                      "形式で保存してください",
                      platform::Buttons::Ok, platform::Icon::Warning);
    EXPECT_EQ(form.StatusPanel->text(), u"エラーが発生しました"_s);
    ExpectState(zrk, 1, u"ザルネク－a"_s);
    EXPECT_EQ(test::FileBytes(zrk), before);

    const std::string zarnek = folder.File("a.zarnek");
    SaveAs(zarnek);
    const platform::FileRequest& request = dialogs.FileRequests().back();
    EXPECT_EQ(request.filter, "断面諸元ﾃﾞｰﾀ（.zarnek 形式・複数材料）|*.zarnek|"
                              "断面諸元ﾃﾞｰﾀ（.ZRK 形式）|*.ZRK");
    EXPECT_EQ(request.defaultExtension, "zarnek");
    // The request records what the program proposed before the queued answer came back: the
    // document was still named a.ZRK, and the dialog was offered a.zarnek in the same folder.
    EXPECT_EQ(request.fileName, zarnek) << "the name offered is that of a .zarnek file";
    ExpectState(zarnek, 0, u"ザルネク－a"_s);
    // The first byte tells the formats apart here: a .ZRK file starts with the Z of its header.
    EXPECT_EQ(test::FileBytes(zarnek).front(), '{');

    // A copy by value, because New empties the document's table before the file is opened again.
    const core::SectionTable saved = table();
    form.New1->trigger();
    Open(zarnek);
    EXPECT_EQ(dialogs.FileRequests().back().filter,
              "断面諸元ﾃﾞｰﾀ|*.ZRK;*.zarnek|断面諸元ﾃﾞｰﾀ（.ZRK 形式）|*.ZRK|"
              "断面諸元ﾃﾞｰﾀ（.zarnek 形式・複数材料）|*.zarnek");
    EXPECT_EQ(table(), saved);
    ExpectState(zarnek, 0, u"ザルネク－a"_s);
}

// Save without a name takes the way of Save As, so the first request comes from Save and the
// second from Save As. Nothing is queued for the second, and cancelling it must leave name,
// changed mark and caption alone.
TEST_F(FileCommandsTest, SaveWithoutNameAsksForOneAndSaveAsStartsWithTheCurrentName) {
    Rectangle(0, "0", "0", "1", "2");
    const std::string path = folder.File("a.ZRK");
    dialogs.QueueFile(path);
    form.Save1->trigger();
    ExpectState(path, 0, u"ザルネク－a"_s);
    form.SaveAs1->trigger(); // cancelled
    ASSERT_EQ(dialogs.FileRequests().size(), 2u);
    EXPECT_EQ(dialogs.FileRequests()[1].fileName, path);
    ExpectState(path, 0, u"ザルネク－a"_s);
}

TEST_F(FileCommandsTest, DiscardQuestionsComeOnlyWithUnsavedChangesAndCancelKeepsEverything) {
    struct Case {
        const char* command;
        // A pointer to member lets one loop trigger either menu item of the form.
        QAction* TForm1::*item;
        const char* caption;
        const char* question;
    };
    // New has to come before Open. Its second trigger empties the table, whereas the cancelled
    // Open keeps the rectangle that the check after the loop looks for.
    for (const Case& c : {Case{"New", &TForm1::New1, "新規作成", kNewQuestion},
                          Case{"Open", &TForm1::Open1, "開く", kOpenQuestion}}) {
        SCOPED_TRACE(c.command);
        // Typed again in each round: New has emptied the table by the time Open's round starts,
        // and the new input makes the document changed once more, without which no question would
        // come.
        Rectangle(0, "0", "0", "1", "2");
        dialogs.Forget();
        dialogs.QueueAnswer(platform::Answer::Cancel);
        (form.*c.item)->trigger();
        ExpectOnlyMessage(c.caption, c.question, platform::Buttons::OkCancel, platform::Icon::None);
        EXPECT_EQ(form.StatusPanel->text(), u"データを消去しますか？"_s);
        EXPECT_EQ(Cell(core::ColArea, 0), "2");
        ExpectState("", 1, u"ザルネク"_s);

        // Clears the changed mark without writing a file, so the same command can be tried again
        // with nothing to lose.
        MarkSaved(form);
        dialogs.Forget();
        (form.*c.item)->trigger(); // Open's file dialog is cancelled
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    EXPECT_EQ(Cell(core::ColArea, 0), "2") << "the cancelled open dialog changed nothing";
    EXPECT_EQ(form.StatusPanel->text(), u"ﾌｧｲﾙ名を指定してください"_s);
    // The two questions differ only in their last character.
    EXPECT_EQ(std::string(kNewQuestion).substr(0, std::string(kNewQuestion).size() - 1),
              std::string(kOpenQuestion).substr(0, std::string(kOpenQuestion).size() - 3));
}

TEST_F(FileCommandsTest, OpenFillsExactlyTheStoredRowsWithTheValuesTheyHadWhenSaved) {
    // The shape numbers are positions in the list, where 1 is the triangle and 2 the circle. The
    // circle has a fifth text, its radius.
    TypeRow(0, {1, {"0", "0", "2", "3"}});
    TypeRow(1, {2, {"1", "1", "0", "90", "0.5"}});
    Rectangle(4, "-1", "0", "0.5", "0.5");
    // The command acts on the row of the cursor, and Rectangle leaves the cursor in the row it
    // filled, so this must follow directly. The area 0.5 · 0.5 is then shown as -0.25.
    form.Kojo1->trigger(); // row 5 is a deducted rectangle
    const auto panel = PanelTexts();
    const std::string path = folder.File("rows125.ZRK");
    SaveAs(path);
    form.New1->trigger();
    ASSERT_EQ(Panel(0), u""_s);

    Open(path);
    ExpectState(path, 0, u"ザルネク－rows125"_s);
    ASSERT_EQ(dialogs.FileRequests().size(), 2u);
    const platform::FileRequest& request = dialogs.FileRequests()[1];
    EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(request.title, "開く");
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.helpContext, 308);
    EXPECT_EQ(Cell(core::ColShape, 0), "三角形");
    EXPECT_EQ(Cell(core::ColShape, 1), "円　形");
    EXPECT_EQ(Cell(core::ColShape, 4), "四角形");
    EXPECT_EQ(table().IsDeducted(4), true);
    EXPECT_EQ(Cell(core::ColArea, 4), "-0.25");
    // Rows 2 and 3 are the gap between stored records and row 5 lies just past the last one. A
    // record carries its own row number, so the gap must not close up on loading.
    for (int row : {2, 3, 5})
        EXPECT_FALSE(table().rows[row].HasInput()) << "row shown as " << row + 1;
    EXPECT_EQ(PanelTexts(), panel);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColShape), 0));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1) << "the shape list shows row 1's triangle";
}

TEST_F(FileCommandsTest, OpenTakesUnitAndScaleFromTheHeader) {
    struct Case {
        const char* header;
        core::Unit unit;
        int scaleItem;
        const char* unitLabel;
    };
    // Both files are a header without records, which is a valid file with an empty table.
    for (const Case& c : {
             Case{"Zarnek_Ver.1.00   20.0  1\r\n", core::Unit::Centimetre, 3, "(cm)"},
             // A scale the menu does not offer draws at the starting 1/50.
             Case{"Zarnek_Ver.1.00   75.0  0\r\n", core::Unit::Metre, 6, "(m)"},
         }) {
        SCOPED_TRACE(c.header);
        // Item 9 is neither of the expected items 3 and 6, so a load that left the scale alone
        // would be noticed. Marking the document saved keeps Open from asking about changes first.
        form.ScaleItems[9]->trigger();
        MarkSaved(form);
        const std::string path = folder.File("header.ZRK");
        test::WriteBytes(path, c.header);
        Open(path);
        EXPECT_EQ(table().UnitIsCm, c.unit);
        EXPECT_EQ(form.IT1->isChecked(), c.unit == core::Unit::Metre);
        EXPECT_EQ(form.IT2->isChecked(), c.unit == core::Unit::Centimetre);
        // Goes through all ten items, since the old scale must lose its check mark as the new one
        // gains it.
        for (int item = 0; item < 10; ++item)
            EXPECT_EQ(form.ScaleItems[item]->isChecked(), item == c.scaleItem) << item;
        EXPECT_EQ(form.Label13->text(), QString::fromUtf8(c.unitLabel));
        EXPECT_EQ(form.Pictures().geometry.S, core::kScaleDenominators[c.scaleItem]);
        EXPECT_FALSE(IsModified(form));
    }
}

TEST_F(FileCommandsTest, SavingBehindAQuestionKeepsTheShapeChosenInTheList) {
    Go(core::ColShape, 0);
    Type(" ");
    ASSERT_TRUE(form.ComboBox1->hasFocus());
    // This changes the list alone; the cell gets the shape when the choice is taken over, which
    // Save has to do before it writes.
    form.ComboBox1->setCurrentIndex(1);
    // A question box in front, as when the close query's Yes saves, leaves the window inactive.
    QWidget question;
    question.show();
    question.activateWindow();
    // The test means something only once the other window is active: from then on the list no
    // longer has the application's focus, and Save cannot tell from the focus that a choice is
    // pending.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    const std::string path = folder.File("shape.ZRK");
    dialogs.QueueFile(path);
    form.Save1Click();
    EXPECT_EQ(Cell(core::ColShape, 0), "三角形");
    // Looks into the file as well as the cell, because a choice taken over after the writing would
    // fill the cell and still be missing from the file.
    EXPECT_NE(test::FileBytes(path).find("\r\n 1 \x8e\x4f\x8a\x70\x8c\x60"), std::string::npos);
}

TEST_F(FileCommandsTest, OpenThatFailsChangesNothing) {
    std::filesystem::create_directory(folder.File("folder.ZRK"));
    test::WriteBytes(folder.File("broken.ZRK"), "Zarnek_Ver.1.00 fifty 0\r\n");
    // A full record has eight fields: row number, shape, four numbers, radius and deduction mark.
    // This one ends after the second 0, which makes the four that the message counts.
    test::WriteBytes(folder.File("cut.ZRK"),
                     "Zarnek_Ver.1.00   50.0  0\r\n 1 \x8E\x6C\x8A\x70\x8C\x60 0 0\r\n");
    // The circle's name in UTF-8 holds bytes that CP932 lacks.
    test::WriteBytes(folder.File("utf8.ZRK"),
                     "Zarnek_Ver.1.00   50.0  0\r\n 1 円　形 0 0 0 90 1  0\r\n");
    struct Case {
        const char* file;
        const char* message;
    };
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a program
    // that did not recognise the pipe would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(folder.File("fifo.ZRK").c_str(), 0600), 0);
    // 2 << 20 is 2,097,152 bytes, twice the limit of 1 MiB named in the message.
    test::WriteBytes(folder.File("large.ZRK"), std::string(2 << 20, ' '));
    // The read error says why under the program's own message.
    for (const Case& c :
         {Case{"missing.ZRK", "ファイルを開くときにエラーになりました"},
          Case{"folder.ZRK", "ファイルを開くときにエラーになりました"},
          Case{"broken.ZRK", "読み込みエラーです\nデータファイルの形式ではありません"
                             "（見出しの縮尺「fifty」が数ではありません）"},
          Case{"cut.ZRK", "読み込みエラーです\nデータファイルの形式ではありません"
                          "（1件目のデータが 8 項目のうち 4 項目で終わっています）"},
          Case{"fifo.ZRK", "読み込みエラーです\nパイプやデバイスはデータファイルとして読めません"},
          Case{"large.ZRK",
               "読み込みエラーです\nファイルが大きすぎます（データファイルは 1 MiB までです）"},
          Case{"utf8.ZRK", "読み込みエラーです\nこのファイルは UTF-8 で書かれているようです。"
                           "データファイルはシフトJISで保存してください"}}) {
        SCOPED_TRACE(c.file);
        Rectangle(0, "0", "0", "1", "2");
        // The headers of the broken files say metres, so centimetres in the table show that
        // nothing of a failed file was taken over. The end of the round goes back to metres for
        // the next case.
        form.IT2->trigger();
        dialogs.Forget();
        dialogs.QueueAnswer(platform::Answer::Ok); // discard the changes
        Open(folder.File(c.file));
        // The first message is the discard question and the second the error.
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Asked()[1].caption, "開く");
        EXPECT_EQ(dialogs.Asked()[1].text, c.message);
        EXPECT_EQ(dialogs.Asked()[1].buttons, platform::Buttons::Ok);
        EXPECT_EQ(dialogs.Asked()[1].icon, platform::Icon::Warning);
        EXPECT_EQ(form.StatusPanel->text(), u"ﾌｧｲﾙ名を指定してください"_s);
        EXPECT_EQ(Cell(core::ColArea, 0), "2");
        EXPECT_EQ(table().UnitIsCm, core::Unit::Centimetre);
        // Agreeing to discard is not yet the loss of the data: when the reading fails, the table,
        // its unit and the changed mark are still there.
        ExpectState("", 1, u"ザルネク"_s);
        form.IT1->trigger();
    }
}

// The file the program is started with opens without a file dialog, with the checks and the
// messages of Open.
TEST_F(FileCommandsTest, AFileNamedAtStartOpensAsOpenWould) {
    const std::string path = folder.File("given.ZRK");
    test::WriteBytes(path, "Zarnek_Ver.1.00   20.0  1\r\n"
                           " 2 \x8e\x6c\x8a\x70\x8c\x60 0 0 1 2 (null)  0\r\n");
    form.OpenDataFile(path);
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(dialogs.FileRequests().empty());
    EXPECT_EQ(Cell(core::ColArea, 1), "2");
    // The same area reads 2.00 in centimetres and 2.000000 in metres, both padded to twelve
    // characters.
    EXPECT_EQ(Panel(0), u"        2.00"_s) << "centimetres, as the file says";
    EXPECT_EQ(table().UnitIsCm, core::Unit::Centimetre);
    EXPECT_TRUE(form.ScaleItems[core::ScaleIndex(20)]->isChecked());
    ExpectState(path, 0, u"ザルネク－given"_s);
}

// The footer chosen in the preview's File menu names the open data file on the sheet the main
// window prints as well; it is off until chosen.
TEST_F(FileCommandsTest, TheFooterNamesTheOpenFileOnceChosenInThePreview) {
    TPrintPreview preview(services);
    // The form learns the footer choice through the preview it is given here, so this comes before
    // the first look at the sheet.
    form.AttachPreview(&preview);
    const std::string path = folder.File("given.ZRK");
    test::WriteBytes(path, "Zarnek_Ver.1.00   20.0  1\r\n"
                           " 2 \x8e\x6c\x8a\x70\x8c\x60 0 0 1 2 (null)  0\r\n");
    form.OpenDataFile(path);
    EXPECT_EQ(preview.Footer1->text(), u"ﾌｯﾀｰを印刷"_s);
    EXPECT_TRUE(preview.Footer1->isCheckable());
    EXPECT_FALSE(preview.Footer1->isChecked());
    EXPECT_FALSE(form.Sheet().footer);
    // Triggering a checkable action flips its check mark, so this turns the footer on and the
    // second trigger below turns it off again.
    preview.Footer1->trigger();
    ASSERT_TRUE(form.Sheet().footer);
    EXPECT_EQ(form.Sheet().footer->fileName, "given.ZRK");
    // The date depends on the day of the run, so the test asks only that there is one.
    EXPECT_FALSE(form.Sheet().footer->date.empty());
    preview.Footer1->trigger();
    EXPECT_FALSE(form.Sheet().footer);
}

TEST_F(FileCommandsTest, AFileNamedAtStartThatCannotBeReadLeavesAnEmptyTableAndSaysWhy) {
    test::WriteBytes(folder.File("broken.ZRK"), "Zarnek_Ver.1.00 fifty 0\r\n");
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c :
         {Case{"missing.ZRK", "ファイルを開くときにエラーになりました"},
          Case{"broken.ZRK", "読み込みエラーです\nデータファイルの形式ではありません"
                             "（見出しの縮尺「fifty」が数ではありません）"}}) {
        SCOPED_TRACE(c.file);
        dialogs.Forget();
        form.OpenDataFile(folder.File(c.file));
        // Exactly one message also means no discard question: the table is empty and unchanged
        // when the program starts.
        ExpectOnlyMessage("開く", c.message, platform::Buttons::Ok, platform::Icon::Warning);
        EXPECT_FALSE(table().rows[0].HasInput());
        EXPECT_EQ(Panel(0), u""_s);
        ExpectState("", 0, u"ザルネク"_s);
    }
}

TEST_F(FileCommandsTest, UnreadableNumbersLeaveTheirRowUncomputedAndAreReportedAfterTheLoad) {
    const std::string path = folder.File("typo.ZRK");
    // The two records differ in one text, the x of the second, so the missing area in that row can
    // come from nothing else.
    test::WriteBytes(path, "Zarnek_Ver.1.00   50.0  0\r\n"
                           " 1 \x8e\x6c\x8a\x70\x8c\x60 0 0 1 2 (null)  0\r\n"
                           " 2 \x8e\x6c\x8a\x70\x8c\x60 1..2 0 1 2 (null)  0\r\n");
    Open(path);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "'1..2' は浮動小数点数ではありません");
    EXPECT_EQ(dialogs.Asked()[0].caption, "ザルネク");
    // The unreadable text stays in the cell as the file has it, where the user can correct it, and
    // the load still counts as successful with nothing changed.
    EXPECT_EQ(Cell(core::ColX, 1), "1..2");
    EXPECT_EQ(Cell(core::ColArea, 1), "");
    EXPECT_EQ(Panel(0), u"    2.000000"_s) << "only the readable row counts";
    ExpectState(path, 0, u"ザルネク－typo"_s);
}

TEST_F(FileCommandsTest, UnknownShapesAreReportedOnceNamingTheirRows) {
    // A file saved in UTF-8: its rectangle reads as other CP932 characters; row 4 names no
    // shape at all.
    const std::string path = folder.File("utf8.ZRK");
    test::WriteBytes(path, "Zarnek_Ver.1.00   50.0  0\r\n"
                           " 2 四角形 0 0 1 2 (null)  0\r\n"
                           " 4 x 0 0 1 2 (null)  0\r\n");
    Open(path);
    // Both rows share one message, which names them as the file numbers them, 2 and 4. Here the
    // file is loaded in spite of the wrong encoding, since its bytes can still be read as CP932.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].caption, "開く");
    EXPECT_EQ(dialogs.Asked()[0].text,
              "2、4 行目の形状が「四角形」「三角形」「円　形」のいずれでもありません\n"
              "このファイルは UTF-8 で書かれているようです。データファイルはシフトJISで保存して"
              "ください");
    EXPECT_EQ(Panel(0), u""_s) << "the rows without a shape add nothing";
    ExpectState(path, 0, u"ザルネク－utf8"_s);
}

TEST_F(FileCommandsTest, SaveAsOntoAnExistingFileAsksAndCancelWritesNothing) {
    const std::string first = folder.File("first.ZRK");
    const std::string other = folder.File("other.ZRK");
    test::WriteBytes(other, "keep me");
    Rectangle(0, "0", "0", "1", "2");
    SaveAs(first);
    Rectangle(1, "0", "2", "1", "1");
    // Read before the cancelled Save As, so the later comparison shows that Save really wrote the
    // second rectangle.
    const std::string saved = test::FileBytes(first);

    dialogs.QueueAnswer(platform::Answer::Cancel);
    SaveAs(other);
    ExpectOnlyMessage("保存", "更新します。よろしいですか", platform::Buttons::OkCancel,
                      platform::Icon::Information);
    EXPECT_EQ(form.StatusPanel->text(), u"上書きしますか？"_s);
    EXPECT_EQ(test::FileBytes(other), "keep me");
    // Cancelling keeps the former name as well as the changes, and so the next Save goes to
    // first.ZRK without a dialog.
    ExpectState(first, 1, u"ザルネク－first"_s);

    form.Save1->trigger();
    EXPECT_NE(test::FileBytes(first), saved) << "Save writes to the file named before";
    EXPECT_FALSE(IsModified(form));

    dialogs.QueueAnswer(platform::Answer::Ok);
    SaveAs(other);
    // Nothing was typed between the two saves, so both files must have the same bytes.
    EXPECT_EQ(test::FileBytes(other), test::FileBytes(first));
    ExpectState(other, 0, u"ザルネク－other"_s);
}

// Failures are real: a folder where the file should be, a path below a regular file.
TEST_F(FileCommandsTest, FailedSaveReportsEmptiesTheNameAndKeepsTheChanges) {
    const std::string path = folder.File("a.ZRK");
    Rectangle(0, "0", "0", "1", "2");
    SaveAs(path);
    Rectangle(1, "0", "2", "1", "1");
    // The file is replaced by a folder of the same name, which makes the next write fail whatever
    // rights the test runs with.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    dialogs.Forget();

    form.Save1->trigger();
    ExpectOnlyMessage("保存", "ファイルを開くときにエラーになりました", platform::Buttons::Ok,
                      platform::Icon::Warning);
    EXPECT_EQ(form.StatusPanel->text(), u"エラーが発生しました"_s);
    // With the name empty the next Save asks for a file, as it does for a new table, while the
    // changed mark keeps the rows from being dropped without a question.
    ExpectState("", 1, u"ザルネク－a"_s);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(FileCommandsTest, FailedSaveAsKeepsTheNameBeforeTheCommand) {
    const std::string plain = folder.File("plain.txt");
    test::WriteBytes(plain, "not a folder");
    // No file can exist below a regular file, so there is nothing to overwrite and the error is
    // the first and only message.
    const std::string below = plain + "/b.ZRK";
    Rectangle(0, "0", "0", "1", "2");

    SaveAs(below); // no name before: it stays empty
    ExpectOnlyMessage("保存", "ファイルを開くときにエラーになりました", platform::Buttons::Ok,
                      platform::Icon::Warning);
    ExpectState("", 1, u"ザルネク－"_s);

    const std::string good = folder.File("good.ZRK");
    SaveAs(good);
    Rectangle(1, "0", "2", "1", "1");
    const std::string saved = test::FileBytes(good);
    const std::string directory = folder.File("dir.ZRK");
    std::filesystem::create_directory(directory);
    // Drops the message of the first failure; otherwise three would be counted below instead of
    // the overwrite question and the error.
    dialogs.Forget();
    dialogs.QueueAnswer(
        platform::Answer::Ok); // a folder can be opened for reading: the overwrite question
    SaveAs(directory);
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[1].text, "ファイルを開くときにエラーになりました");
    // Unlike a failed Save, which empties the name, a failed Save As returns to the name it had
    // before, so good.ZRK is still the file that Save writes to.
    ExpectState(good, 1, u"ザルネク－good"_s);
    EXPECT_EQ(test::FileBytes(good), saved);
}

TEST_F(FileCommandsTest, ClosingAsksToSaveChangesAndThenWhetherToQuit) {
    enum Setup { Unchanged, ChangedEmpty, Changed };
    struct Case {
        const char* situation;
        Setup setup;
        std::vector<platform::Answer> answers;
        bool saveDialogGivesName;
        std::vector<const char*> questions;
        bool closes;
    };
    const char* save = "保存しますか？(データは変更されています。)";
    const char* quit = "ザルネクを終了します？";
    // Every case meets a single question. Changes in a table with input bring the save question,
    // whose answer settles the closing: No closes, Cancel stays, Yes closes if the file was saved.
    // Otherwise the quit question decides.
    const std::vector<Case> cases = {
        {"unchanged: only the quit question",
         Unchanged,
         {platform::Answer::Yes},
         false,
         {quit},
         true},
        {"quit declined", Unchanged, {platform::Answer::No}, false, {quit}, false},
        {"changes to an empty table are not worth saving",
         ChangedEmpty,
         {platform::Answer::Yes},
         false,
         {quit},
         true},
        {"No closes at once", Changed, {platform::Answer::No}, false, {save}, true},
        {"Cancel keeps the window", Changed, {platform::Answer::Cancel}, false, {save}, false},
        {"Yes with a cancelled save dialog",
         Changed,
         {platform::Answer::Yes},
         false,
         {save},
         false},
        {"Yes and saved", Changed, {platform::Answer::Yes}, true, {save}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // A case that closed the window has hidden it, and the cells can only be typed into while
        // it is shown.
        form.show();
        Go(core::ColShape, 0);
        form.New1->trigger();
        if (c.setup == Changed)
            Rectangle(0, "0", "0", "1", "2");
        // Switching the unit marks the document as changed while the table holds no input. New
        // returns to metres, so the next case does not inherit it.
        if (c.setup == ChangedEmpty)
            form.IT2->trigger();
        dialogs.Forget();
        for (platform::Answer answer : c.answers)
            dialogs.QueueAnswer(answer);
        const std::string path = folder.File("closing.ZRK");
        // With the file gone, its existence at the end speaks for this case alone, and Save As has
        // no overwrite question to add to the count.
        std::filesystem::remove(path);
        if (c.saveDialogGivesName)
            dialogs.QueueFile(path);

        // QWidget::close returns whether the window accepted the closing, so false means that an
        // answer kept it open.
        EXPECT_EQ(form.close(), c.closes);
        ASSERT_EQ(dialogs.Asked().size(), c.questions.size());
        for (std::size_t i = 0; i < c.questions.size(); ++i) {
            const platform::Message& asked = dialogs.Asked()[i];
            EXPECT_EQ(asked.text, c.questions[i]);
            EXPECT_EQ(asked.caption, "終　了");
            // Cancel is offered with the save question alone; the quit question takes yes or no.
            EXPECT_EQ(asked.buttons, asked.text == save ? platform::Buttons::YesNoCancel
                                                        : platform::Buttons::YesNo);
        }
        EXPECT_EQ(std::filesystem::exists(path), c.saveDialogGivesName);
        // Form state for the next case: a table with no changes.
        form.Document().New();
    }
}

} // namespace
} // namespace zarnek::ui
