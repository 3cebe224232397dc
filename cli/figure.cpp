#include "figure.h"

#include "core/composite.h"
#include "core/number_text.h"
#include "datafile/data_file.h"
#include "figure/figure.h"
#include "figure/rulers.h"
#include "platform/qt/fonts.h"
#include "platform/qt/raster.h"

#include <QGuiApplication>
#include <QImage>

#include <optional>

namespace zarnek::cli {
namespace {

struct FigureOptions {
    std::string path;
    std::string output;
};

std::optional<FigureOptions> ParseOptions(const Arguments& arguments, std::ostream& err) {
    FigureOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "-o" && i + 1 < arguments.size() && options.output.empty()) {
            options.output = arguments[++i];
        } else if (arguments[i] != "-o" && options.path.empty() && !arguments[i].starts_with('-')) {
            options.path = arguments[i];
        } else {
            err << "zarnek-cli figure: unexpected argument " << arguments[i] << "\n";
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
QImage FigureWithRulers(const FigurePictures& pictures) {
    const int width = pictures.geometry.width, height = pictures.geometry.height;
    QImage image(kRulerThickness + width, height + kRulerThickness, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(pictures.geometry.p * 1000 + 0.5));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(QColor(kButtonFace.r, kButtonFace.g, kButtonFace.b));
    ReplayIntoImage(pictures.yRuler, image, {0, 0, kRulerThickness, height});
    ReplayIntoImage(pictures.figure, image, {kRulerThickness, 0, kRulerThickness + width, height});
    ReplayIntoImage(pictures.xRuler, image,
                    {kRulerThickness, height, kRulerThickness + width, height + kRulerThickness});
    return image;
}

} // namespace

int ScaleDenominatorOf(double scale) {
    const int index = ScaleIndex(scale);
    return index >= 0 ? kScaleDenominators[index] : 50;
}

ExitStatus RunFigure(const Arguments& arguments, std::ostream&, std::ostream& err) {
    const auto options = ParseOptions(arguments, err);
    if (!options)
        return kExitUsage;

    const ReadResult read = ReadDataFile(options->path);
    if (read.status != FileStatus::Ok) {
        err << FileStatusMessage(read.status) << "\n" << read.problem << "\n";
        return kExitFileError;
    }
    SectionTable table;
    const auto unreadable = LoadRecords(read.data, table);
    for (const UnreadableCell& cell : unreadable)
        err << ConversionError(cell.text).what() << "\n"
            << options->path << ": row " << cell.row + 1 << ": \"" << cell.text
            << "\" is not a number\n";
    if (!unreadable.empty())
        return kExitFileError;

    // Fonts need an application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "zarnek-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    InstallFontSubstitutions();

    const CompositeProperties section = ComputeComposite(table);
    const FigurePictures pictures = DrawFigure(table, section, ScaleDenominatorOf(read.data.scale),
                                               FigureSurroundings{}, QtFontMetrics{});
    if (!FigureWithRulers(pictures).save(QString::fromStdString(options->output), "PNG")) {
        err << "zarnek-cli figure: cannot write " << options->output << "\n";
        return kExitFileError;
    }
    return kExitOk;
}

} // namespace zarnek::cli
