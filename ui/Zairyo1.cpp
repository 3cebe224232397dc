#include "Zairyo1.h"

#include "core/materials.h"
#include "core/number_text.h"
#include "document/section_document.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/fonts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

constexpr int kHelpMaterials = 312;
constexpr const char* kTitle = "材料";
// The preset list ends with concrete, whose moduli come from Fc and the unit weight.
constexpr int kDefaultFc = 24;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Moduli and ratios to six digits, as the sheet prints them.
QString SixDigits(double value) {
    return Q(core::SixDigitText(value));
}

std::optional<double> Number(const QLineEdit* edit) {
    return core::ParseNumber(edit->text().trimmed().toStdString());
}

QLabel* Caption(const char* text, QWidget* buddy, int x, int y, int width, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    platform::qt::Place(label, x, y, width, 16);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* Field(const QString& name, const QString& accessible, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    platform::qt::Name(edit, name, accessible);
    return edit;
}

QPushButton* Button(const QString& name, const QString& text, const QString& accessible,
                    QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    platform::qt::Name(button, name, accessible);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TZairyoDlg::TZairyoDlg(QWidget* owner, document::SectionDocument& document,
                       platform::Dialogs& dialogs, platform::Help& help)
    : QDialog(owner), document_(document), dialogs_(dialogs) {
    setObjectName(u"ZairyoDlg"_s);
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(560, 388);
    setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    platform::qt::SetHelpContext(this, kHelpMaterials);
    new platform::qt::HelpKey(this, help);
    BuildList();
    BuildEditing();
    BuildAdding();
    BuildButtons(help);
}

void TZairyoDlg::BuildList() {
    MaterialList = new QTreeWidget(this);
    platform::qt::Name(MaterialList, u"MaterialList"_s, u"材料"_s);
    MaterialList->setHeaderLabels({u"番号"_s, u"名称"_s, u"E (N/mm²)"_s, u"G (N/mm²)"_s, u"n"_s});
    MaterialList->setRootIsDecorated(false);
    MaterialList->setUniformRowHeights(true);
    MaterialList->header()->resizeSection(0, 44);
    MaterialList->header()->resizeSection(1, 190);
    MaterialList->header()->resizeSection(2, 96);
    MaterialList->header()->resizeSection(3, 96);
    platform::qt::Place(MaterialList, 12, 28, 536, 140);
    Caption("材料(&L)　先頭が基準材料です", MaterialList, 12, 10, 536, this);
    connect(MaterialList, &QTreeWidget::currentItemChanged, this, [this] { ShowCurrent(); });
}

void TZairyoDlg::BuildEditing() {
    NameEdit = Field(u"NameEdit"_s, u"名称"_s, this);
    platform::qt::Place(NameEdit, 12, 196, 190, 22);
    Caption("名称(&N)", NameEdit, 12, 178, 190, this);
    EEdit = Field(u"EEdit"_s, u"ヤング係数 E"_s, this);
    platform::qt::Place(EEdit, 210, 196, 96, 22);
    Caption("E (N/mm²)(&E)", EEdit, 210, 178, 110, this);
    GEdit = Field(u"GEdit"_s, u"せん断弾性係数 G"_s, this);
    platform::qt::Place(GEdit, 314, 196, 96, 22);
    Caption("G (N/mm²)(&G)", GEdit, 314, 178, 110, this);
    ChangeBtn = Button(u"ChangeBtn"_s, u"変更(&C)"_s, u"変更"_s, this);
    platform::qt::Place(ChangeBtn, 418, 195, 130, 24);
    ChangeBtn->setStatusTip(u"選んだ材料の名称と係数を変更"_s);
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { ChangeBtnClick(); });

    RemoveBtn = Button(u"RemoveBtn"_s, u"削除(&D)"_s, u"削除"_s, this);
    platform::qt::Place(RemoveBtn, 12, 228, 120, 24);
    RemoveBtn->setStatusTip(u"どの行にも使われていない材料を削除"_s);
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });
    ReferenceBtn = Button(u"ReferenceBtn"_s, u"基準にする(&R)"_s, u"基準にする"_s, this);
    platform::qt::Place(ReferenceBtn, 140, 228, 130, 24);
    ReferenceBtn->setStatusTip(u"選んだ材料を先頭に移して等価断面の基準にする"_s);
    connect(ReferenceBtn, &QPushButton::clicked, this, [this] { ReferenceBtnClick(); });
}

void TZairyoDlg::BuildAdding() {
    auto* frame = new QLabel(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    platform::qt::Place(frame, 12, 264, 536, 74);
    auto* caption = new QLabel(u"材料の追加"_s, this);
    platform::qt::Place(caption, 20, 270, 200, 16);

    PresetBox = new QComboBox(this);
    platform::qt::Name(PresetBox, u"PresetBox"_s, u"追加する材料"_s);
    for (const core::MaterialPreset& preset : core::MaterialPresets())
        PresetBox->addItem(Q(preset.material.name));
    PresetBox->addItem(u"コンクリート"_s);
    platform::qt::Place(PresetBox, 20, 306, 190, 22);
    Caption("種類(&K)", PresetBox, 20, 288, 190, this);
    connect(PresetBox, &QComboBox::currentIndexChanged, this, [this] { FollowPreset(); });

    FcEdit = Field(u"FcEdit"_s, u"設計基準強度 Fc"_s, this);
    FcEdit->setText(QString::number(kDefaultFc));
    platform::qt::Place(FcEdit, 218, 306, 80, 22);
    Caption("Fc (N/mm²)(&F)", FcEdit, 218, 288, 100, this);
    connect(FcEdit, &QLineEdit::textEdited, this, [this] {
        if (const auto Fc = Number(FcEdit))
            UnitWeightEdit->setText(SixDigits(core::ConcreteUnitWeight(*Fc)));
    });
    UnitWeightEdit = Field(u"UnitWeightEdit"_s, u"気乾単位体積重量"_s, this);
    UnitWeightEdit->setText(SixDigits(core::ConcreteUnitWeight(kDefaultFc)));
    platform::qt::Place(UnitWeightEdit, 326, 306, 80, 22);
    Caption("γ (kN/m³)(&W)", UnitWeightEdit, 326, 288, 100, this);

    AddBtn = Button(u"AddBtn"_s, u"追加(&A)"_s, u"追加"_s, this);
    platform::qt::Place(AddBtn, 418, 305, 122, 24);
    AddBtn->setStatusTip(u"選んだ種類の材料を一覧の最後に追加"_s);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    FollowPreset();
}

void TZairyoDlg::BuildButtons(platform::Help& help) {
    CloseBtn = new QPushButton(u"閉じる"_s, this);
    platform::qt::Name(CloseBtn, u"CloseBtn"_s, u"閉じる"_s);
    platform::qt::Place(CloseBtn, 387, 352, 75, 25);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    HelpBtn = Button(u"HelpBtn"_s, u"ﾍﾙﾌﾟ(&H)"_s, u"ﾍﾙﾌﾟ"_s, this);
    platform::qt::Place(HelpBtn, 473, 352, 75, 25);
    connect(HelpBtn, &QPushButton::clicked, this, [&help] { help.ShowContext(kHelpMaterials); });
}

// Its hints are the owner's: they appear in the main window's status line.
bool TZairyoDlg::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip && parentWidget())
        return QCoreApplication::sendEvent(parentWidget(), event);
    return QDialog::event(event);
}

int TZairyoDlg::Execute() {
    ListMaterials(0);
    MaterialList->setFocus();
    if (!placed_ && parentWidget()) {
        placed_ = true;
        platform::qt::PlaceBeside(this, parentWidget());
    }
    return exec();
}

void TZairyoDlg::ListMaterials(int current) {
    const core::SectionTable& table = document_.Table();
    MaterialList->clear();
    for (int m = 0; m < static_cast<int>(table.materials.size()); ++m) {
        const core::Material& material = table.materials[m];
        new QTreeWidgetItem(MaterialList,
                            {QString::number(m + 1), Q(material.name), SixDigits(material.E),
                             SixDigits(material.G), SixDigits(core::MaterialRatio(table, m))});
    }
    MaterialList->setCurrentItem(MaterialList->topLevelItem(current));
    ShowCurrent();
}

int TZairyoDlg::Current() const {
    QTreeWidgetItem* item = MaterialList->currentItem();
    return item ? MaterialList->indexOfTopLevelItem(item) : 0;
}

void TZairyoDlg::ShowCurrent() {
    const core::SectionTable& table = document_.Table();
    const int current = Current();
    const core::Material& material = table.materials[current];
    NameEdit->setText(Q(material.name));
    EEdit->setText(SixDigits(material.E));
    GEdit->setText(SixDigits(material.G));
    RemoveBtn->setEnabled(table.materials.size() > 1);
    ReferenceBtn->setEnabled(current > 0);
}

void TZairyoDlg::FollowPreset() {
    const bool concrete = PresetBox->currentIndex() == PresetBox->count() - 1;
    FcEdit->setEnabled(concrete);
    UnitWeightEdit->setEnabled(concrete);
}

void TZairyoDlg::Refuse(const char* text) {
    dialogs_.Ask({kTitle, text, platform::Buttons::Ok, platform::Icon::Warning});
}

void TZairyoDlg::ChangeBtnClick() {
    const int current = Current();
    const core::Material& material = document_.Table().materials[current];
    const std::string name = NameEdit->text().trimmed().toStdString();
    const std::optional<double> E = Number(EEdit), G = Number(GEdit);
    if (name.empty())
        return Refuse("材料の名称を入力してください");
    if (!E || !G || !(*E > 0) || !(*G > 0))
        return Refuse("E と G には正の数値を入力してください");
    if (name != material.name)
        document_.RenameMaterial(current, name);
    if (SixDigits(*E) != SixDigits(material.E) || SixDigits(*G) != SixDigits(material.G))
        document_.SetModuli(current, *E, *G);
    ListMaterials(current);
}

void TZairyoDlg::RemoveBtnClick() {
    const int current = Current();
    if (!document_.RemoveMaterial(current))
        return Refuse("この材料を使っている行があるため削除できません");
    ListMaterials(std::max(0, current - 1));
}

void TZairyoDlg::ReferenceBtnClick() {
    document_.MakeReference(Current());
    ListMaterials(0);
}

void TZairyoDlg::AddBtnClick() {
    const int preset = PresetBox->currentIndex();
    const auto& presets = core::MaterialPresets();
    std::optional<core::Material> material;
    if (preset < static_cast<int>(presets.size())) {
        material = presets[preset].material;
    } else {
        const std::optional<double> Fc = Number(FcEdit), unitWeight = Number(UnitWeightEdit);
        if (Fc && unitWeight)
            material = core::Concrete(*Fc, *unitWeight);
        if (!material)
            return Refuse("Fc と単位体積重量には正の数値を入力してください");
    }
    document_.AddMaterial(*material);
    ListMaterials(static_cast<int>(document_.Table().materials.size()) - 1);
}

} // namespace zarnek::ui
