#pragma once
// What the subcommands share: a data file read and loaded into a table, and the application
// object that fonts and painting need.

#include "command.h"

#include "core/section_table.h"

#include <QGuiApplication>

#include <memory>
#include <optional>

namespace zarnek::cli {

struct SectionFile {
    SectionTable table;
    double scale = 0;
    // The scale the figure is drawn at: one that is none of the program's ten is drawn at 1/50,
    // the scale the program starts with.
    int ScaleDenominator() const;
};

// Reads and loads the file; on failure tells why on err (the program's message, then where)
// and gives nothing. A number cell that does not read as a number is such a failure.
std::optional<SectionFile> LoadSectionFile(const std::string& path, std::ostream& err);

// A GUI application on the offscreen platform, with the program's font faces: painting needs
// one, a display is not.
std::unique_ptr<QGuiApplication> OffscreenApplication();

} // namespace zarnek::cli
