// zarnek-cli: the section calculator's companion for scripts and batch work. calc and shape run
// here without Qt; figure and sheet draw with Qt in a program of their own (renderer.h).

#include "calc.h"
#include "command_line.h"
#include "renderer.h"
#include "shape.h"

#include "section/memory.h"

#include <array>

namespace {

using namespace zarnek::cli;

constexpr std::array kSubcommands = {
    SubcommandEntry{"calc", RunCalc},
    SubcommandEntry{"figure",
                    [](const Arguments& arguments, std::ostream&, std::ostream& err) {
                        return RunInRenderer("figure", arguments, err);
                    }},
    SubcommandEntry{"sheet",
                    [](const Arguments& arguments, std::ostream&, std::ostream& err) {
                        return RunInRenderer("sheet", arguments, err);
                    }},
    SubcommandEntry{"shape", RunShape},
};

} // namespace

int main(int argc, char** argv) {
    zarnek::section::KeepFreedMemory();
    return RunCommandLine(argc, argv, kSubcommands);
}
