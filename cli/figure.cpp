#include "figure.h"
#include "section_file.h"

#include "core/composite.h"
#include "datafile/data_file.h"
#include "document/evaluation.h"
#include "figure/figure.h"
#include "figure/rulers.h"
#include "platform/qt/fonts.h"
#include "platform/qt/offscreen.h"
#include "platform/qt/raster.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <optional>

namespace zarnek::cli {

namespace {

std::optional<FileOptions> ParseOptions(const Arguments& arguments, std::ostream& err) {
    FileOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-o" && i + 1 < arguments.size() && options.output.empty()) {
            options.output = arguments[++i];
        } else if (arguments[i] != "-o" && options.path.empty() && !arguments[i].starts_with('-')) {
            options.path = arguments[i];
        } else {
            err << "zarnek-cli figure: unexpected argument "
                << datafile::PrintableText(arguments[i]) << "\n";
            return std::nullopt;
        }
    }
    if (options.path.empty() || options.output.empty()) {
        err << "zarnek-cli figure: a data file and -o OUT.png are needed\n";
        return std::nullopt;
    }
    return options;
}

// The figure as the main window shows it: the y ruler on its left, the x ruler below it.
QImage FigureWithRulers(const figure::FigurePictures& pictures) {
    const int width = pictures.geometry.width, height = pictures.geometry.height;
    QImage image(figure::kRulerThickness + width, height + figure::kRulerThickness,
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(pictures.geometry.p * 1000)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(QColor(platform::kButtonFace.r, platform::kButtonFace.g, platform::kButtonFace.b));
    platform::qt::ReplayIntoImage(pictures.yRuler, image, {0, 0, figure::kRulerThickness, height});
    platform::qt::ReplayIntoImage(
        pictures.figure, image,
        {figure::kRulerThickness, 0, figure::kRulerThickness + width, height});
    platform::qt::ReplayIntoImage(pictures.xRuler, image,
                                  {figure::kRulerThickness, height, figure::kRulerThickness + width,
                                   height + figure::kRulerThickness});
    return image;
}

ExitStatus DrawFigureFile(const FileOptions& options, SectionFile& file, std::ostream&,
                          std::ostream& err) {
    core::SectionTable& table = file.table;
    if (ReportSectionFaults(datafile::PrintableText(options.path) + ": ", table, err))
        return kExitFileError;
    const platform::qt::OffscreenApplication application("zarnek-cli");

    const core::CompositeProperties section = document::Evaluate(table).composite;
    const figure::FigurePictures pictures =
        figure::DrawFigure(table, section, file.ScaleDenominator(), figure::FigureSurroundings{},
                           platform::qt::QtFontMetrics{});
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !FigureWithRulers(pictures).save(&buffer, "PNG")) {
        err << "zarnek-cli figure: the figure cannot be encoded as PNG\n";
        return kExitFileError;
    }
    return WriteOutputFile(options.output, std::string_view(png.constData(), png.size()), "figure",
                           err);
}

} // namespace

ExitStatus RunFigure(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    return RunOnSectionFile(arguments, out, err, "figure", ParseOptions, DrawFigureFile);
}

} // namespace zarnek::cli
