#include "help_window.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace zarnek::platform::qt {

namespace {
constexpr int kPageRole = Qt::UserRole;
const QString kWindowTitle = QString::fromUtf8(kApplicationTitle) + QStringLiteral(" ヘルプ");

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString PageTitle(const QString& page) {
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::InvertedGreedinessOption);
    return title.match(page).captured(1).simplified();
}

QStringList PageKeywords(const QString& page) {
    static const QRegularExpression keywords(
        QStringLiteral(R"#(<meta\s+name="keywords"\s+content="([^"]*)")#"));
    QStringList found;
    for (const QString& keyword : keywords.match(page).captured(1).split(u','))
        if (!keyword.trimmed().isEmpty())
            found << keyword.trimmed();
    return found;
}

// Full-width and half-width forms of a keyword are the same keyword, typed either way.
QString FoldWidth(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC);
}

QToolButton* ToolButton(const QString& text, Qt::ArrowType arrow, const QKeySequence& key) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setArrowType(arrow);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setShortcut(key);
    return button;
}
} // namespace

HelpWindow* HelpWindow::Of(const QString& name) {
    static QHash<QString, QPointer<HelpWindow>> windows;
    QPointer<HelpWindow>& window = windows[name];
    if (!window) {
        const QString root = QStringLiteral(":/") + name + u'/';
        if (!QFile::exists(root + QStringLiteral("contents.txt")))
            return nullptr;
        window = new HelpWindow(root);
    }
    return window;
}

HelpWindow::HelpWindow(const QString& root) : root_(root) {
    setWindowTitle(kWindowTitle);
    resize(860, 620);
    BuildControls();
    LoadContents();
    LoadMap();
    LoadIndex();
    FitIndexPane();
}

void HelpWindow::BuildControls() {
    BackButton = ToolButton(QStringLiteral("戻る"), Qt::LeftArrow, QKeySequence::Back);
    ForwardButton = ToolButton(QStringLiteral("進む"), Qt::RightArrow, QKeySequence::Forward);
    auto* contentsButton = ToolButton(QStringLiteral("目次"), Qt::NoArrow, QKeySequence());
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);

    Contents = new QTreeWidget;
    Contents->setHeaderHidden(true);
    IndexSearch = new QLineEdit;
    IndexSearch->setPlaceholderText(QStringLiteral("キーワードを入力"));
    Index = new QTreeWidget;
    Index->setHeaderHidden(true);
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(QMargins()); // flush with the tab, as the contents are
    indexLayout->addWidget(IndexSearch);
    indexLayout->addWidget(Index);
    Tabs = new QTabWidget;
    Tabs->addTab(Contents, QStringLiteral("目次"));
    Tabs->addTab(indexPage, QStringLiteral("キーワード"));
    Browser = new QTextBrowser;

    splitter_ = new QSplitter;
    splitter_->addWidget(Tabs);
    splitter_->addWidget(Browser);
    splitter_->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* button : {BackButton, ForwardButton, contentsButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter_);

    // Esc closes the help from wherever the focus is in it, as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(contentsButton, &QToolButton::clicked, this, [this] { ShowContext(0); });
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, &HelpWindow::FollowPage);
    connect(Contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QUrl page = item->data(0, kPageRole).toUrl();
        if (!page.isEmpty())
            Browser->setSource(page);
    });
    connect(IndexSearch, &QLineEdit::textChanged, this, &HelpWindow::FindInIndex);
    connect(IndexSearch, &QLineEdit::returnPressed, this, &HelpWindow::OpenIndexEntry);
    connect(Index, &QTreeWidget::itemActivated, this, &HelpWindow::OpenIndexEntry);
}

void HelpWindow::LoadContents() {
    QTreeWidgetItem* heading = nullptr;
    for (const QString& line : ReadText(root_ + QStringLiteral("contents.txt")).split(u'\n')) {
        const QString entry = line.trimmed();
        if (entry.isEmpty())
            continue;
        auto* item = line.startsWith(u' ') && heading ? new QTreeWidgetItem(heading)
                                                      : new QTreeWidgetItem(Contents);
        if (entry.endsWith(QStringLiteral(".html"))) {
            item->setText(0, PageTitle(ReadText(root_ + entry)));
            item->setData(0, kPageRole, PageUrl(entry));
        } else {
            item->setText(0, entry);
            heading = item;
        }
    }
    Contents->expandAll();
}

void HelpWindow::LoadMap() {
    for (const QString& line : ReadText(root_ + QStringLiteral("map.txt")).split(u'\n')) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() == 2)
            topics_.insert(fields[0].toInt(), PageUrl(fields[1]));
    }
}

// Keywords in Japanese dictionary order, one entry each, written as the first page in the
// contents writes it; a keyword that several pages share lists their titles under it, in the
// order of the contents, and opens the first of them itself.
void HelpWindow::LoadIndex() {
    QHash<QString, QString> shownAs;
    QHash<QString, QList<std::pair<QString, QUrl>>> pagesOfKeyword;
    for (QTreeWidgetItemIterator item(Contents); *item; ++item) {
        const QUrl url = (*item)->data(0, kPageRole).toUrl();
        if (url.isEmpty())
            continue;
        const QString page = ReadText(u':' + url.path());
        for (const QString& keyword : PageKeywords(page)) {
            const QString key = FoldWidth(keyword);
            if (!shownAs.contains(key))
                shownAs.insert(key, keyword);
            auto& pages = pagesOfKeyword[key];
            if (pages.isEmpty() || pages.back().second != url)
                pages.append({PageTitle(page), url});
        }
    }
    QStringList keywords = shownAs.values();
    std::sort(keywords.begin(), keywords.end(), QCollator(QLocale(QLocale::Japanese)));
    for (const QString& keyword : keywords) {
        const auto& pages = pagesOfKeyword[FoldWidth(keyword)];
        auto* item = new QTreeWidgetItem(Index, {keyword});
        item->setData(0, kPageRole, pages.front().second);
        if (pages.size() > 1)
            for (const auto& [title, url] : pages)
                (new QTreeWidgetItem(item, {title}))->setData(0, kPageRole, url);
    }
    Index->expandAll();
}

// The pane of contents and index is as wide as its longest entry, so that none is cut; should
// the user narrow it, the entries scroll sideways.
void HelpWindow::FitIndexPane() {
    int width = 0;
    for (QTreeWidget* tree : {Contents, Index}) {
        tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tree->header()->setStretchLastSection(false);
        const QAbstractItemView* view = tree;
        width = std::max(width, view->sizeHintForColumn(0) + 2 * tree->frameWidth() +
                                    tree->verticalScrollBar()->sizeHint().width());
    }
    // The tab widget's frame on either side, and a little air.
    width += 2 * Tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    splitter_->setSizes({width, std::max(1, this->width() - width)});
}

// The first keyword that starts with the text typed, else the first that holds it; either form
// of a full-width or half-width character finds it.
void HelpWindow::FindInIndex(const QString& text) {
    const QString wanted = FoldWidth(text);
    QTreeWidgetItem* holding = nullptr;
    for (int i = 0; i < Index->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Index->topLevelItem(i);
        const QString keyword = FoldWidth(item->text(0));
        if (keyword.startsWith(wanted, Qt::CaseInsensitive)) {
            Index->setCurrentItem(item);
            return;
        }
        if (!holding && keyword.contains(wanted, Qt::CaseInsensitive))
            holding = item;
    }
    if (holding)
        Index->setCurrentItem(holding);
}

void HelpWindow::OpenIndexEntry() {
    if (const QTreeWidgetItem* item = Index->currentItem())
        Browser->setSource(item->data(0, kPageRole).toUrl());
}

// The title bar names the page, and the contents mark where it stands.
void HelpWindow::FollowPage(const QUrl& url) {
    setWindowTitle(Browser->documentTitle() + QStringLiteral(" - ") + kWindowTitle);
    const QUrl page = url.adjusted(QUrl::RemoveFragment);
    for (QTreeWidgetItemIterator item(Contents); *item; ++item)
        if ((*item)->data(0, kPageRole).toUrl() == page)
            Contents->setCurrentItem(*item);
}

void HelpWindow::ShowContext(int context) {
    const QUrl topic = TopicOfContext(context);
    if (topic.isEmpty()) {
        Tabs->setCurrentWidget(Contents);
        for (QTreeWidgetItemIterator item(Contents); *item; ++item)
            if (const QUrl page = (*item)->data(0, kPageRole).toUrl(); !page.isEmpty()) {
                Browser->setSource(page);
                break;
            }
    } else {
        Browser->setSource(topic);
    }
    ShowOnTop();
}

// A modal dialog blocks every other window, so help asked for from inside one is itself modal,
// above the dialog, until it is closed.
void HelpWindow::ShowOnTop() {
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != wanted) {
        hide();
        setWindowModality(wanted);
    }
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::TopicOfContext(int context) const {
    return topics_.value(context);
}

QList<QUrl> HelpWindow::Pages() const {
    QList<QUrl> pages;
    for (const QString& file : QDir(root_).entryList({QStringLiteral("*.html")}, QDir::Files))
        pages << PageUrl(file);
    return pages;
}

QUrl HelpWindow::PageUrl(const QString& file) const {
    return QUrl(QStringLiteral("qrc") + root_ + file);
}

bool ShowBuiltInHelp(const std::string& name, int context) {
    HelpWindow* window = HelpWindow::Of(QString::fromStdString(name));
    if (window)
        window->ShowContext(context);
    return window != nullptr;
}

} // namespace zarnek::platform::qt
