/*
 * Keeps the command-line help in one constant table and prints it in two forms. PrintUsage goes
 * through the synopses alone; PrintHelp calls it first and then walks the same table for the
 * summaries and options. Long texts are broken by hand into several entries, so blanks and empty
 * strings in the table decide the layout. The option parsers do not read this table, so a changed
 * option has to be changed here as well.
 */
#include "usage.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zarnek::cli {

namespace {

// Empty words mark a line that continues the use above it: the option column is filled with blanks
// and the text lines up.
struct Option {
    std::string_view words; // the option as typed, with its value
    std::string_view use;
};

struct CommandHelp {
    std::initializer_list<std::string_view> synopses; // each without the leading "zarnek-cli "
    std::string_view name;
    std::string_view summary; // what the command does, in one line
    std::initializer_list<Option> options;
};

// Commands are printed in the order they stand here. A synopsis that starts with a blank continues
// the one before, any other is a usage of its own: shape has three strings but two usages.
const std::array kCommands = {
    CommandHelp{
        {"calc FILE... [--json] [--no-region] [--files-from LIST] [--jobs N]"},
        "calc",
        "prints the properties of every element and of the composite section of data files",
        {
            {"--json", "one JSON object a line instead of text"},
            {"--no-region", "leaves out the region, its overlaps and the torsion by finite"},
            {"", "elements, which cost far more than the sums"},
            {"--files-from LIST",
             "also computes the files named in LIST, one path a line (- reads"},
            {"", "standard input)"},
            {"--jobs N", "computes N files at a time, at most 256 (the number of processors"},
            {"", "unless given); the results keep the order of the files"},
        }},
    CommandHelp{
        {"figure FILE -o OUT.png"},
        "figure",
        "draws the section figure with its rulers as a PNG image, as the main window shows it",
        {
            {"-o OUT.png", "the image to write"},
        }},
    CommandHelp{
        {"sheet FILE -o OUT.pdf [--paper A4|A3|B4|B5|Letter] [--landscape]",
         "      [--placement left|centre|right] [--extended] [--footer]"},
        "sheet",
        "writes the calculation sheet as a PDF, laid out as the print preview lays it out",
        {
            {"-o OUT.pdf", "the PDF to write"},
            {"--paper SIZE", "the paper: A4 (unless given), A3, B4, B5 (the JIS sizes) or Letter"},
            {"--landscape", "turns the paper"},
            {"--placement WHERE", "where the sheet stands: left (unless given), centre or right"},
            {"--extended", "prints the further values (詳細断面諸元) as well"},
            {"--footer", "prints the file's name, the date and the page number (1/2) at the"},
            {"", "foot of every page"},
        }},
    CommandHelp{
        {"shape NAME -o FILE [--unit m|cm] [--at X,Y] [--centroid]",
         "      [--rotate 0|90|180|270]", "shape --list [SERIES]"},
        "shape",
        "writes a data file holding a rolled steel shape from the built-in tables",
        {
            {"-o FILE", "the data file to write: a .zarnek file when FILE ends in .zarnek, a"},
            {"", ".ZRK file otherwise"},
            {"--unit m|cm", "the file's unit: centimetres unless given"},
            {"--at X,Y", "where the corner of the shape's bounding box lies (0,0 unless given)"},
            {"--centroid", "puts the shape's centroid at X,Y instead"},
            {"--rotate ANGLE", "turns the shape counter-clockwise about that point"},
            {"--list [SERIES]", "lists the names of one series, or of all under their titles"},
        }},
};

// The status numbers are written out by hand and have to be kept in step with ExitStatus. In the
// loop, ${f%.*} drops the extension, so a.ZRK gives a.pdf, and the quotes keep names with blanks
// whole.
constexpr std::string_view kOverAFolder =
    "Exit status: 0 on success, 1 when a file cannot be read, computed or written, 2 on a usage\n"
    "error. figure and sheet take one data file each; over a folder, run them from the shell:\n"
    "  for f in *.ZRK; do zarnek-cli sheet \"$f\" -o \"${f%.*}.pdf\"; "
    "done\n";

} // namespace

void PrintUsage(std::ostream& stream) {
    std::string_view lead = "usage: ";
    for (const CommandHelp& command : kCommands)
        for (const std::string_view synopsis : command.synopses) {
            // A continued line starts with blanks and stands under the command's name.
            const std::string_view program = "zarnek-cli ";
            // Both branches make a std::string, as the conditional needs one type. The continued
            // line gets 11 blanks, the length of "zarnek-cli ".
            stream << lead
                   << (synopsis.starts_with(' ') ? std::string(program.size(), ' ')
                                                 : std::string(program))
                   << synopsis << "\n";
            // Seven blanks, as wide as "usage: ", which only the first line shows.
            lead = "       ";
        }
}

void PrintHelp(std::ostream& stream) {
    PrintUsage(stream);
    // No option's words may be longer than this: the subtraction below is unsigned and would wrap
    // to a huge count. The longest now, such as "--files-from LIST", have 17 characters and leave
    // 3 blanks before the text.
    constexpr std::size_t kOptionWidth = 20;
    for (const CommandHelp& command : kCommands) {
        stream << "\n" << command.name << ": " << command.summary << "\n";
        for (const Option& option : command.options)
            stream << "  " << option.words << std::string(kOptionWidth - option.words.size(), ' ')
                   << option.use << "\n";
    }
    stream << "\n" << kOverAFolder;
}

} // namespace zarnek::cli
