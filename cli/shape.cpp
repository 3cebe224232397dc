/*
 * Makes a data file out of a steel shape given by name, or lists the names there are. RunShape
 * sends --list to ListShapes; otherwise it parses the options, resolves the name, places the rows
 * in a fresh table, checks them, and only then formats and writes. The output is therefore not
 * touched until everything before has succeeded. The file's extension picks one of two formats.
 * Bad arguments and bad placements end as usage errors, unknown names and failed writes as file
 * errors.
 */
#include "shape.h"
#include "options.h"
#include "section_file.h"

#include "core/composite.h"
#include "core/dimensioned_shapes.h"
#include "core/number_text.h"
#include "core/shapes.h"
#include "datafile/data_file.h"
#include "datafile/zarnek_file.h"
#include "figure/geometry.h"

#include <optional>

namespace zarnek::cli {

namespace {

// Does not build on FileOptions as the sheet's options do, because this command reads no data
// file. The placement is put together from --at, --centroid and --rotate, which may come in any
// order.
struct ShapeOptions {
    std::string name;
    std::string output;
    core::Unit unit = core::Unit::Centimetre;
    core::ShapePlacement placement;
};

// The keys are taken from UnitName, so the option's words follow the program's own names for the
// units.
const std::map<std::string, core::Unit> kUnits = {
    {core::UnitName(core::Unit::Metre), core::Unit::Metre},
    {core::UnitName(core::Unit::Centimetre), core::Unit::Centimetre}};
const std::map<std::string, int> kRotations = {{"0", 0}, {"90", 90}, {"180", 180}, {"270", 270}};

// "X,Y" as two numbers.
bool TakePoint(const Arguments& arguments, std::size_t& i, core::ShapePlacement& placement) {
    if (i + 1 >= arguments.size())
        return false;
    // The next argument is taken whatever it starts with, so that a negative coordinate such as
    // -5,0 is read as a point and not as an option.
    const std::string& text = arguments[i + 1];
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    // Both halves are parsed before the placement is touched, so "3,x" leaves it as it was. The
    // split is at the first comma: "1,2,3" hands "2,3" to ParseNumber for y.
    const auto x = core::ParseNumber(std::string_view(text).substr(0, comma));
    const auto y = core::ParseNumber(std::string_view(text).substr(comma + 1));
    if (!x || !y)
        return false;
    placement.x = *x;
    placement.y = *y;
    // Steps onto the value, so that the caller's loop goes on behind it.
    ++i;
    return true;
}

// Goes through the arguments once. The name and -o are taken only while their places are empty, so
// a second one falls through to the error at the end of the chain, whereas a second --at replaces
// the first.
std::optional<ShapeOptions> ParseOptions(const Arguments& arguments, std::ostream& err) {
    ShapeOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool taken = true;
        if (argument == "-o" && i + 1 < arguments.size() && options.output.empty())
            options.output = arguments[++i];
        else if (argument == "--unit")
            taken = TakeChoice(arguments, i, kUnits, options.unit);
        else if (argument == "--rotate")
            taken = TakeChoice(arguments, i, kRotations, options.placement.rotation);
        else if (argument == "--at")
            taken = TakePoint(arguments, i, options.placement);
        else if (argument == "--centroid")
            options.placement.centroid = true;
        else if (options.name.empty() && !argument.starts_with('-'))
            options.name = argument;
        else
            taken = false;
        if (!taken) {
            err << "zarnek-cli shape: unexpected argument " << datafile::PrintableText(argument);
            // Shows the value along with a long option: "--at 3" is told whole, since TakePoint
            // leaves i alone when it fails. An unknown long option is shown with the word after it
            // too.
            if (i + 1 < arguments.size() && argument.starts_with("--"))
                err << " " << datafile::PrintableText(arguments[i + 1]);
            err << "\n";
            return std::nullopt;
        }
    }
    if (options.name.empty() || options.output.empty()) {
        err << "zarnek-cli shape: a shape name and -o FILE.ZRK are needed\n";
        return std::nullopt;
    }
    return options;
}

// Every series under its id and title, its names indented below them; then the forms of the
// names that give their dimensions.
void ListAllShapes(std::ostream& out) {
    for (const core::ShapeSeries& series : core::BuiltInShapeSeries()) {
        out << series.id << ": " << series.title << "\n";
        for (const core::Shape& shape : series.shapes)
            out << "  " << shape.name << "\n";
        out << "\n";
    }
    out << "by dimensions in mm:\n";
    for (const core::DimensionedForm& form : core::DimensionedForms())
        out << "  " << form.pattern << "（" << form.title << "）\n";
}

ExitStatus ListShapes(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // arguments[0] is --list itself, so one argument asks for all the series and two name one of
    // them.
    if (arguments.size() > 2) {
        err << "zarnek-cli shape: --list takes at most one series\n";
        return kExitUsage;
    }
    if (arguments.size() == 1) {
        ListAllShapes(out);
        return kExitOk;
    }
    const std::string& wanted = arguments[1];
    for (const core::ShapeSeries& series : core::BuiltInShapeSeries()) {
        if (series.id != wanted)
            continue;
        for (const core::Shape& shape : series.shapes)
            out << shape.name << "\n";
        return kExitOk;
    }
    err << "zarnek-cli shape: no series " << datafile::PrintableText(wanted) << "; the series are";
    for (const core::ShapeSeries& series : core::BuiltInShapeSeries())
        err << " " << series.id;
    err << "\n";
    return kExitFileError;
}

// The scale the window's 全体表示 chooses for its figure area at its usual size: the whole
// section in view when the file is opened.
int FittingScale(const core::SectionTable& table) {
    // A default FigureSurroundings stands for the window at its usual size. The extents can be
    // relied on only after PlaceShape has accepted the table, an order RunShape keeps.
    const figure::FigureSurroundings window;
    return figure::FitScale(core::ComputeComposite(table).extents, table.UnitIsCm,
                            window.pixelsPerInch, window.scrollBox)
        .denominator;
}

// Puts the shape's rows into the table as a data file keeps them, so that what is checked is
// what calc will read: a placement whose rows cannot be computed is told on err and refused.
bool PlaceShape(core::SectionTable& table, const core::Shape& shape, const ShapeOptions& options,
                std::ostream& err) {
    // Built before the try because both failures below begin their lines with it.
    const std::string where = "zarnek-cli shape: " + shape.name + " at " +
                              core::NumberText(options.placement.x) + "," +
                              core::NumberText(options.placement.y) + ": ";
    try {
        core::PutElements(table, 0, core::ShapeElements(shape, options.placement, options.unit));
    } catch (const core::ConversionError&) {
        err << where << "its rows cannot be written as numbers\n";
        return false;
    }
    // ReportSectionFaults answers true for a fault, so the answer is turned round. A point far
    // from the origin parses well but is refused here when the shape is too small for that
    // distance.
    return !ReportSectionFaults(where, table, err);
}

// Why a name that reads as a shape of given dimensions makes none.
std::string_view FaultText(core::DimensionFault fault) {
    // None falls under the default; ReportUnknownShape tests for it first and does not ask for its
    // text.
    switch (fault) {
    case core::DimensionFault::NotPositive:
        return "every dimension must be a positive number";
    case core::DimensionFault::OutOfRange:
        return "every dimension must lie between 0.001 mm and 100 m";
    case core::DimensionFault::WebTooThick:
        return "the web is as wide as the flange or wider";
    case core::DimensionFault::FlangesTooThick:
        return "the flanges are as deep as the shape or deeper";
    case core::DimensionFault::NoCornerRule:
        return "no table gives the corner radius of a tube of that size";
    default:
        return "";
    }
}

void ReportUnknownShape(const std::string& name, const core::DimensionedShape& dimensioned,
                        std::ostream& err) {
    err << "zarnek-cli shape: ";
    // A fault means that the name did read as dimensions, so the reason helps more than a list of
    // similar names, which is given for the other names only.
    if (dimensioned.fault != core::DimensionFault::None) {
        err << datafile::PrintableText(name) << ": " << FaultText(dimensioned.fault) << "\n";
        return;
    }
    err << "no shape named " << datafile::PrintableText(name) << "; the closest are";
    for (const std::string& closest : core::ClosestShapeNames(name, 3))
        err << " " << closest;
    err << "\n";
}

} // namespace

ExitStatus RunShape(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // --list counts only as the first argument; further on, ParseOptions refuses it as unexpected.
    if (!arguments.empty() && arguments[0] == "--list")
        return ListShapes(arguments, out, err);
    const auto options = ParseOptions(arguments, err);
    if (!options)
        return kExitUsage;

    // Filled by ShapeOfName, whose pointer may lead into it, so it has to live as long as shape is
    // used. When there is no shape, it tells ReportUnknownShape why.
    core::DimensionedShape dimensioned;
    const core::Shape* shape = core::ShapeOfName(options->name, dimensioned);
    if (!shape) {
        ReportUnknownShape(options->name, dimensioned, err);
        return kExitFileError;
    }
    core::SectionTable table;
    // Table and rows must agree on the unit: PlaceShape makes the rows in options.unit, while
    // FittingScale reads the table's.
    table.UnitIsCm = options->unit;
    if (!PlaceShape(table, *shape, *options, err))
        return kExitUsage;
    if (datafile::HasZarnekExtension(options->output)) {
        const datafile::FormattedFile file = datafile::FormatZarnekFile(table, FittingScale(table));
        if (file.refusal.kind != datafile::Unwritable::Kind::None) {
            err << "zarnek-cli shape: " << datafile::UnwritableProblem(file.refusal) << "\n";
            return kExitFileError;
        }
        return WriteOutputFile(options->output, file.bytes, "shape", err);
    }
    const auto bytes = datafile::FormatDataFile(table, FittingScale(table));
    if (!bytes) {
        err << "zarnek-cli shape: the rows of " << shape->name << " have no CP932 form\n";
        return kExitFileError;
    }
    return WriteOutputFile(options->output, *bytes, "shape", err);
}

} // namespace zarnek::cli
