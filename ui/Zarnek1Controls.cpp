// The main window's controls and menus: where each stands, its texts and hints, and which
// handler each event reaches.

#include "Zarnek1.h"
#include "Zarnek1Parts.h"

#include "Katako1.h"
#include "SectionValuesJob.h"
#include "Shosai1.h"
#include "Zairyo1.h"
#include "core/grid_format.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/draw_grid.h"
#include "platform/qt/fonts.h"
#include "platform/qt/guard.h"
#include "platform/qt/raster.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

// The help contexts given to the results boxes and to Button1. The window and the grid carry
// kHelpMain instead.
constexpr int kHelpResults = 201;
constexpr int kHelpDeduction = 304;

// One text serves both as the status tip of each top-level menu and as that of the client area.
const QString kMenuHint = u"作業を選択してください"_s;

// A bold caption turned a quarter turn counterclockwise, on a transparent ground.
QImage TurnedCaption(const char* text, const char* face, int pixels) {
    // The text is measured unturned, so width and height change places for the canvas and the
    // image. A caption measured as 80 by 16 needs a picture 16 wide and 80 high, and it starts at
    // (0, 80), the bottom left corner, from where it runs upwards.
    const platform::qt::QtFontMetrics metrics;
    platform::Font font{
        .face = face, .height = pixels, .weight = platform::kBoldWeight, .escapement = 900};
    const platform::Size extent = metrics.TextExtent(font, text);
    platform::PictureCanvas canvas({extent.height, extent.width}, 0, metrics);
    canvas.SetFont(font);
    // A clear brush leaves the ground behind the letters unpainted, so the transparency of the
    // image shows through.
    canvas.SetBrush({platform::kWhite, platform::BrushStyle::Clear});
    canvas.TextOut({0, extent.width}, text);
    QImage image(extent.height, extent.width, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the replay covers only the letters, so the ground
    // has to be cleared first.
    image.fill(Qt::transparent);
    platform::qt::ReplayIntoImage(canvas.Finish(), image, {0, 0, extent.height, extent.width});
    return image;
}

// Results panel boxes, top to bottom, and the unit labels beside them in Image4.
constexpr std::array<int, core::kPanelLines> kPanelBoxY = {230, 254, 274, 294, 314, 338,
                                                           358, 382, 402, 422, 442};

// Builds one caption and one box per panel line and keeps both under the same index in PanelLabels
// and PanelEdits. The captions come from core::kPanelCaptions and the heights from kPanelBoxY, so
// the two tables must stay in the same order.
void BuildResultsPanel(TForm1& form, QWidget* client) {
    form.Label1 = new QLabel(u"合成断面諸元"_s, client);
    platform::qt::Name(form.Label1, u"Label1"_s, u"合成断面諸元"_s);
    form.Label1->setFont(platform::qt::FaceFont(platform::kGothicFace, 16, true));
    form.Label1->move(84, 200);
    form.Label1->adjustSize();
    form.TransformedLabel = new QLabel(client);
    platform::qt::Name(form.TransformedLabel, u"TransformedLabel"_s);
    form.TransformedLabel->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    platform::qt::Place(form.TransformedLabel, 190, 204, 326, 16);
    for (int line = 0; line < core::kPanelLines; ++line) {
        auto* label = new QLabel(QString::fromUtf8(core::kPanelCaptions[line]), client);
        auto* edit = new QLineEdit(client);
        // Spaces at either end of a caption stay on the screen but are left out of the name that
        // the label and the box share.
        const QString spoken = label->text().trimmed();
        platform::qt::Name(label, u"Label%1"_s.arg(line + 2), spoken);
        platform::qt::Name(edit, u"Edit%1"_s.arg(line + 1), spoken);
        label->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
        edit->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
        label->setBuddy(edit);
        // The caption is 12 high and the box 20, so 4 pixels down centres one on the other: the
        // first box covers 230 to 250 and its caption 234 to 246.
        platform::qt::Place(label, 18, kPanelBoxY[line] + 4, 120, 12);
        platform::qt::Place(edit, 140, kPanelBoxY[line], 83, 20);
        // Read-only rather than disabled: the value can still be selected and copied, but not
        // typed over.
        edit->setReadOnly(true);
        edit->setStatusTip(u"計算値は編集できません"_s);
        platform::qt::SetHelpContext(edit, kHelpResults);
        form.PanelLabels[line] = label;
        form.PanelEdits[line] = edit;
    }
    // Stands just right of the boxes, which end at 140 + 83 = 223, and covers their whole height,
    // from 230 to 442 + 20 = 462. A change to kPanelBoxY has to be followed here.
    form.Image4 = new QLabel(client);
    platform::qt::Name(form.Image4, u"Image4"_s, u"単位"_s);
    platform::qt::Place(form.Image4, 232, 232, 31, 231);
    form.OverlapMark = new QLabel(u"※"_s, client);
    platform::qt::Name(form.OverlapMark, u"OverlapMark"_s, u"ΣＡの注意"_s);
    // Level with the first box, and just past Image4, which ends at 232 + 31 = 263.
    platform::qt::Place(form.OverlapMark, 264, kPanelBoxY[0], 20, 20);
    form.OverlapMark->setFont(platform::qt::FaceFont(platform::kGothicFace, 14, true));
    form.OverlapMark->setStyleSheet(u"color: #d00000"_s);
    form.OverlapMark->setAlignment(Qt::AlignCenter);
    // A child hidden explicitly stays hidden when the window is first shown, so the mark appears
    // only once something shows it.
    form.OverlapMark->hide();
}

// Only Image1 lies inside the scroll box. The rulers Image2 and Image3 are its neighbours and do
// not move with it, so each change of a scroll bar goes to ScrollBox1Scroll, which draws them
// again at the new position.
void BuildFigureArea(TForm1& form, platform::Dialogs& dialogs, QWidget* client) {
    form.ScrollBox1 = new QScrollArea(client);
    platform::qt::Name(form.ScrollBox1, u"ScrollBox1"_s);
    platform::qt::Place(form.ScrollBox1, 316, 216, 320, 212);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it. The
    // area does not stretch its widget by default, so the size DrawFigure gives the label decides
    // how far the figure scrolls.
    form.Image1 = new QLabel;
    platform::qt::Name(form.Image1, u"Image1"_s, u"断面図"_s);
    form.ScrollBox1->setWidget(form.Image1);
    // Queued, so that a refresh that resizes the figure ends with the unscrolled rulers it drew;
    // they catch up when the scroll position next changes.
    for (QScrollBar* bar :
         {form.ScrollBox1->horizontalScrollBar(), form.ScrollBox1->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, &form,
                         platform::qt::Guarded(dialogs, [&form] { form.ScrollBox1Scroll(); }),
                         Qt::QueuedConnection);
    // ShowRulers renders each ruler at the size of its label, so the places given here decide how
    // much of a ruler is visible: this one lies under the box, which ends at 216 + 212 = 428, and
    // Image3 ends at 315, just left of it.
    form.Image2 = new QLabel(client);
    platform::qt::Name(form.Image2, u"Image2"_s, u"Ｘ座標の目盛"_s);
    platform::qt::Place(form.Image2, 320, 430, 315, 19);
    form.Image3 = new QLabel(client);
    platform::qt::Name(form.Image3, u"Image3"_s, u"Ｙ座標の目盛"_s);
    platform::qt::Place(form.Image3, 296, 216, 19, 207);

    form.Label13 = new QLabel(client);
    platform::qt::Name(form.Label13, u"Label13"_s, u"図の単位"_s);
    form.Label13->setFont(platform::qt::FaceFont(platform::kPGothicFace, 11));
    form.Label13->move(610, 204);
    form.Label14 = new QLabel(u"Ｘ　座　標"_s, client);
    platform::qt::Name(form.Label14, u"Label14"_s, u"Ｘ　座　標"_s);
    form.Label14->setFont(platform::qt::FaceFont(platform::kGothicFace, 16, true));
    form.Label14->move(434, 452);
    form.Label14->adjustSize();
    // The vertical face turns the whole caption a quarter turn: it reads upwards.
    form.Label15 = new QLabel(client);
    platform::qt::Name(form.Label15, u"Label15"_s, u"Ｙ　座　標"_s);
    const QImage caption = TurnedCaption("Ｙ　座　標", platform::kVerticalGothicFace, 16);
    form.Label15->setPixmap(QPixmap::fromImage(caption));
    platform::qt::Place(form.Label15, 278, 280, caption.width(), caption.height());
}

// Each helper appends at the end of its menu, so the order of the calls is the order on the
// screen. Entries made with item are connected to their handler at once; those added directly with
// addAction get none here.
void BuildMenu(TForm1& form, platform::Dialogs& dialogs) {
    form.MainMenu1 = new QMenuBar(&form);
    platform::qt::Name(form.MainMenu1, u"MainMenu1"_s, u"メニュー"_s);
    // The hint belongs to the menu's own action, since that is what the menu bar highlights.
    auto topMenu = [&form](const char* name, const char* caption) {
        QMenu* menu = form.MainMenu1->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(name);
        menu->menuAction()->setStatusTip(kMenuHint);
        return menu;
    };
    // The handler is a pointer to a TForm1 method, so one helper serves all the commands. Without
    // a shortcut argument the entry gets no key.
    auto item = [&form, &dialogs](QMenu* menu, const char* name, const char* caption,
                                  const char* hint, auto handler, const char* shortcut = nullptr) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        action->setStatusTip(QString::fromUtf8(hint));
        if (shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // The connection outlives this call, so the handler is captured by value. The form is
        // captured by reference and is also the context object, so the connection ends with it.
        // The dialogs must live as long as the form.
        QObject::connect(action, &QAction::triggered, &form,
                         platform::qt::Guarded(dialogs, [&form, handler] { (form.*handler)(); }));
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(name);
    };

    form.File2 = topMenu("File2", "ﾌｧｲﾙ(&F)");
    // The signal comes before the menu is drawn, so whatever File2Click sets on the entries is
    // already seen at this opening.
    QObject::connect(form.File2, &QMenu::aboutToShow, &form,
                     platform::qt::Guarded(dialogs, [&form] { form.File2Click(); }));
    // Shortcuts act without the menu being opened: the enabling is decided again before a key
    // is looked up among them.
    qApp->installEventFilter(&form);
    form.New1 =
        item(form.File2, "New1", "新規作成(&N)", "新規にﾌｧｲﾙを作成", &TForm1::New1Click, "Ctrl+N");
    form.Open1 =
        item(form.File2, "Open1", "開く(&O)", "既存のﾌｧｲﾙを開く", &TForm1::Open1Click, "Ctrl+O");
    separator(form.File2, "N10");
    form.Save1 = item(form.File2, "Save1", "上書き保存(&S)", "作業中のﾌｧｲﾙを保存",
                      &TForm1::Save1Click, "Ctrl+S");
    form.SaveAs1 = item(form.File2, "SaveAs1", "名前を付けて保存(&A)...",
                        "作業中のﾌｧｲﾙに名前を付けて保存", &TForm1::SaveAs1Click);
    separator(form.File2, "N11");
    form.PrintPreview1 = item(form.File2, "PrintPreview1", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)...",
                              "作業中のﾌｧｲﾙ計算値印刷ﾌﾟﾚﾋﾞｭｰ", &TForm1::PrintPreview1Click);
    form.PrintSetup1 = item(form.File2, "PrintSetup1", "ﾌﾟﾘﾝﾀ設定(&T)...", "ﾌﾟﾘﾝﾀｰ設定の変更",
                            &TForm1::PrintSetup1Click);
    form.Print1 =
        item(form.File2, "Print1", "印刷(&P)", "計算値印刷", &TForm1::Print1Click, "Ctrl+P");
    separator(form.File2, "N12");
    form.Exit1 =
        item(form.File2, "Exit1", "終了(&X)", "ﾌﾟﾛｸﾞﾗﾑの終了とﾌｧｲﾙ保存の指示", &TForm1::Exit1Click);

    form.Edit12 = topMenu("Edit12", "編集(&E)");
    form.Undo1 =
        item(form.Edit12, "Undo1", "元に戻す(&U)", "元に戻す", &TForm1::Undo1Click, "Ctrl+Z");
    form.Redo1 =
        item(form.Edit12, "Redo1", "やり直し(&R)", "やり直し", &TForm1::Redo1Click, "Ctrl+Y");
    // setShortcuts replaces the key set by item, so Ctrl+Y has to be named again. It stays first
    // because the first key is the one the menu shows.
    form.Redo1->setShortcuts({QKeySequence(u"Ctrl+Y"_s), QKeySequence(u"Ctrl+Shift+Z"_s)});
    separator(form.Edit12, "N3");
    form.Kojo1 =
        item(form.Edit12, "Kojo1", "控除断面(&K)", "入力中断面の控除切り替え", &TForm1::Kojo1Click);
    form.Zahyo1 = form.Edit12->addMenu(u"座標値増減(&Z)"_s);
    form.Zahyo1->setObjectName("Zahyo1");
    form.Zahyo1->menuAction()->setStatusTip(u"入力座標値の一括変更"_s);
    form.X1 = item(form.Zahyo1, "X1", "Ｘ座標値(&X)...", "Ｘ座標値の一括変更", &TForm1::X1Click);
    form.Y1 = item(form.Zahyo1, "Y1", "Ｙ座標値(&Y)...", "Ｙ座標値の一括変更", &TForm1::Y1Click);
    form.Katako1 = item(form.Edit12, "Katako1", "形鋼の挿入(&S)...",
                        "規格の形鋼を要素の行に展開して挿入", &TForm1::Katako1Click);
    form.Zairyo1 = item(form.Edit12, "Zairyo1", "材料(&M)...", "断面の材料とヤング係数の設定",
                        &TForm1::Zairyo1Click);
    separator(form.Edit12, "N1");
    form.InsertRow1 = item(form.Edit12, "InsertRow1", "行の挿入(&I)", "現在の行に空の行を挿入",
                           &TForm1::InsertRow1Click);
    form.X2 = item(form.Edit12, "X2", "断面削除(&X)...", "", &TForm1::X2Click);
    separator(form.Edit12, "N4");
    // Cut, copy and paste first take over text still being typed, so it counts as part of its row.
    // Cut and paste also close the cell editor, because the rows change under it.
    form.CutRows1 = item(form.Edit12, "CutRows1", "行の切り取り",
                         "選択した行を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞへ", &TForm1::CutRows1Click, "Ctrl+X");
    form.CopyRows1 = item(form.Edit12, "CopyRows1", "行のコピー", "選択した行をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ",
                          &TForm1::CopyRows1Click, "Ctrl+C");
    form.PasteRows1 =
        item(form.Edit12, "PasteRows1", "行の貼り付け", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの行を現在の行から貼り付け",
             &TForm1::PasteRows1Click, "Ctrl+V");
    // The handler passes on whether ShosaiForm is visible, so the copied text depends on that
    // window being open.
    form.CopyResults1 = item(form.Edit12, "CopyResults1", "計算結果のコピー",
                             "計算結果をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ", &TForm1::CopyResults1Click);

    form.Show1 = topMenu("Show1", "表示(&V)");
    form.SS0 = form.Show1->addMenu(u"作図ｽｹｰﾙ(&S)"_s);
    form.SS0->setObjectName("SS0");
    form.SS0->menuAction()->setStatusTip(u"作図ｽｹｰﾙの変更"_s);
    // An action group is exclusive by default: checking one scale unchecks the one before. None is
    // checked here.
    auto* scales = new QActionGroup(&form);
    // Object names count from 1 and indexes from 0, so the first denominator belongs to SS1 and to
    // ScaleItems[0]. ScaleItems must have room for every denominator.
    for (std::size_t i = 0; i < core::kScaleDenominators.size(); ++i) {
        QAction* scale = form.SS0->addAction(u"  1/%1"_s.arg(core::kScaleDenominators[i]));
        scale->setObjectName(u"SS%1"_s.arg(i + 1));
        scale->setStatusTip(u"S=1/%1で作図"_s.arg(core::kScaleDenominators[i]));
        scale->setCheckable(true);
        scale->setActionGroup(scales);
        form.ScaleItems[i] = scale;
    }
    form.IT0 = form.Show1->addMenu(u"入力単位(&U)"_s);
    form.IT0->setObjectName("IT0");
    form.IT0->menuAction()->setStatusTip(u"入力単位の変更"_s);
    auto* units = new QActionGroup(&form);
    form.IT1 = form.IT0->addAction(u"  ﾒｰﾄﾙ(&m)"_s);
    form.IT1->setObjectName("IT1");
    form.IT1->setStatusTip(u"入力単位をﾒｰﾄﾙに変更"_s);
    form.IT2 = form.IT0->addAction(u"  ｾﾝﾁﾒｰﾄﾙ(&C)"_s);
    form.IT2->setObjectName("IT2");
    form.IT2->setStatusTip(u"入力単位をｾﾝﾁﾒｰﾄﾙに変更"_s);
    for (QAction* unit : {form.IT1, form.IT2}) {
        unit->setCheckable(true);
        unit->setActionGroup(units);
    }
    // The group starts with metres checked. Setting the check in code emits toggled but not
    // triggered, unlike a choice made by the user.
    form.IT1->setChecked(true);
    form.Zentai1 = item(form.Show1, "Zentai1", "全体表示(&F)", "断面全体が入る作図ｽｹｰﾙで作図",
                        &TForm1::Zentai1Click);
    form.Kakudai1 = item(form.Show1, "Kakudai1", "拡大表示(&L)", "ｳｨﾝﾄﾞｳの大きさを自由に変更",
                         &TForm1::Kakudai1Click);
    // Qt flips the check mark before it emits triggered, so Kakudai1Click already finds the new
    // state.
    form.Kakudai1->setCheckable(true);
    separator(form.Show1, "N2");
    form.Shosai1 = item(form.Show1, "Shosai1", "詳細断面諸元(&D)...", "詳細断面諸元の表示",
                        &TForm1::Shosai1Click);
    // DrawFigure asks the document whether the axes are shown, not this entry, so the check mark
    // and the document have to be kept in step.
    form.Shujiku1 = form.Show1->addAction(u"主軸を表示"_s);
    form.Shujiku1->setObjectName("Shujiku1");
    form.Shujiku1->setStatusTip(u"主軸の表示切り替え"_s);
    form.Shujiku1->setCheckable(true);
    // Read when the sheet is next laid out; checking it changes nothing on the screen.
    form.ShosaiInsatsu1 = form.Show1->addAction(u"詳細諸元を印刷"_s);
    form.ShosaiInsatsu1->setObjectName("ShosaiInsatsu1");
    form.ShosaiInsatsu1->setStatusTip(u"詳細断面諸元を計算書に印刷"_s);
    form.ShosaiInsatsu1->setCheckable(true);

    form.Help2 = topMenu("Help2", "ﾍﾙﾌﾟ(&H)");
    form.Contents1 =
        item(form.Help2, "Contents1", "ﾄﾋﾟｯｸの検索(&H)", "ﾍﾙﾌﾟﾌｧｲﾙの索引", &TForm1::Contents1Click);
    // In spite of its name this is only a dividing line.
    separator(form.Help2, "HowtoUseHelp1");
    form.About1 = item(form.Help2, "About1", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾌﾟﾛｸﾞﾗﾑのﾊﾞｰｼﾞｮﾝと著作権を表示",
                       &TForm1::About1Click);
}

// While the material's column is shown, the computed columns narrow to leave the grid as wide.
constexpr int kMaterialWidth = 32;
// Three computed columns of 64 take 192 pixels. Narrowed to 53 they take 159, and with 32 for the
// material 191, one pixel less than before.
constexpr int kNarrowValueWidth = 53;

// The header's columns, over the grid's, and a spare one at the end over the scroll bar.
std::vector<int> HeaderWidths(bool materials) {
    // The grid's first two columns are 30 and 63 wide, these 31 and 62. Both pairs add up to 93,
    // so the edges agree from the third column on. A width changed here must be changed in
    // ShowMaterialColumn too.
    std::vector<int> widths = {31, 62};
    widths.resize(core::ColRadius + 1, 64);
    if (materials)
        widths.push_back(kMaterialWidth);
    // The new size is relative, so exactly three computed columns are added whether or not the
    // material column came before them.
    widths.resize(widths.size() + 3, materials ? kNarrowValueWidth : 64);
    widths.push_back(64);
    return widths;
}

// The order of creation matters twice. ShowMaterialColumn sets widths on both DrawGrid1 and
// StringGrid1, so both must exist before it is called. Siblings made later also lie on top, which
// keeps ComboBox1 visible over the grid it is placed on.
void BuildControls(TForm1& form, platform::Dialogs& dialogs, QWidget* client) {
    form.DrawGrid1 = new platform::qt::DrawGrid(HeaderWidths(false), 37, 10, client);
    platform::qt::Name(form.DrawGrid1, u"DrawGrid1"_s);
    platform::qt::Place(form.DrawGrid1, 2, 6, 619, 41);
    form.DrawGrid1->setFont(platform::qt::FaceFont(platform::kPGothicFace, 12, true));
    // The heading only displays: disabled, it takes neither mouse nor keyboard, while its cells
    // are still painted through OnDrawCell.
    form.DrawGrid1->setEnabled(false);
    form.DrawGrid1->OnDrawCell = [&form](QPainter& painter, int column, int row,
                                         const QRect& rect) {
        form.DrawGrid1DrawCell(painter, column, row, rect);
    };

    form.StringGrid1 = new platform::qt::StringGrid(dialogs, kGridColumns, core::kRows, 1, client);
    platform::qt::Name(form.StringGrid1, u"StringGrid1"_s);
    platform::qt::Place(form.StringGrid1, 2, 48, 637, kSpecifiedGridHeight);
    form.StringGrid1->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    // Only the position on the screen changes: the material stands right after the radius, but its
    // column number remains kMaterialColumn, which the callbacks in ConnectGrid test for.
    // moveSection counts in screen positions, which still equal the column numbers because nothing
    // has been moved yet.
    form.StringGrid1->horizontalHeader()->moveSection(kMaterialColumn, core::ColRadius + 1);
    ShowMaterialColumn(form, false);
    form.StringGrid1->SetRowHeight(kRowHeight);
    form.StringGrid1->setStatusTip(u"ﾃﾞｰﾀ入力"_s);
    platform::qt::SetHelpContext(form.StringGrid1, kHelpMain);

    form.ComboBox1 = new QComboBox(client);
    platform::qt::Name(form.ComboBox1, u"ComboBox1"_s);
    platform::qt::Place(form.ComboBox1, 36, 50, 63, 20);
    form.ComboBox1->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    for (const char* shape : core::kShapeNames)
        form.ComboBox1->addItem(QString::fromUtf8(shape));
    form.ComboBox1->setMaxVisibleItems(3);
    form.ComboBox1->setStatusTip(u"形状を選択してください"_s);
    form.ComboBox1->installEventFilter(&form);
    // Installed after the list's own filters on its drop-down, so these see its events first.
    for (QObject* part : ShapeListPopupParts(form.ComboBox1))
        part->installEventFilter(&form);

    // Starts empty, hidden and without a place, so it has to be filled and positioned before it is
    // shown.
    form.MaterialBox = new QComboBox(client);
    platform::qt::Name(form.MaterialBox, u"MaterialBox"_s, u"材料"_s);
    form.MaterialBox->setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    form.MaterialBox->setStatusTip(u"行の材料を選択してください"_s);
    form.MaterialBox->hide();
    // activated is emitted only for a choice by the user, even when the same entry is chosen
    // again. Setting the index in code does not come through here.
    QObject::connect(form.MaterialBox, &QComboBox::activated, &form,
                     platform::qt::Guarded(dialogs, [&form] {
                         form.MaterialBoxChoose(form.MaterialBox->currentIndex());
                     }));

    form.Button1 = new QPushButton(u"控除断面"_s, client);
    platform::qt::Name(form.Button1, u"Button1"_s, u"控除断面"_s);
    platform::qt::Place(form.Button1, 526, 188, 61, 21);
    form.Button1->setFont(platform::qt::FaceFont(platform::kPMinchoFace, 12, true));
    form.Button1->setToolTip(u"控除断面の切り替え"_s);
    form.Button1->setStatusTip(u"控除断面の切り替え"_s);
    platform::qt::SetHelpContext(form.Button1, kHelpDeduction);
    // The button and the menu entry Kojo1 run the same handler, so they cannot drift apart.
    QObject::connect(form.Button1, &QPushButton::clicked, &form,
                     platform::qt::Guarded(dialogs, [&form] { form.Kojo1Click(); }));

    form.StatusBar1 = new QStatusBar(client);
    platform::qt::Name(form.StatusBar1, u"StatusBar1"_s);
    platform::qt::Place(form.StatusBar1, 0, 474, kClientWidth, 21);
    // The layout fixes the window's size, so a grip would have nothing to drag.
    form.StatusBar1->setSizeGripEnabled(false);
    form.StatusPanel = new QLabel(form.StatusBar1);
    platform::qt::Name(form.StatusPanel, u"StatusBar1.Panels[0]"_s, u"ステータス"_s);
    // The stretch of 1 gives the label the whole width of the bar. WalkHistory writes its report
    // straight into this label.
    form.StatusBar1->addWidget(form.StatusPanel, 1);
}

} // namespace

// The stored material counts from 0 and the shown one from 1, so material 0 reads "1". A row
// without input gives an empty text instead of a number. The row must lie within the table, as it
// is not checked.
QString MaterialCellText(const core::SectionTable& table, int row) {
    const core::Row& cells = table.rows[row];
    return cells.HasInput() ? QString::number(cells.material + 1) : QString();
}

// Sets the grid and the heading together, so that their columns stay aligned. The column is hidden
// rather than removed, so no column number changes and the screen order set in BuildControls
// remains.
void ShowMaterialColumn(TForm1& form, bool shown) {
    platform::qt::StringGrid& grid = *form.StringGrid1;
    grid.SetColumnWidth(core::ColNumber, 30);
    grid.SetColumnWidth(core::ColShape, 63);
    for (int column = core::ColX; column <= core::ColRadius; ++column)
        grid.SetColumnWidth(column, 64);
    grid.SetColumnWidth(kMaterialColumn, kMaterialWidth);
    for (int column = core::ColArea; column <= core::ColIny; ++column)
        grid.SetColumnWidth(column, shown ? kNarrowValueWidth : 64);
    grid.setColumnHidden(kMaterialColumn, !shown);
    form.DrawGrid1->SetColumnWidths(HeaderWidths(shown));
}

// The controls come first, since the later steps read or connect them: their places are recorded,
// the menu is built and connected, and the document is watched. FormCreate runs last, when all of
// this is in place.
TForm1::TForm1(const platform::Services& services) : services_(services) {
    // With CustomizeWindowHint only the listed parts of the frame are requested. The maximise
    // button is left out, which suits a window of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(platform::qt::FaceFont(platform::kPMinchoFace, 12));
    auto* client = client_ = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setStatusTip(kMenuHint);
    platform::qt::SetHelpContext(this, kHelpMain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window always takes the size its contents ask for, so giving the client another fixed
    // size resizes the window with it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client);

    BuildControls(*this, services_.dialogs, client);
    BuildResultsPanel(*this, client);
    BuildFigureArea(*this, services_.dialogs, client);
    ShosaiForm = new TShosaiForm(this);
    // The values do not come back as a return value: the job computes them with
    // ComputeSectionValues and delivers them to ShowSectionValues through Finished.
    sectionValuesJob_ = new SectionValuesJob(section::ComputeSectionValues, this);
    connect(sectionValuesJob_, &SectionValuesJob::Finished, this, &TForm1::ShowSectionValues);
    KatakoDlg = new TKatakoDlg(this, services_.help);
    ZairyoDlg = new TZairyoDlg(this, document_, services_.dialogs, services_.help);
    // Records where each control was placed, while the geometry is still the one given above. Only
    // direct children of the client count, so Image1 inside the scroll box is not listed, and a
    // control added after this loop would be missed. The two combo boxes are left out on purpose.
    for (QObject* child : client->children())
        if (auto* control = qobject_cast<QWidget*>(child);
            control && control != ComboBox1 && control != MaterialBox)
            specifiedPlaces_.push_back({control, control->geometry()});
    BuildMenu(*this, services_.dialogs);
    ConnectViewMenu(*this, services_.dialogs);
    // The layout keeps room for the menu bar above its contents, so coordinates within the client
    // do not shift.
    layout->setMenuBar(MainMenu1);
    // The edit commands change the document and draw nothing themselves. The refresh is registered
    // only now, so that a change finds the controls and menus built.
    document_.Watch([this] { RefreshSection(); });
    ConnectGrid();
    // Not stored, because the window is its parent and deletes it.
    new platform::qt::HelpKey(this, services_.help);
    hints_ =
        new platform::qt::WindowHints(this, [this](const QString& hint) { ShowStatusHint(hint); });
    FormCreate();
}

// Nothing may reach the window's handlers while its controls are taken down.
TForm1::~TForm1() {
    // Qt deletes the child controls only after this body has run and the window's own members are
    // gone. A hint or a filtered event arriving then would call into a half-destroyed window, so
    // the hints and the list's filters go first.
    delete hints_;
    ComboBox1->removeEventFilter(this);
    for (QObject* part : ShapeListPopupParts(ComboBox1))
        part->removeEventFilter(this);
}

// The frame around the drop-down, the list in it, and the viewport that receives the list's mouse
// events. view() creates the drop-down if needed, so this works before it was ever opened. The
// constructor's helper and the destructor both use it, so the filters are removed from the same
// parts that got them.
std::array<QObject*, 3> ShapeListPopupParts(const QComboBox* list) {
    QAbstractItemView* popup = list->view();
    return {popup->parentWidget(), popup, popup->viewport()};
}

// The grid asks the window for each text through these callbacks. Typed text goes to typing_ first
// and reaches the document only when it is committed.
void TForm1::ConnectGrid() {
    StringGrid1->CellText = [this](int column, int row) {
        // The cell being typed in shows the typed text, not the table's: after "12." is typed over
        // 10, the cell reads "12." while the document still holds 10.
        if (typing_ && typing_->column == column && typing_->row == row)
            return Q(typing_->text);
        if (column == kMaterialColumn)
            return MaterialCellText(document_.Table(), row);
        return Q(document_.Table().Cell(column, row));
    };
    // The editor's text stays the window's until the cell is left or Enter takes it over.
    StringGrid1->StoreText = [this](int column, int row, const QString& text) {
        // Only the columns up to the radius take typed text; anything stored for a later column is
        // ignored. typing_ holds a single cell, so a new entry replaces the one before.
        if (column <= core::ColRadius)
            typing_ = TypedCell{column, row, text.toStdString()};
    };
    StringGrid1->AccessibleText = [this](int column, int row) {
        if (column == kMaterialColumn)
            return MaterialCellText(document_.Table(), row);
        // Read from the document alone, so text still being typed is not included. The spaces
        // around the value are dropped.
        return Q(core::GridCellText(document_.Table(), column, row)).trimmed();
    };
    StringGrid1->OnSelectCell = [this](int column, int row) {
        return StringGrid1SelectCell(column, row);
    };
    StringGrid1->OnTopLeftChanged = [this] { StringGridTopLeft(); };
    // The key is passed by reference, so the handler can change it before the grid goes on with
    // it.
    StringGrid1->OnKeyPress = [this](QChar& key) { StringGrid1KeyPress(key); };
    StringGrid1->OnDrawCell = [this](const platform::qt::StringGrid::CellPaint& cell) {
        StringGrid1DrawCell(cell);
    };
}
} // namespace zarnek::ui
