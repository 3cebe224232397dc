#pragma once
// The help viewer: the pages of a help built into the program as resources under the help
// file's name, shown in a window with contents, a keyword index and back and forward.
//
// A help is a resource folder ":/<name>/" with its HTML pages, "contents.txt" (one page file
// per line in the order of the contents; a line that names no page is a heading, and a page
// line indented under it belongs to it) and "map.txt" (a context number and the page it opens,
// with an optional #anchor, per line). Each page gives its title in <title> and its keywords in
// <meta name="keywords" content="one, two">. Keywords that differ only in full-width and
// half-width forms ("Ｈ形鋼", "H形鋼") are one entry of the index.

#include <QHash>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zarnek::platform::qt {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // The one window of the named help, or nullptr when no help of that name is built in.
    static HelpWindow* Of(const QString& name);

    // Shows the topic of a context number, or the contents and index for 0 (and for a number
    // the help does not know). Usable while a modal dialog is open.
    void ShowContext(int context);

    // The page of a context number; empty when the help does not know it.
    QUrl TopicOfContext(int context) const;
    // Every page of the help, in no particular order.
    QList<QUrl> Pages() const;

    QToolButton* BackButton;
    QToolButton* ForwardButton;
    QTabWidget* Tabs;
    QTreeWidget* Contents;
    QLineEdit* IndexSearch;
    QTreeWidget* Index; // keywords, each with its pages under it when there are several
    QTextBrowser* Browser;

  private:
    explicit HelpWindow(const QString& root);
    void BuildControls();
    void LoadContents();
    void LoadMap();
    void LoadIndex();
    void FitIndexPane();
    void FindInIndex(const QString& text);
    void OpenIndexEntry();
    void FollowPage(const QUrl& url);
    void ShowOnTop();
    QUrl PageUrl(const QString& file) const;

    QString root_;
    QHash<int, QUrl> topics_;
    QSplitter* splitter_ = nullptr;
};

// The help viewer of the platform's help interface, showing the help built into the program.
bool ShowBuiltInHelp(const std::string& name, int context);

} // namespace zarnek::platform::qt
