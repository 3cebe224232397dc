#include "Zogen1.h"

#include "platform/canvas.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {
constexpr int kHelpShift = 305;
} // namespace

TZogenDlg::TZogenDlg(platform::Help& help) {
    setWindowTitle(u"座標値増減"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(207, 140);
    platform::qt::SetHelpContext(this, kHelpShift);
    new platform::qt::HelpKey(this, help);

    Bevel1 = new QFrame(this);
    platform::qt::Name(Bevel1, u"Bevel1"_s);
    platform::qt::Place(Bevel1, 8, 6, 189, 85);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1 = new QLabel(this);
    platform::qt::Name(Label1, u"Label1"_s);
    Label1->setFont(platform::qt::FaceFont(platform::kGothicFace, 16, true));
    platform::qt::Place(Label1, 22, 16, 55, 16);

    Edit1 = new QLineEdit(this);
    platform::qt::Name(Edit1, u"Edit1"_s);
    Edit1->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    platform::qt::Place(Edit1, 22, 52, 157, 20);
    Label1->setBuddy(Edit1);

    OKBtn = new QPushButton(u"OK"_s, this);
    platform::qt::Name(OKBtn, u"OKBtn"_s, u"OK"_s);
    platform::qt::Place(OKBtn, 29, 102, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });

    CancelBtn = new QPushButton(u"ｷｬﾝｾﾙ"_s, this);
    platform::qt::Name(CancelBtn, u"CancelBtn"_s, u"ｷｬﾝｾﾙ"_s);
    platform::qt::Place(CancelBtn, 107, 102, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

int TZogenDlg::Execute(const QString& shiftPrompt) {
    ShiftPrompt = shiftPrompt;
    return exec();
}

QString TZogenDlg::Amount() const {
    return Edit1->text();
}

// The label grows with its prompt, which is wider than its place in the layout.
void TZogenDlg::FormActivate() {
    Label1->setText(ShiftPrompt);
    Label1->setAccessibleName(ShiftPrompt);
    Label1->adjustSize();
    Edit1->setAccessibleName(ShiftPrompt);
    Edit1->clear();
    Edit1->setFocus();
}

void TZogenDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    move(screen()->geometry().center() - rect().center());
    FormActivate();
}

} // namespace zarnek::ui
