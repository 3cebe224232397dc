#include "Shosai1.h"

#include "platform/canvas.h"
#include "platform/qt/controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace zarnek::ui {

namespace {

constexpr int kTop = 12, kLineHeight = 24;
constexpr int kCaptionLeft = 12, kValueLeft = 196, kUnitLeft = 304;
constexpr int kWidth = 352;
constexpr int kNoteHeight = 36, kSectionNoteHeight = 84;

const char* CaptionOf(int line) {
    return line < core::kExtendedLines ? core::kExtendedCaptions[line]
                                       : core::kTorsionCaptions[line - core::kExtendedLines];
}

int UnitPowerOf(int line) {
    return line < core::kExtendedLines ? core::kExtendedUnitPowers[line]
                                       : core::kTorsionUnitPowers[line - core::kExtendedLines];
}

// "cm" with its power raised, as the results panel writes its units; "度" for the angle.
QString UnitLabel(int power, core::Unit unit) {
    if (power == 0)
        return QStringLiteral("度");
    const QString name = QString::fromLatin1(core::UnitName(unit));
    return power > 1 ? name + QStringLiteral("<sup>%1</sup>").arg(power) : name;
}

} // namespace

TShosaiForm::TShosaiForm(QWidget* owner) : QWidget(owner, Qt::Window), owner_(owner) {
    setObjectName(QStringLiteral("ShosaiForm"));
    setWindowTitle(QStringLiteral("詳細断面諸元"));
    const int noteTop = kTop + kLines * kLineHeight + 4;
    setFixedSize(kWidth, noteTop + kNoteHeight + kSectionNoteHeight + 4);
    for (int line = 0; line < kLines; ++line) {
        const int y = kTop + line * kLineHeight;
        auto* caption = new QLabel(QString::fromUtf8(CaptionOf(line)), this);
        auto* value = new QLineEdit(this);
        auto* unit = new QLabel(this);
        const QString spoken = caption->text().simplified();
        platform::qt::Name(caption, QStringLiteral("Caption%1").arg(line + 1), spoken);
        platform::qt::Name(value, QStringLiteral("Value%1").arg(line + 1), spoken);
        platform::qt::Name(unit, QStringLiteral("Unit%1").arg(line + 1), QStringLiteral("単位"));
        caption->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
        value->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
        unit->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
        caption->setBuddy(value);
        platform::qt::Place(caption, kCaptionLeft, y + 4, kValueLeft - kCaptionLeft - 4, 14);
        platform::qt::Place(value, kValueLeft, y, 100, 20);
        platform::qt::Place(unit, kUnitLeft, y + 1, kWidth - kUnitLeft - 4, 18);
        value->setReadOnly(true);
        value->setAlignment(Qt::AlignRight);
        value->setStatusTip(QStringLiteral("計算値は編集できません"));
        Captions[line] = caption;
        Values[line] = value;
        Units[line] = unit;
    }
    Note = NoteLabel(QStringLiteral("Note"), noteTop, kNoteHeight);
    SectionNote =
        NoteLabel(QStringLiteral("SectionNote"), noteTop + kNoteHeight, kSectionNoteHeight);
}

QLabel* TShosaiForm::NoteLabel(const QString& name, int top, int height) {
    auto* note = new QLabel(this);
    platform::qt::Name(note, name);
    note->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::qt::Place(note, kCaptionLeft, top, kWidth - 2 * kCaptionLeft, height);
    return note;
}

void TShosaiForm::ShowValues(const core::ExtendedTexts& texts, const std::string& note,
                             core::Unit unit) {
    for (int line = 0; line < core::kExtendedLines; ++line)
        Values[line]->setText(QString::fromStdString(texts[line]).trimmed());
    for (int line = 0; line < kLines; ++line)
        Units[line]->setText(UnitLabel(UnitPowerOf(line), unit));
    Note->setText(QString::fromStdString(note));
    // A note of several lines (a transformed section's caption above the plastic note) takes
    // room from the section's notes below it, which are rarely that long.
    const int extra = note.find('\n') == std::string::npos ? 0 : kNoteHeight / 2;
    const int noteTop = Note->y();
    Note->resize(Note->width(), kNoteHeight + extra);
    SectionNote->setGeometry(SectionNote->x(), noteTop + kNoteHeight + extra, SectionNote->width(),
                             kSectionNoteHeight - extra);
}

void TShosaiForm::ShowTorsionPending() {
    for (int line = core::kExtendedLines; line < kLines; ++line)
        Values[line]->setText(QStringLiteral("計算中"));
    SectionNote->clear();
}

void TShosaiForm::ShowTorsion(const core::TorsionTexts& texts,
                              const std::vector<std::string>& notes) {
    for (int line = 0; line < core::kTorsionLines; ++line)
        Values[core::kExtendedLines + line]->setText(QString::fromStdString(texts[line]).trimmed());
    QStringList lines;
    for (const std::string& note : notes)
        lines << QString::fromStdString(note);
    SectionNote->setText(lines.join(u'\n'));
}

// Beside the main window. Shown first, so that the size includes the window's frame.
void TShosaiForm::Open() {
    show();
    raise();
    if (placed_)
        return;
    placed_ = true;
    platform::qt::PlaceBeside(this, owner_);
}

// Its hints are the owner's: they appear in the main window's status line.
bool TShosaiForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip)
        return QCoreApplication::sendEvent(owner_, event);
    return QWidget::event(event);
}

} // namespace zarnek::ui
