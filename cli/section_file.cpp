/*
 * Brings a data file from disk into a section table and guards both ends of a subcommand's work.
 * LoadSectionFile reads the file and fills the table, passing the cells that did not read to
 * ReportUnreadable, so a caller gets a full table or nothing. ReportSectionFaults is a separate
 * step on a finished table, since cells that all read can still give values that overflow. At the
 * output end IsTheDataFile has to be asked before WriteOutputFile, which replaces whatever its
 * path names.
 */
#include "section_file.h"

#include "core/composite.h"
#include "core/number_text.h"
#include "datafile/data_file.h"

#include <sys/stat.h>

namespace zarnek::cli {

namespace {

// Number cells are told one by one in the first loop, while shape cells are only noted there, so
// that one general message can stand above the lines for all of them.
void ReportUnreadable(const std::string& dataFile,
                      const std::vector<datafile::UnreadableCell>& cells, bool looksLikeUtf8,
                      std::ostream& err) {
    const std::string path = datafile::PrintableText(dataFile);
    bool unknownShape = false;
    for (const datafile::UnreadableCell& cell : cells) {
        const std::string text = datafile::PrintableText(cell.text);
        if (cell.isShape) {
            unknownShape = true;
            continue;
        }
        // Rows count from 0 in the table and from 1 in messages: cell.row 0 is told as row 1.
        err << core::ConversionError(text).what() << "\n"
            << path << ": row " << cell.row + 1 << ": \"" << text << "\" is not a number\n";
    }
    if (!unknownShape)
        return;
    err << datafile::UnknownShapeMessage(cells, false) << "\n";
    for (const datafile::UnreadableCell& cell : cells)
        if (cell.isShape)
            err << path << ": row " << cell.row + 1 << ": the shape \""
                << datafile::PrintableText(cell.text) << "\" is none of " << core::kRectangle
                << ", " << core::kTriangle << ", " << core::kCircle << "\n";
    // Reached only when some shape was unknown; a file with nothing but bad numbers has returned
    // above without the hint.
    if (looksLikeUtf8)
        err << path << ": " << datafile::kUtf8Hint << "\n";
}

} // namespace

int SectionFile::ScaleDenominator() const {
    return core::ScaleOrStart(scale);
}

std::optional<SectionFile> LoadSectionFile(const std::string& path, std::ostream& err) {
    const datafile::ReadResult read = datafile::ReadDataFile(path);
    if (read.status != datafile::FileStatus::Ok) {
        err << datafile::FileStatusMessage(read.status) << "\n"
            << datafile::PrintableText(read.problem) << "\n";
        return std::nullopt;
    }
    SectionFile file;
    file.scale = read.data.scale;
    // An empty list is the only success. Otherwise the table, filled in part, is dropped with the
    // local file.
    const auto unreadable = datafile::LoadRecords(read.data, file.table);
    if (unreadable.empty())
        return file;
    ReportUnreadable(path, unreadable, read.data.looksLikeUtf8, err);
    return std::nullopt;
}

bool ReportSectionFaults(std::string_view where, const core::SectionTable& table,
                         std::ostream& err) {
    // Rows come before the composite, whose sums are built from them: one infinite row would spoil
    // the sums too and be told as a fault of the whole section.
    const std::vector<int> rows = core::OverflowedRows(table);
    for (const int row : rows)
        err << where << "row " << row + 1 << ": the element's values overflow"
            << (table.rows[row].IsCounted() ? "; the section has no composite\n" : "\n");
    if (!rows.empty())
        return true;
    // A section without area, such as an empty table or holes that cancel the rest exactly, has no
    // composite to judge and is no fault.
    const core::CompositeProperties section = core::ComputeComposite(table);
    if (!section.hasArea || core::HasMeaningfulValues(section))
        return false;
    if (section.tooFar)
        err << where << "the section lies more than " << core::NumberText(core::kCoordinateReach)
            << " times its size from the origin, where its coordinates cannot carry its values;"
               " move it nearer the origin\n";
    else
        err << where << "the composite section's values overflow\n";
    return true;
}

bool IsTheDataFile(const std::string& output, const std::string& dataFile, std::string_view command,
                   std::ostream& err) {
    struct stat out {
    }, data{};
    // Device and inode together identify a file, so another spelling of the path or a link to the
    // data file is caught, which comparing the strings would miss. An output that does not exist
    // yet fails stat and counts as different.
    if (::stat(output.c_str(), &out) != 0 || ::stat(dataFile.c_str(), &data) != 0 ||
        out.st_dev != data.st_dev || out.st_ino != data.st_ino)
        return false;
    err << "zarnek-cli " << command << ": " << datafile::PrintableText(output)
        << " is the data file itself; it is left as it is\n";
    return true;
}

ExitStatus WriteOutputFile(const std::string& path, std::string_view bytes,
                           std::string_view command, std::ostream& err) {
    const datafile::WriteResult result = datafile::ReplaceFileContents(path, bytes);
    if (result.status == datafile::FileStatus::Ok)
        return kExitOk;
    err << datafile::FileStatusMessage(datafile::FileStatus::WriteError) << "\n"
        << "zarnek-cli " << command << ": cannot write " << datafile::PrintableText(path) << ": "
        << result.reason << "\n";
    return kExitFileError;
}

} // namespace zarnek::cli
