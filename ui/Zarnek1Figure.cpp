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
// The x ruler is anchored at the figure's right edge, so it moves left as the figure scrolls.
// A ruler whose scroll position is not given stays as it is.
void ShowRulers(TForm1& form, std::optional<int> horizontalScroll,
                std::optional<int> verticalScroll) {
    const figure::FigurePictures& pictures = form.Pictures();
    const auto show = [&form](QLabel* image, const platform::Picture& ruler, platform::Point at) {
        image->setPixmap(QPixmap::fromImage(platform::qt::RenderPictureAt(
            ruler, SizeOf(image->size()), at, platform::kButtonFace, form.devicePixelRatioF())));
    };
    if (horizontalScroll)
        show(form.Image2, pictures.xRuler,
             {form.Image1->width() - *horizontalScroll - pictures.xRuler.PixelSize().width, 0});
    if (verticalScroll)
        show(form.Image3, pictures.yRuler, {0, -*verticalScroll});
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

// The rulers are drawn for the unscrolled figure; they catch up with the scroll box once its
// position changes.
void TForm1::DrawFigure(bool rulers) {
    const figure::FigureSurroundings surroundings{static_cast<double>(logicalDpiX()),
                                                  SizeOf(screen()->geometry().size()),
                                                  SizeOf(ScrollBox1->size())};
    const bool axes = document_.ShowPrincipalAxes();
    const document::Evaluation& values = document_.Values();
    const auto principalAxes = axes ? values.extended.theta : std::nullopt;
    const figure::RegionMarks marks = RegionMarksOf(values);
    pictures_ =
        figure::DrawFigure(document_.Table(), values.composite, document_.Scale(), surroundings,
                           platform::qt::QtFontMetrics{}, principalAxes, axes ? &marks : nullptr);
    const QImage figure =
        platform::qt::RenderPicture(pictures_.figure, platform::kWhite, devicePixelRatioF());
    Image1->resize(figure.deviceIndependentSize().toSize());
    Image1->setPixmap(QPixmap::fromImage(figure));
    if (rulers)
        ShowRulers(*this, 0, 0);
}

// The scroll positions are compared with those the rulers last followed, not with zero: after a
// refresh of a scrolled figure the rulers stay unscrolled until a position changes.
void TForm1::ScrollBox1Scroll() {
    const int horizontal = ScrollBox1->horizontalScrollBar()->value();
    const int vertical = ScrollBox1->verticalScrollBar()->value();
    ShowRulers(*this, horizontal != LastHorzScroll ? std::optional(horizontal) : std::nullopt,
               vertical != LastVertScroll ? std::optional(vertical) : std::nullopt);
    LastHorzScroll = horizontal;
    LastVertScroll = vertical;
}

} // namespace zarnek::ui
