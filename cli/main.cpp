// zarnek-cli: the section calculator's companion for scripts and batch work.

#include "calc.h"
#include "figure.h"
#include "sheet.h"

#include <array>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

using namespace zarnek::cli;

struct Entry {
    std::string_view name;
    const char* synopsis;
    Subcommand run;
};

constexpr std::array kSubcommands = {
    Entry{"calc", kCalcSynopsis, RunCalc},
    Entry{"figure", kFigureSynopsis, RunFigure},
    Entry{"sheet", kSheetSynopsis, RunSheet},
};

void PrintUsage(std::ostream& stream) {
    const char* lead = "usage: ";
    for (const Entry& entry : kSubcommands) {
        stream << lead << "zarnek-cli " << entry.synopsis << "\n";
        lead = "       ";
    }
}

int Run(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : "";
    if (name == "--help" || name == "-h") {
        PrintUsage(std::cout);
        return kExitOk;
    }
    for (const Entry& entry : kSubcommands) {
        if (entry.name != name)
            continue;
        const ExitStatus status = entry.run(Arguments(argv + 2, argv + argc), std::cout, std::cerr);
        if (status == kExitUsage)
            PrintUsage(std::cerr);
        return status;
    }
    if (!name.empty())
        std::cerr << "zarnek-cli: unknown command " << name << "\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "zarnek-cli: " << error.what() << "\n";
        return kExitFileError;
    }
}
