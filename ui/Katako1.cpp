/*
 * Lets the user pick a steel shape, by table or by typing its dimensions, place it and see it
 * before it becomes rows of the section table. Changes of series or filter lead to ListShapes,
 * which rebuilds the list and ends in ShowChoice; changes of the chosen shape, reference point or
 * rotation lead to ShowChoice directly. ShowChoice gets the element rows from Rows, which joins
 * ChosenShape and Placement, and updates preview, row count and OK from them. List items hold
 * addresses of shapes, either in the built-in tables or in the member typed_. Execute sets the
 * unit before anything is listed.
 */
#include "Katako1.h"
#include "Zarnek1Parts.h"

#include "core/composite.h"
#include "core/number_text.h"
#include "core/scales.h"
#include "figure/figure.h"
#include "platform/canvas.h"
#include "platform/help.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/fonts.h"
#include "platform/qt/raster.h"
#include "section/section_values.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace zarnek::ui {

namespace {

// The help topic opened both by F1 in the dialog and by its help button.
constexpr int kHelpShapes = 311;
// The item data under which each entry of the shape list carries the address of its core::Shape.
constexpr int kShapeRole = Qt::UserRole;
constexpr int kNameColumnWidth = 150;

// The rows drawn as the main window's figure draws them, stretched to fill the box. The largest
// scale keeps the figure's fixed margins small beside the shape.
void LightenGrid(QImage& image) {
    const QRgb gridColor = qRgb(platform::kAqua.r, platform::kAqua.g, platform::kAqua.b);
    for (int y = 0; y < image.height(); ++y) {
        // The scan line is read as QRgb, so the image must have 32-bit pixels, as the Format_RGB32
        // image of PreviewImage has. Only pixels of exactly the grid colour are replaced.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + image.width(), gridColor, kPreviewGridColor);
    }
}

// The shear centre as the figure marks it with the principal axes shown.
figure::RegionMarks ShearCentreMark(const core::SectionTable& table) {
    figure::RegionMarks marks;
    const section::SectionValues values = section::ComputeSectionValues(table);
    // The torsion and both coordinates are optional values. If one is missing, the marks stay
    // empty and the figure is drawn without a shear centre.
    if (values.torsion && values.torsion->xs && values.torsion->ys)
        marks.shearCentre = figure::MarkPoint{*values.torsion->xs, *values.torsion->ys};
    return marks;
}

// Puts the rows into a table of their own, so the user's table is not touched, draws that table as
// a figure and stretches the figure into the box. Rows without an area give a plain white image.
QImage PreviewImage(const std::vector<core::ElementInput>& rows, core::Unit unit,
                    double pixelsPerInch, QSize box, bool markShearCentre) {
    QImage image(box, QImage::Format_RGB32);
    // A new QImage has undefined contents; the fill covers the early return and the margins the
    // figure leaves free.
    image.fill(Qt::white);
    core::SectionTable table;
    table.UnitIsCm = unit;
    core::PutElements(table, 0, rows);
    const core::CompositeProperties section = core::ComputeComposite(table);
    if (!section.hasArea)
        return image;
    // 1 << 20 is 1048576, far beyond the preview's size, so that the size of the main window's
    // figure area plays no part here.
    const figure::FigureSurroundings unbounded{pixelsPerInch, {1 << 20, 1 << 20}, {0, 0}};
    // Kept in a variable because DrawFigure receives only a pointer to the marks.
    const std::optional<figure::RegionMarks> marks =
        markShearCentre ? std::optional(ShearCentreMark(table)) : std::nullopt;
    const figure::FigurePictures pictures =
        figure::DrawFigure(table, section, core::kScaleDenominators.front(), unbounded,
                           platform::qt::QtFontMetrics{}, std::nullopt, marks ? &*marks : nullptr);
    const platform::Size size = pictures.figure.PixelSize();
    // The smaller ratio keeps the proportions and lets both sides fit. A 600 by 300 picture in a
    // 300 by 200 box has the ratios 0.5 and 0.667; 0.5 gives 300 by 150, placed at left 0 and top
    // 25.
    const double stretch =
        std::min(double(box.width()) / size.width, double(box.height()) / size.height);
    const int width = static_cast<int>(size.width * stretch);
    const int height = static_cast<int>(size.height * stretch);
    const int left = (box.width() - width) / 2, top = (box.height() - height) / 2;
    platform::qt::ReplayIntoImage(pictures.figure, image, {left, top, left + width, top + height});
    // Has to follow the replay, which is what paints the grid lines into the image.
    LightenGrid(image);
    return image;
}

// Whether the typed text is part of the name, both read as names are compared: "h300" finds
// "H-300x300x10x15".
bool Matches(const std::string& name, const std::string& filter) {
    // A filter that compares as an empty text matches every name, since find then returns 0.
    return core::ComparableShapeName(name).find(core::ComparableShapeName(filter)) !=
           std::string::npos;
}

// Why a name typed with its dimensions makes no shape.
QString FaultText(core::DimensionFault fault) {
    switch (fault) {
    case core::DimensionFault::NotPositive:
        return QStringLiteral("寸法は正の数値で入力してください");
    case core::DimensionFault::OutOfRange:
        return QStringLiteral("寸法は 0.001 mm から 100 m までの範囲で入力してください");
    case core::DimensionFault::WebTooThick:
        return QStringLiteral("ウェブの厚さがフランジの幅に対して大きすぎます");
    case core::DimensionFault::FlangesTooThick:
        return QStringLiteral("フランジの厚さが高さに対して大きすぎます");
    case core::DimensionFault::NoCornerRule:
        return QStringLiteral("この寸法の角部の半径は表にありません");
    // No fault gives an empty text, which leaves the dialog's message line blank.
    default:
        return {};
    }
}

} // namespace

TKatakoDlg::TKatakoDlg(QWidget* owner, platform::Help& help) : QDialog(owner) {
    setObjectName(QStringLiteral("KatakoDlg"));
    setWindowTitle(QStringLiteral("形鋼の挿入"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(640, 500);
    setFont(platform::qt::FaceFont(platform::kGothicFace, 12));
    platform::qt::SetHelpContext(this, kHelpShapes);
    new platform::qt::HelpKey(this, help);
    // The handlers connected in the first two steps end in ShowChoice, which uses the OK button,
    // RowsLabel and Preview, and these exist only after BuildButtons. Until then nothing may emit
    // a connected signal, so starting values are set before the connections are made.
    BuildChoice();
    BuildPlacement();
    BuildButtons(help);
}

void TKatakoDlg::BuildChoice() {
    auto* seriesLabel = new QLabel(QStringLiteral("規格(&G)"), this);
    platform::qt::Place(seriesLabel, 12, 10, 220, 16);
    SeriesList = new QListWidget(this);
    platform::qt::Name(SeriesList, QStringLiteral("SeriesList"), QStringLiteral("規格"));
    platform::qt::Place(SeriesList, 12, 28, 232, 156);
    // The buddy receives the focus when the label's shortcut, here Alt+G, is pressed. The other
    // labels with a shortcut work alike.
    seriesLabel->setBuddy(SeriesList);
    connect(SeriesList, &QListWidget::currentRowChanged, this, [this] { ListShapes(); });

    auto* filterLabel = new QLabel(QStringLiteral("呼び名で絞り込み(&F)"), this);
    platform::qt::Place(filterLabel, 12, 194, 232, 16);
    FilterEdit = new QLineEdit(this);
    platform::qt::Name(FilterEdit, QStringLiteral("FilterEdit"),
                       QStringLiteral("呼び名で絞り込み"));
    FilterEdit->setPlaceholderText(QStringLiteral("例: 300x300"));
    FilterEdit->setStatusTip(QStringLiteral("呼び名の一部を入力すると一覧を絞り込みます"));
    platform::qt::Place(FilterEdit, 12, 212, 232, 22);
    filterLabel->setBuddy(FilterEdit);
    connect(FilterEdit, &QLineEdit::textChanged, this, [this] { FollowFilter(); });

    auto* shapeLabel = new QLabel(QStringLiteral("呼び名(&N)"), this);
    platform::qt::Place(shapeLabel, 256, 10, 372, 16);
    ShapeList = new QTreeWidget(this);
    platform::qt::Name(ShapeList, QStringLiteral("ShapeList"), QStringLiteral("呼び名"));
    ShapeList->setHeaderLabels({QStringLiteral("呼び名"), QStringLiteral("寸法 (mm)")});
    ShapeList->setRootIsDecorated(false);
    ShapeList->setUniformRowHeights(true);
    ShapeList->header()->resizeSection(0, kNameColumnWidth);
    platform::qt::Place(ShapeList, 256, 28, 372, 206);
    shapeLabel->setBuddy(ShapeList);
    connect(ShapeList, &QTreeWidget::currentItemChanged, this, [this] { ShowChoice(); });
    // A double click stands for OK and therefore obeys the same condition; without it the dialog
    // could be accepted with no rows to insert.
    connect(ShapeList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OKBtn->isEnabled())
            accept();
    });
}

void TKatakoDlg::BuildPlacement() {
    auto* box = new QGroupBox(QStringLiteral("配置"), this);
    platform::qt::Place(box, 12, 244, 300, 164);
    auto* xLabel = new QLabel(QStringLiteral("基準点 Ｘ(&X)"), box);
    platform::qt::Place(xLabel, 12, 26, 96, 20);
    XEdit = new QLineEdit(QStringLiteral("0"), box);
    platform::qt::Name(XEdit, QStringLiteral("XEdit"), QStringLiteral("基準点 Ｘ"));
    platform::qt::Place(XEdit, 110, 24, 110, 22);
    xLabel->setBuddy(XEdit);
    auto* yLabel = new QLabel(QStringLiteral("基準点 Ｙ(&Y)"), box);
    platform::qt::Place(yLabel, 12, 54, 96, 20);
    YEdit = new QLineEdit(QStringLiteral("0"), box);
    platform::qt::Name(YEdit, QStringLiteral("YEdit"), QStringLiteral("基準点 Ｙ"));
    platform::qt::Place(YEdit, 110, 52, 110, 22);
    yLabel->setBuddy(YEdit);
    UnitLabel = new QLabel(box);
    platform::qt::Name(UnitLabel, QStringLiteral("UnitLabel"), QStringLiteral("単位"));
    platform::qt::Place(UnitLabel, 226, 26, 60, 20);
    for (QLineEdit* edit : {XEdit, YEdit}) {
        edit->setStatusTip(QStringLiteral("形鋼を置く基準点の座標"));
        connect(edit, &QLineEdit::textChanged, this, [this] { ShowChoice(); });
    }

    CornerButton = new QRadioButton(QStringLiteral("外形の左下隅を基準点に置く(&B)"), box);
    platform::qt::Name(CornerButton, QStringLiteral("CornerButton"), CornerButton->text());
    platform::qt::Place(CornerButton, 12, 82, 280, 20);
    // Checked before toggled is connected, so that building the dialog does not run ShowChoice.
    CornerButton->setChecked(true);
    CentroidButton = new QRadioButton(QStringLiteral("図心を基準点に置く(&C)"), box);
    platform::qt::Name(CentroidButton, QStringLiteral("CentroidButton"), CentroidButton->text());
    platform::qt::Place(CentroidButton, 12, 106, 280, 20);
    // One connection covers both buttons: radio buttons in the same box exclude each other, so
    // choosing either one toggles this one. Connecting both would draw the preview twice.
    connect(CornerButton, &QRadioButton::toggled, this, [this] { ShowChoice(); });

    auto* rotationLabel = new QLabel(QStringLiteral("回転(&R)"), box);
    platform::qt::Place(rotationLabel, 12, 134, 96, 20);
    RotationBox = new QComboBox(box);
    platform::qt::Name(RotationBox, QStringLiteral("RotationBox"), QStringLiteral("回転"));
    // Adding the first item makes it current and emits currentIndexChanged, so the items go in
    // before the connection below. Placement turns the index into an angle, so the entries must
    // stay in steps of 90° from 0°.
    RotationBox->addItems({QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"),
                           QStringLiteral("270°")});
    RotationBox->setStatusTip(QStringLiteral("基準点を中心に反時計回りに回転"));
    platform::qt::Place(RotationBox, 110, 132, 110, 22);
    rotationLabel->setBuddy(RotationBox);
    connect(RotationBox, &QComboBox::currentIndexChanged, this, [this] { ShowChoice(); });
}

void TKatakoDlg::BuildButtons(platform::Help& help) {
    Preview = new QLabel(this);
    platform::qt::Name(Preview, QStringLiteral("Preview"), QStringLiteral("外形"));
    Preview->setFrameStyle(QFrame::Box | QFrame::Sunken);
    platform::qt::Place(Preview, 324, 250, 304, 200);
    RowsLabel = new QLabel(this);
    platform::qt::Name(RowsLabel, QStringLiteral("RowsLabel"));
    platform::qt::Place(RowsLabel, 12, 422, 300, 16);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    platform::qt::Name(OKBtn, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    platform::qt::Place(OKBtn, 381, 462, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    platform::qt::Name(CancelBtn, QStringLiteral("CancelBtn"), QStringLiteral("ｷｬﾝｾﾙ"));
    platform::qt::Place(CancelBtn, 467, 462, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    HelpBtn = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
    platform::qt::Name(HelpBtn, QStringLiteral("HelpBtn"), QStringLiteral("ﾍﾙﾌﾟ"));
    platform::qt::Place(HelpBtn, 553, 462, 75, 25);
    // With the focus on this button, Enter still goes to OK, the default button.
    HelpBtn->setAutoDefault(false);
    // The help object is captured by reference and must outlive the dialog.
    connect(HelpBtn, &QPushButton::clicked, this, [&help] { help.ShowContext(kHelpShapes); });
}

// Its hints are the owner's: they appear in the main window's status line.
bool TKatakoDlg::event(QEvent* event) {
    // A dialog without an owner handles the tip itself, like the other events.
    if (event->type() == QEvent::StatusTip && parentWidget())
        return QCoreApplication::sendEvent(parentWidget(), event);
    return QDialog::event(event);
}

int TKatakoDlg::Execute(core::Unit unit) {
    // Set first, because ListShapes below ends in ShowChoice, which computes the rows in this
    // unit.
    unit_ = unit;
    UnitLabel->setText(QStringLiteral("(%1)").arg(QString::fromUtf8(core::UnitName(unit))));
    if (SeriesList->count() == 0)
        ListSeries();
    // Runs at every opening, even if the list is already filled, so that the rows and the preview
    // follow a unit changed since the last time. Series, filter and placement are kept from the
    // previous opening.
    ListShapes();
    FilterEdit->setFocus();
    FilterEdit->selectAll();
    // Placed beside the owner only the first time; afterwards the dialog opens where the user left
    // it.
    if (!placed_ && parentWidget()) {
        placed_ = true;
        platform::qt::PlaceBeside(this, parentWidget());
    }
    return exec();
}

// The tables are read when the dialog is first opened, not while the program starts.
void TKatakoDlg::ListSeries() {
    // Choosing the first row would otherwise run ListShapes through currentRowChanged, and Execute
    // calls it right after this anyway.
    const QSignalBlocker quiet(SeriesList);
    for (const core::ShapeSeries& series : core::BuiltInShapeSeries())
        SeriesList->addItem(Q(series.title));
    SeriesList->setCurrentRow(0);
}

// A name typed while another series is chosen, "IPE 300" under the H-shapes, moves the choice to
// the first series that has it.
void TKatakoDlg::FollowFilter() {
    const std::string filter = FilterEdit->text().toStdString();
    const auto listsFilter = [&filter](const core::ShapeSeries& series) {
        return std::any_of(
            series.shapes.begin(), series.shapes.end(),
            [&filter](const core::Shape& shape) { return Matches(shape.name, filter); });
    };
    const std::vector<core::ShapeSeries>& all = core::BuiltInShapeSeries();
    const int current = SeriesList->currentRow();
    // The current series keeps precedence if it has a match, even when an earlier series has one
    // too. A row of -1, with no series chosen, must not be used as an index.
    if (current >= 0 && !listsFilter(all[current])) {
        const auto found = std::find_if(all.begin(), all.end(), listsFilter);
        if (found != all.end()) {
            // The found series differs from the current one, which has no match, so the row really
            // changes and its signal runs ListShapes. Returning here avoids listing twice.
            SeriesList->setCurrentRow(static_cast<int>(found - all.begin())); // lists the shapes
            return;
        }
    }
    // Also reached when no series has the name: the choice stays, and ListShapes may still read
    // the text as a shape given by its dimensions.
    ListShapes();
}

// The designations of the chosen series whose names contain the typed text; the current one
// stays chosen while it is listed. A name no table holds that reads as a shape of its dimensions
// comes first, chosen, its title after it. The preview follows once the list is complete.
void TKatakoDlg::ListShapes() {
    // Clearing the list and choosing items would each run ShowChoice on a half-built list. Signals
    // stay blocked to the end, which is why ShowChoice is called directly there.
    const QSignalBlocker quiet(ShapeList);
    // Copied as text, because clear deletes the item it comes from.
    const QString current =
        ShapeList->currentItem() ? ShapeList->currentItem()->text(0) : QString();
    ShapeList->clear();
    const std::string typed = FilterEdit->text().toStdString();
    // Assigned only after the list is cleared, since an old item may hold the address of
    // typed_.shape. A name found in the tables resets it, so the table's own entry is used. A
    // reading with a fault is kept, and ShowChoice shows the reason.
    typed_ = core::FindShape(typed) ? core::DimensionedShape{} : core::ReadDimensionedShape(typed);
    if (!typed_.title.empty() && typed_.fault == core::DimensionFault::None) {
        auto* item =
            new QTreeWidgetItem(ShapeList, {Q(typed_.shape.name + "（" + typed_.title + "）"),
                                            Q(typed_.shape.dimensionText)});
        item->setData(0, kShapeRole, QVariant::fromValue(static_cast<const void*>(&typed_.shape)));
        ShapeList->setCurrentItem(item);
        ShapeList->resizeColumnToContents(0); // the title makes the name wider than the tables'
    } else {
        ShapeList->header()->resizeSection(0, kNameColumnWidth);
    }
    const int series = SeriesList->currentRow();
    if (series >= 0) {
        const std::string filter = FilterEdit->text().toStdString();
        for (const core::Shape& shape : core::BuiltInShapeSeries()[series].shapes) {
            if (!Matches(shape.name, filter))
                continue;
            auto* item = new QTreeWidgetItem(ShapeList, {Q(shape.name), Q(shape.dimensionText)});
            // The address points into the built-in tables, so their shapes must stay where they
            // are while they are listed.
            item->setData(0, kShapeRole, QVariant::fromValue(static_cast<const void*>(&shape)));
            // The second condition leaves a typed shape chosen even if the previous choice is
            // listed again.
            if (item->text(0) == current && !ShapeList->currentItem())
                ShapeList->setCurrentItem(item);
        }
    }
    // The previous choice is filtered out or there was none: the first entry takes over, so a list
    // with entries has a chosen one.
    if (!ShapeList->currentItem() && ShapeList->topLevelItemCount() > 0)
        ShapeList->setCurrentItem(ShapeList->topLevelItem(0));
    ShowChoice();
}

const core::Shape* TKatakoDlg::ChosenShape() const {
    const QTreeWidgetItem* item = ShapeList->currentItem();
    // The data must be read as const void*, the type it was stored with; QVariant would not give
    // back the address under the Shape pointer type. Null means that nothing is listed.
    return item ? static_cast<const core::Shape*>(item->data(0, kShapeRole).value<const void*>())
                : nullptr;
}

std::optional<core::ShapePlacement> TKatakoDlg::Placement() const {
    const auto x = core::ParseNumber(XEdit->text().toStdString());
    const auto y = core::ParseNumber(YEdit->text().toStdString());
    // Both coordinates must read as numbers; half a reference point is no placement.
    if (!x || !y)
        return std::nullopt;
    // The index runs from 0 to 3, so the third entry, 180°, comes from 2 * 90. The flag is false
    // when the lower left corner goes on the reference point.
    return core::ShapePlacement{*x, *y, CentroidButton->isChecked(),
                                RotationBox->currentIndex() * 90};
}

// Empty if no shape is chosen or a coordinate is not a number. ShowChoice takes empty as not ready
// for OK.
std::vector<core::ElementInput> TKatakoDlg::Rows() const {
    const core::Shape* shape = ChosenShape();
    const auto placement = Placement();
    if (!shape || !placement)
        return {};
    return core::ShapeElements(*shape, *placement, unit_);
}

// The preview, the count of rows and OK follow every change of the choice.
void TKatakoDlg::ShowChoice() {
    const std::vector<core::ElementInput> rows = Rows();
    OKBtn->setEnabled(!rows.empty());
    if (rows.empty()) {
        // A chosen shape without rows is put down to the coordinates. Without one the list is
        // empty, and the text explains the fault of the typed dimensions, or is blank if there is
        // none.
        RowsLabel->setText(ChosenShape() ? QStringLiteral("基準点の座標が数値ではありません")
                                         : FaultText(typed_.fault));
        // Removes the picture of the previous choice, which no longer matches the entries.
        Preview->clear();
        return;
    }
    RowsLabel->setText(QStringLiteral("使う行数: %1").arg(rows.size()));
    // ChosenShape cannot be null here, since Rows returns nothing without a shape. The shear
    // centre is requested only for kinds that ShearCentreApart names, which spares the others the
    // computation of the section values on each change.
    Preview->setPixmap(
        QPixmap::fromImage(PreviewImage(rows, unit_, logicalDpiX(), Preview->contentsRect().size(),
                                        core::ShearCentreApart(ChosenShape()->kind))));
}

} // namespace zarnek::ui
