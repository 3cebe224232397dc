#include "section_file.h"

#include "core/number_text.h"
#include "datafile/data_file.h"
#include "platform/qt/fonts.h"

namespace zarnek::cli {

int SectionFile::ScaleDenominator() const {
    const int index = ScaleIndex(scale);
    return index >= 0 ? kScaleDenominators[index] : 50;
}

std::optional<SectionFile> LoadSectionFile(const std::string& path, std::ostream& err) {
    const ReadResult read = ReadDataFile(path);
    if (read.status != FileStatus::Ok) {
        err << FileStatusMessage(read.status) << "\n" << read.problem << "\n";
        return std::nullopt;
    }
    SectionFile file;
    file.scale = read.data.scale;
    const auto unreadable = LoadRecords(read.data, file.table);
    for (const UnreadableCell& cell : unreadable)
        err << ConversionError(cell.text).what() << "\n"
            << path << ": row " << cell.row + 1 << ": \"" << cell.text << "\" is not a number\n";
    if (!unreadable.empty())
        return std::nullopt;
    return file;
}

std::unique_ptr<QGuiApplication> OffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zarnek-cli";
    static char* argv[] = {name, nullptr};
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    InstallFontSubstitutions();
    return application;
}

} // namespace zarnek::cli
