// zarnek-render: the subcommands of zarnek-cli that draw with Qt, figure and sheet, which
// zarnek-cli runs in this program so that its others never load Qt.

#include "command_line.h"
#include "figure.h"
#include "sheet.h"

#include <array>

namespace {

using namespace zarnek::cli;

constexpr std::array kSubcommands = {
    SubcommandEntry{"figure", RunFigure},
    SubcommandEntry{"sheet", RunSheet},
};

} // namespace

int main(int argc, char** argv) {
    return RunCommandLine(argc, argv, kSubcommands);
}
