// zarnek-cli: the section calculator's companion for scripts and batch work.

#include "calc.h"
#include "figure.h"
#include "shape.h"
#include "sheet.h"

#include "datafile/data_file.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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
    Entry{"shape", kShapeSynopsis, RunShape},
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
        std::cerr << "zarnek-cli: unknown command " << zarnek::datafile::PrintableText(name)
                  << "\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}

// Output that never reached standard output is a failure, found only once the last buffered
// bytes are flushed and the stream is closed.
bool StandardOutputWritten() {
    errno = 0;
    std::cout.flush();
    bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    written = std::fclose(stdout) == 0 && written;
    if (!written)
        std::cerr << "zarnek-cli: cannot write standard output: "
                  << (errno ? std::strerror(errno) : "the output was cut short") << "\n";
    return written;
}

} // namespace

int main(int argc, char** argv) {
    // A closed pipe or a file-size limit then fails the write, which is reported, instead of
    // killing the program with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    int status = kExitFileError;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "zarnek-cli: " << error.what() << "\n";
    }
    if (!StandardOutputWritten())
        return kExitFileError;
    return status;
}
