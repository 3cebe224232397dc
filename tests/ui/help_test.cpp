// The help built into the program: F1 and the Help menu open its window at the right topic,
// every page is in the contents, and every link and picture of a page leads somewhere.

#include "main_window_fixture.h"

#include "platform/help.h"
#include "platform/qt/help_window.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

// The window is looked up by its help file name at each call, so no test keeps it between runs.
// The tests act on one call's result and check the next, which needs both to be the same window.
platform::qt::HelpWindow* Help() {
    return platform::qt::HelpWindow::Of(u"Zarnek1.hlp"_s);
}

// Only the path of the address is used, as a Qt resource name, so an address with an anchor still
// reads the whole page. A file that can't be opened gives an empty string, the same as an empty
// page, and ExpectPageAt fails on both.
QString Page(const QUrl& url) {
    QFile file(u':' + url.path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page exists, and so does the anchor the address names.
void ExpectPageAt(const QUrl& url) {
    const QString page = Page(url);
    EXPECT_FALSE(page.isEmpty()) << url.toString().toStdString();
    // The anchor is sought as plain text: an address ending in #x needs name="x" in the page. An
    // anchor set by an id attribute alone would not be found.
    if (url.hasFragment()) {
        EXPECT_TRUE(page.contains(u"name=\""_s + url.fragment() + u"\""_s))
            << url.toString().toStdString();
    }
}

class HelpTest : public MainWindowTest {
  protected:
    // The file name must be the one Help() looks up, or the tests would check another window than
    // the one opened.
    HelpTest() { help.SetFile("Zarnek1.hlp"); }
    // The window is not a member of the fixture, so it is hidden here; left open, it would satisfy
    // the visibility checks of a later test.
    ~HelpTest() override { Help()->hide(); }

    // A failed ASSERT leaves this helper only, and the calling test goes on with its next case.
    void ExpectShowing(int context) {
        ASSERT_TRUE(Help()->isVisible());
        // The expected topic comes from the window's own mapping, so the comparison shows just
        // that the window follows it. ExpectPageAt then proves that the mapping leads to a real
        // page.
        const QUrl topic = Help()->TopicOfContext(context);
        EXPECT_EQ(Help()->Browser->source(), topic) << context;
        EXPECT_FALSE(Help()->Browser->documentTitle().isEmpty()) << context;
        ExpectPageAt(topic);
    }
};

TEST_F(HelpTest, EveryHelpContextOfTheWindowsOpensItsTopic) {
    for (int context : {201, 301, 304, 305, 306, 308, 310, 311}) {
        help.ShowContext(context);
        ExpectShowing(context);
    }
    // Opening the topics must not have put a message to the user, which the page checks alone
    // would miss.
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(HelpTest, F1OpensTheTopicOfTheFocusedControl) {
    struct Case {
        QWidget* control;
        int context;
    };
    for (const Case& c :
         {Case{grid(), 301}, Case{form.Button1, 304}, Case{form.PanelEdits[4], 201}}) {
        Go(core::ColX, 0);
        // The focus is set after Go, since F1 has to arrive while this case's control holds it.
        c.control->setFocus();
        Key(Qt::Key_F1);
        ExpectShowing(c.context);
        // Hidden again so that the next round's visibility check proves that its own F1 opened the
        // window.
        Help()->hide();
    }
    Go(core::ColX, 0);
    Key(Qt::Key_F1);
    EXPECT_EQ(Help()->windowTitle(), u"メインウィンドウと入力表 - ザルネク ヘルプ"_s);
}

// A modal dialog blocks every window but those above it.
TEST_F(HelpTest, F1InAModalDialogShowsHelpAboveIt) {
    // Qt applies a changed modality only when a window is shown, so this comes before show().
    zogen.setWindowModality(Qt::ApplicationModal);
    zogen.show();
    zogen.activateWindow();
    // Activation is asynchronous; without the wait F1 could go to the main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&zogen));
    Key(Qt::Key_F1);
    ExpectShowing(305);
    // The help must be modal itself, or the dialog under it would block its input.
    EXPECT_EQ(Help()->windowModality(), Qt::ApplicationModal);
    zogen.hide();
    Help()->hide();
    // Opened from the main window after a modal use, the same window has to drop its modality, or
    // it would block the table.
    form.Contents1->trigger();
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_EQ(Help()->windowModality(), Qt::NonModal);
}

TEST_F(HelpTest, TopicSearchShowsTheContentsAndTheIndexFindsTopics) {
    form.Contents1->trigger();
    ASSERT_TRUE(Help()->isVisible());
    EXPECT_EQ(Help()->Tabs->currentWidget(), Help()->Contents);
    const QUrl first = Help()->Browser->source();
    EXPECT_TRUE(first.path().endsWith(u"/index.html"_s));

    // Typing only moves the index to the match; the page opens with Return below.
    Help()->IndexSearch->setText(u"控除"_s);
    ASSERT_NE(Help()->Index->currentItem(), nullptr);
    EXPECT_TRUE(Help()->Index->currentItem()->text(0).startsWith(u"控除"_s));
    QTest::keyClick(Help()->IndexSearch, Qt::Key_Return);
    EXPECT_TRUE(Help()->Browser->source().path().endsWith(u"/deduction.html"_s));
    // The contents follow the page shown, even when it was opened from the index.
    EXPECT_EQ(Help()->Contents->currentItem()->text(0), u"控除断面"_s);

    Help()->BackButton->click();
    EXPECT_EQ(Help()->Browser->source(), first);
    ASSERT_TRUE(Help()->ForwardButton->isEnabled());
    Help()->ForwardButton->click();
    EXPECT_TRUE(Help()->Browser->source().path().endsWith(u"/deduction.html"_s));
}

TEST_F(HelpTest, EscClosesTheHelpWhereverTheFocusIs) {
    for (QWidget* focus :
         {static_cast<QWidget*>(Help()->Browser), static_cast<QWidget*>(Help()->IndexSearch)}) {
        form.Contents1->trigger();
        ASSERT_TRUE(Help()->isVisible());
        Help()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Help()));
        // The menu item brings the contents to the front, so the index tab is chosen before its
        // search box is given the focus.
        Help()->Tabs->setCurrentIndex(1);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(Help()->isVisible()) << focus->metaObject()->className();
    }
}

// No fixture is needed, as the pages are read without a main window.
TEST(HelpPages, EveryPageIsInTheContentsAndEveryLinkAndPictureLeadsSomewhere) {
    platform::qt::HelpWindow* help = Help();
    ASSERT_NE(help, nullptr);
    QSet<QUrl> inContents;
    for (QTreeWidgetItemIterator item(help->Contents); *item; ++item)
        if (const QUrl page = (*item)->data(0, Qt::UserRole).toUrl(); !page.isEmpty()) {
            inContents.insert(page);
            EXPECT_FALSE((*item)->text(0).isEmpty()) << page.toString().toStdString();
        }
    const QList<QUrl> pages = help->Pages();
    // Comparing sets catches both a page left out of the contents and an entry for an unknown
    // page, but not a page listed twice.
    EXPECT_EQ(inContents, QSet<QUrl>(pages.begin(), pages.end()));

    // The raw string needs its # delimiter because the pattern itself contains a parenthesis
    // followed by a quote.
    static const QRegularExpression reference(QStringLiteral(R"#((?:href|src)="([^"]+)")#"));
    for (const QUrl& page : pages) {
        SCOPED_TRACE(page.toString().toStdString());
        EXPECT_TRUE(Page(page).contains(QStringLiteral(R"(<meta name="keywords")")));
        // References resolve against their page: c.html#d in /a/b.html becomes /a/c.html#d, and #d
        // alone stays in b.html.
        for (const QRegularExpressionMatch& match : reference.globalMatch(Page(page)))
            ExpectPageAt(page.resolved(QUrl(match.captured(1))));
        // Menu captions read as the menus show them, without their accelerator's "&".
        QTextDocument shown;
        // Rendering decodes entities first, so a written &amp; is caught while &lt; passes.
        shown.setHtml(Page(page));
        EXPECT_FALSE(shown.toPlainText().contains(u'&')) << shown.toPlainText().toStdString();
    }
    EXPECT_GT(help->Index->topLevelItemCount(), pages.size());
}

TEST_F(HelpTest, IndexListsEachKeywordOnceAndCutsNoEntry) {
    form.Contents1->trigger();
    platform::qt::HelpWindow* window = Help();
    // Column and viewport widths are settled only once the window has been laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->Tabs->setCurrentIndex(1);

    QSet<QString> keywords;
    for (int i = 0; i < window->Index->topLevelItemCount(); ++i) {
        // Compatibility folding makes full-width and half-width letters equal, so two entries that
        // differ only in width count as a duplicate.
        const QString folded =
            window->Index->topLevelItem(i)->text(0).normalized(QString::NormalizationForm_KC);
        EXPECT_FALSE(keywords.contains(folded)) << folded.toStdString();
        keywords.insert(folded);
    }
    // Either width of a letter finds the keyword.
    for (const QString& typed : {u"Ｈ形"_s, u"H形"_s}) {
        window->IndexSearch->setText(typed);
        ASSERT_NE(window->Index->currentItem(), nullptr);
        EXPECT_EQ(window->Index->currentItem()->text(0), u"Ｈ形鋼"_s);
    }
    // A keyword of several pages names them under it; each opens its own.
    window->IndexSearch->setText(u"図心"_s);
    QTreeWidgetItem* shared = window->Index->currentItem();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->text(0), u"図心"_s);
    ASSERT_EQ(shared->childCount(), 2);
    for (int i = 0; i < shared->childCount(); ++i) {
        window->Index->setCurrentItem(shared->child(i));
        QTest::keyClick(window->Index, Qt::Key_Return);
        // The entries under a shared keyword carry their pages' titles, so the title tells whether
        // the right page opened.
        EXPECT_EQ(window->Browser->documentTitle(), shared->child(i)->text(0));
    }

    for (QTreeWidget* tree : {window->Contents, window->Index}) {
        // The contents tree is itself a tab page, while the index tree lies inside one, so its
        // parent is what the tabs can show.
        window->Tabs->setCurrentWidget(tree == window->Index ? tree->parentWidget() : tree);
        QCoreApplication::processEvents();
        // QTreeView makes this size hint protected; through the base class it is public.
        const QAbstractItemView* view = tree;
        EXPECT_GE(tree->header()->sectionSize(0), view->sizeHintForColumn(0));
        // Together the two bounds mean that the column holds its widest entry and still needs no
        // sideways scrolling.
        EXPECT_LE(tree->header()->sectionSize(0), tree->viewport()->width());
    }
}

} // namespace
} // namespace zarnek::ui
