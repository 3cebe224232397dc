#include "section_file.h"

#include "core/composite.h"
#include "core/number_text.h"
#include "datafile/data_file.h"

#include <sys/stat.h>

namespace zarnek::cli {

using core::CompositeProperties;
using core::ComputeComposite;
using core::ConversionError;
using core::HasMeaningfulValues;
using core::IsCountedRow;
using core::kCircle;
using core::kCoordinateReach;
using core::kRectangle;
using core::kTriangle;
using core::NumberText;
using core::OverflowedRows;
using core::ScaleOrStart;
using core::SectionTable;
using datafile::FileStatus;
using datafile::FileStatusMessage;
using datafile::kUtf8Hint;
using datafile::LoadRecords;
using datafile::PrintableText;
using datafile::ReadDataFile;
using datafile::ReadResult;
using datafile::ReplaceFileContents;
using datafile::UnknownShapeMessage;
using datafile::UnreadableCell;
using datafile::WriteResult;

namespace {

void ReportUnreadable(const std::string& dataFile, const std::vector<UnreadableCell>& cells,
                      bool looksLikeUtf8, std::ostream& err) {
    const std::string path = PrintableText(dataFile);
    bool unknownShape = false;
    for (const UnreadableCell& cell : cells) {
        const std::string text = PrintableText(cell.text);
        if (cell.isShape) {
            unknownShape = true;
            continue;
        }
        err << ConversionError(text).what() << "\n"
            << path << ": row " << cell.row + 1 << ": \"" << text << "\" is not a number\n";
    }
    if (!unknownShape)
        return;
    err << UnknownShapeMessage(cells, false) << "\n";
    for (const UnreadableCell& cell : cells)
        if (cell.isShape)
            err << path << ": row " << cell.row + 1 << ": the shape \"" << PrintableText(cell.text)
                << "\" is none of " << kRectangle << ", " << kTriangle << ", " << kCircle << "\n";
    if (looksLikeUtf8)
        err << path << ": " << kUtf8Hint << "\n";
}

} // namespace

int SectionFile::ScaleDenominator() const {
    return ScaleOrStart(scale);
}

std::optional<SectionFile> LoadSectionFile(const std::string& path, std::ostream& err) {
    const ReadResult read = ReadDataFile(path);
    if (read.status != FileStatus::Ok) {
        err << FileStatusMessage(read.status) << "\n" << PrintableText(read.problem) << "\n";
        return std::nullopt;
    }
    SectionFile file;
    file.scale = read.data.scale;
    const auto unreadable = LoadRecords(read.data, file.table);
    if (unreadable.empty())
        return file;
    ReportUnreadable(path, unreadable, read.data.looksLikeUtf8, err);
    return std::nullopt;
}

bool ReportSectionFaults(std::string_view where, const SectionTable& table, std::ostream& err) {
    const std::vector<int> rows = OverflowedRows(table);
    for (const int row : rows)
        err << where << "row " << row + 1 << ": the element's values overflow"
            << (IsCountedRow(table, row) ? "; the section has no composite\n" : "\n");
    if (!rows.empty())
        return true;
    const CompositeProperties section = ComputeComposite(table);
    if (!section.hasArea || HasMeaningfulValues(section))
        return false;
    if (section.tooFar)
        err << where << "the section lies more than " << NumberText(kCoordinateReach)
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
    if (::stat(output.c_str(), &out) != 0 || ::stat(dataFile.c_str(), &data) != 0 ||
        out.st_dev != data.st_dev || out.st_ino != data.st_ino)
        return false;
    err << "zarnek-cli " << command << ": " << PrintableText(output)
        << " is the data file itself; it is left as it is\n";
    return true;
}

ExitStatus WriteOutputFile(const std::string& path, std::string_view bytes,
                           std::string_view command, std::ostream& err) {
    const WriteResult result = ReplaceFileContents(path, bytes);
    if (result.status == FileStatus::Ok)
        return kExitOk;
    err << FileStatusMessage(FileStatus::WriteError) << "\n"
        << "zarnek-cli " << command << ": cannot write " << PrintableText(path) << ": "
        << result.reason << "\n";
    return kExitFileError;
}

} // namespace zarnek::cli
