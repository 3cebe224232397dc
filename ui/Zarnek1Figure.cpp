// The main window's figure: the section drawn at the checked scale in the scroll box, and the
// two ruler images that follow the scrolled figure.

#include "Zarnek1.h"
#include "Zarnek1Parts.h"

#include "datafile/data_file.h"
#include "platform/qt/fonts.h"
#include "platform/qt/raster.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace zarnek::ui {

namespace {
platform::Size SizeOf(const QSize& size) {
    return {size.width(), size.height()};
}
} // namespace

figure::RegionMarks RegionMarksOf(const document::Evaluation& evaluation) {
    figure::RegionMarks marks;
    if (!evaluation.sectionValues)
        return marks;
    const section::SectionValues& values = *evaluation.sectionValues;
    const section::Region& region = values.region;
    auto inTable = [&](section::Point p) {
        return figure::MarkPoint{p.x + region.ox, p.y + region.oy};
    };
    for (const section::Edge& edge : region.overlapOutline)
        marks.overlapOutline.push_back({inTable(edge.a), inTable(edge.b)});
    if (const auto& torsion = values.torsion; torsion && torsion->xs && torsion->ys)
        marks.shearCentre = figure::MarkPoint{*torsion->xs, *torsion->ys};
    return marks;
}

void TForm1::DrawFigure() {
    DrawFigurePicture();
    // The rulers are drawn for the unscrolled figure; they catch up with the scroll box once its
    // position changes.
    ShowXRuler(0);
    ShowYRuler(0);
}

// The figure alone: the rulers of the same table stay as they are.
void TForm1::DrawFigurePicture() {
    const figure::FigureSurroundings surroundings{static_cast<double>(logicalDpiX()),
                                                  SizeOf(screen()->geometry().size()),
                                                  SizeOf(ScrollBox1->size())};
    const bool axes = document_.ShowPrincipalAxes();
    const document::Evaluation& values = Results();
    const auto principalAxes = axes ? values.extended.theta : std::nullopt;
    const figure::RegionMarks marks = RegionMarksOf(values);
    pictures_ =
        figure::DrawFigure(Table(), values.composite, ScaleDenominator(), surroundings,
                           platform::qt::QtFontMetrics{}, principalAxes, axes ? &marks : nullptr);
    const QImage figure =
        platform::qt::RenderPicture(pictures_.figure, platform::kWhite, devicePixelRatioF());
    Image1->resize(figure.deviceIndependentSize().toSize());
    Image1->setPixmap(QPixmap::fromImage(figure));
}

// The x ruler is anchored at the figure's right edge, so it moves left as the figure scrolls.
void TForm1::ShowXRuler(int horizontalScroll) {
    const platform::Point at{
        Image1->width() - horizontalScroll - pictures_.xRuler.PixelSize().width, 0};
    Image2->setPixmap(QPixmap::fromImage(platform::qt::RenderPictureAt(
        pictures_.xRuler, SizeOf(Image2->size()), at, platform::kButtonFace, devicePixelRatioF())));
}

void TForm1::ShowYRuler(int verticalScroll) {
    Image3->setPixmap(QPixmap::fromImage(platform::qt::RenderPictureAt(
        pictures_.yRuler, SizeOf(Image3->size()), {0, -verticalScroll}, platform::kButtonFace,
        devicePixelRatioF())));
}

// The scroll positions are compared with those the rulers last followed, not with zero: after a
// refresh of a scrolled figure the rulers stay unscrolled until a position changes.
void TForm1::ScrollBox1Scroll() {
    const int horizontal = ScrollBox1->horizontalScrollBar()->value();
    const int vertical = ScrollBox1->verticalScrollBar()->value();
    if (horizontal != LastHorzScroll) {
        LastHorzScroll = horizontal;
        ShowXRuler(horizontal);
    }
    if (vertical != LastVertScroll) {
        LastVertScroll = vertical;
        ShowYRuler(vertical);
    }
}

} // namespace zarnek::ui
