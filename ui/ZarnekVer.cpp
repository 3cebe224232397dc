#include "ZarnekVer.h"

#include "platform/canvas.h"
#include "platform/qt/controls.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QWindow>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {
constexpr int kWidth = 298;
constexpr int kDialogHeight = 213;
constexpr int kSplashHeight = 190;
constexpr int kMapTimeoutMs = 1000;

// The system the program runs on, without the release's code name in brackets.
QString SystemText() {
    QString system = QSysInfo::prettyProductName();
    if (const qsizetype bracket = system.indexOf(u" ("_s); bracket > 0)
        system.truncate(bracket);
    return u"for "_s + system;
}

QString CommentText() {
    return QString(28, QChar(0x3000)) + u"断面積、断面二次ﾓｰﾒﾝﾄ、断面係数"_s +
           QString(4, QChar(0x3000)) + u"計算ﾌﾟﾛｸﾞﾗﾑ"_s;
}
} // namespace

QPixmap ProgramIcon() {
    QPixmap icon(32, 32);
    icon.fill(QColor(0, 255, 255));
    QPainter painter(&icon);
    painter.setPen(Qt::black);
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    const QPolygon section({{5, 4},
                            {26, 4},
                            {26, 9},
                            {18, 9},
                            {18, 22},
                            {26, 22},
                            {26, 27},
                            {5, 27},
                            {5, 22},
                            {13, 22},
                            {13, 9},
                            {5, 9}});
    painter.drawPolygon(section);
    return icon;
}

TAboutBox::TAboutBox() {
    setWindowTitle(u"ﾊﾞｰｼﾞｮﾝ情報"_s);
    setFont(platform::qt::FaceFont(platform::kPGothicFace, 12));

    Panel1 = new QFrame(this);
    platform::qt::Name(Panel1, u"Panel1"_s);
    platform::qt::Place(Panel1, 9, 10, 280, 161);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    platform::qt::Name(ProgramIcon, u"ProgramIcon"_s);
    platform::qt::Place(ProgramIcon, 26, 26, 32, 32);
    ProgramIcon->setPixmap(ui::ProgramIcon());
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel(u"Zarnek"_s, Panel1);
    platform::qt::Name(ProductName, u"ProductName"_s, u"Zarnek"_s);
    ProductName->setFont(platform::qt::FaceFont(platform::kPGothicFace, 21, true));
    // A dark gold: yellow on the light grey panel could hardly be read.
    QPalette gold = ProductName->palette();
    gold.setColor(QPalette::WindowText, kProductNameColor);
    ProductName->setPalette(gold);
    ProductName->move(106, 28);
    ProductName->adjustSize();

    Version = new QLabel(u"Ver.1.00"_s, Panel1);
    platform::qt::Name(Version, u"Version"_s, u"Ver.1.00"_s);
    Version->move(194, 36);
    Version->adjustSize();

    Label1 = new QLabel(Panel1);
    Label1->move(128, 56);
    Label1->setText(Label1->fontMetrics().elidedText(SystemText(), Qt::ElideRight,
                                                     Panel1->width() - Label1->x() - 8));
    platform::qt::Name(Label1, u"Label1"_s, Label1->text());
    Label1->adjustSize();

    Comments = new QLabel(CommentText(), Panel1);
    platform::qt::Name(Comments, u"Comments"_s, CommentText().trimmed());
    platform::qt::Place(Comments, 32, 108, 214, 36);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(u"OK"_s, this);
    platform::qt::Name(OKButton, u"OKButton"_s, u"OK"_s);
    platform::qt::Place(OKButton, 111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    SetDialogLook();
}

void TAboutBox::SetDialogLook() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Panel1->move(9, 10);
    setFixedSize(kWidth, kDialogHeight);
    OKButton->show();
}

// The splash takes no activation: the keyboard belongs to the main window that follows it.
// The window system puts a new window on the screen in its own time, and the wait that follows
// handles no event, so the splash is painted once it is there.
void TAboutBox::ShowAsSplash() {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    Panel1->move(12, 14);
    setFixedSize(kWidth, kSplashHeight);
    OKButton->hide();
    show();
    QDeadlineTimer mapped(kMapTimeoutMs);
    while (!windowHandle()->isExposed() && !mapped.hasExpired()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    repaint();
    // The keyboard is the splash's while it is up, so that nothing typed in that time goes to
    // another program or is lost; the keys wait for the main window.
    grabKeyboard();
}

void TAboutBox::EndSplash() {
    releaseKeyboard();
    hide();
    SetDialogLook();
}

bool TAboutBox::event(QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || isVisible() || !keyTarget_)
        return QDialog::event(event);
    const auto* typed = static_cast<QKeyEvent*>(event);
    QKeyEvent passed(typed->type(), typed->key(), typed->modifiers(), typed->text(),
                     typed->isAutoRepeat(), typed->count());
    QWidget* control = keyTarget_->focusWidget();
    QCoreApplication::sendEvent(control ? control : keyTarget_, &passed);
    return true;
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QRect screen = this->screen()->geometry();
    move(screen.center() - rect().center());
}

} // namespace zarnek::ui
