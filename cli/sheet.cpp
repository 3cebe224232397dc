/*
 * Prints the calculation sheet of a data file into a PDF in memory and then writes its bytes to
 * the output. RunSheet hands ParseOptions and PrintSheetFile to RunOnSectionFile, which calls the
 * second only with valid options and a loaded file. PrintSheetFile checks the section, starts Qt,
 * evaluates the table, builds the sheet and prints it, in that order. The output file is replaced
 * only after printing has succeeded.
 */
#include "sheet.h"
#include "options.h"

#include "section_file.h"

#include "datafile/data_file.h"
#include "document/evaluation.h"
#include "figure/figure.h"
#include "platform/qt/fonts.h"
#include "platform/qt/offscreen.h"
#include "platform/qt/printer.h"
#include "report/print_sheet.h"
#include "report/sheet_input.h"

#include <ctime>
#include <map>
#include <optional>

namespace zarnek::cli {

namespace {

// B4 and B5 are the Japanese sizes, as the paper in Japanese offices is.
const std::map<std::string, QPageSize::PageSizeId> kPapers = {
    {"A4", QPageSize::A4},    {"A3", QPageSize::A3},         {"B4", QPageSize::JisB4},
    {"B5", QPageSize::JisB5}, {"Letter", QPageSize::Letter},
};

const std::map<std::string, int> kPlacements = {
    {"left", report::kPlaceLeft}, {"centre", report::kPlaceCentre}, {"right", report::kPlaceRight}};

// Builds on FileOptions so that RunOnSectionFile can reach the two paths without knowing the rest.
struct SheetOptions : FileOptions {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int placement = report::kPlaceLeft;
    bool extended = false;
    bool footer = false;
};

std::optional<SheetOptions> ParseOptions(const Arguments& arguments, std::ostream& err) {
    SheetOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool taken = true;
        // A second -o, or one with nothing after it, drops through the chain and is told as
        // unexpected.
        if (argument == "-o" && i + 1 < arguments.size() && options.output.empty())
            options.output = arguments[++i];
        else if (argument == "--paper")
            taken = TakeChoice(arguments, i, kPapers, options.paper);
        else if (argument == "--placement")
            taken = TakeChoice(arguments, i, kPlacements, options.placement);
        else if (argument == "--landscape")
            options.orientation = QPageLayout::Landscape;
        else if (argument == "--extended")
            options.extended = true;
        else if (argument == "--footer")
            options.footer = true;
        else if (options.path.empty() && !argument.starts_with('-'))
            options.path = argument;
        else
            taken = false;
        if (!taken) {
            err << "zarnek-cli sheet: unexpected argument " << datafile::PrintableText(argument);
            // The next word is shown only after the two options that take a value from a list;
            // after an unknown option it may be an argument of its own.
            if (i + 1 < arguments.size() && (argument == "--paper" || argument == "--placement"))
                err << " " << datafile::PrintableText(arguments[i + 1]);
            err << "\n";
            return std::nullopt;
        }
    }
    if (options.path.empty() || options.output.empty()) {
        err << "zarnek-cli sheet: a data file and -o OUT.pdf are needed\n";
        return std::nullopt;
    }
    return options;
}

// The unnamed stream is there to fit SectionCommand; the sheet goes to a file and prints nothing
// on out.
ExitStatus PrintSheetFile(const SheetOptions& options, SectionFile& file, std::ostream&,
                          std::ostream& err) {
    const core::SectionTable& table = file.table;
    // Asked before Qt is started, as a section with such faults has no values to print. An empty
    // section is no fault and goes on.
    if (ReportSectionFaults(datafile::PrintableText(options.path) + ": ", table, err))
        return kExitFileError;
    // Comes before the metrics and the PDF, since Qt's fonts need an application. Being declared
    // first, it is also destroyed after them.
    const platform::qt::OffscreenApplication application("zarnek-cli");

    const platform::qt::QtFontMetrics metrics;
    // The region always, for the note on what the sums count twice; the finite elements only
    // for the further values.
    const document::Evaluation evaluation =
        document::EvaluateWithSection(table, {.torsion = options.extended});
    platform::qt::PdfDocument pdf(QPageSize(options.paper), options.orientation);
    report::SheetChoices choices;
    choices.scaleDenominator = file.ScaleDenominator();
    // Goes together with .torsion above: further values without it would be asked of an evaluation
    // that left the torsion out.
    choices.further = options.extended;
    if (options.footer)
        choices.footer = report::FooterFor(options.path, std::time(nullptr));
    const report::SheetInput sheet(table, evaluation, choices, metrics);
    // A reference obtained from sheet, which therefore has to stay alive until PrintSheet is done.
    const report::SheetSource& source = sheet.Source();
    try {
        // Success returns from inside the try. A result marked failed and an exception both end at
        // the general message below, the exception after its own text.
        if (!report::PrintSheet(pdf, source, options.placement, platform::PrintPages{}, metrics,
                                figure::FigureSurroundings{}.pixelsPerInch)
                 .failed)
            return WriteOutputFile(options.output,
                                   std::string_view(pdf.Bytes().constData(), pdf.Bytes().size()),
                                   "sheet", err);
    } catch (const std::exception& error) {
        err << "zarnek-cli sheet: " << error.what() << "\n";
    }
    err << "zarnek-cli sheet: the sheet cannot be printed\n";
    return kExitFileError;
}

} // namespace

ExitStatus RunSheet(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    return RunOnSectionFile(arguments, out, err, "sheet", ParseOptions, PrintSheetFile);
}

} // namespace zarnek::cli
