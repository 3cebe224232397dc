#include "command_line.h"
#include "usage.h"

#include "datafile/data_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace zarnek::cli {

namespace {

int Run(int argc, char** argv, std::span<const SubcommandEntry> subcommands) {
    const std::string_view name = argc > 1 ? argv[1] : "";
    if (name == "--help" || name == "-h") {
        PrintHelp(std::cout);
        return kExitOk;
    }
    for (const SubcommandEntry& entry : subcommands) {
        if (entry.name != name)
            continue;
        const ExitStatus status = entry.run(Arguments(argv + 2, argv + argc), std::cout, std::cerr);
        if (status == kExitUsage)
            PrintUsage(std::cerr);
        return status;
    }
    if (!name.empty())
        std::cerr << "zarnek-cli: unknown command " << datafile::PrintableText(name) << "\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}

// Output that never reached standard output is a failure, found only once the last buffered
// bytes are flushed and the stream is closed, or earlier, while the subcommand wrote: errorSoFar
// is errno as the subcommand left it, the reason of a write that failed then.
bool StandardOutputWritten(int errorSoFar) {
    const bool failedEarlier = !std::cout.good();
    errno = 0;
    std::cout.flush();
    bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    written = std::fclose(stdout) == 0 && written;
    const int error = failedEarlier ? errorSoFar : errno;
    if (!written)
        std::cerr << "zarnek-cli: cannot write standard output: "
                  << (error ? std::strerror(error) : "the output was cut short") << "\n";
    return written;
}

} // namespace

int RunCommandLine(int argc, char** argv, std::span<const SubcommandEntry> subcommands) {
    // A closed pipe or a file-size limit then fails the write, which is reported, instead of
    // killing the program with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    int status = kExitFileError;
    int errorSoFar = 0;
    try {
        status = Run(argc, argv, subcommands);
        errorSoFar = errno;
    } catch (const std::exception& error) {
        std::cerr << "zarnek-cli: " << error.what() << "\n";
    }
    if (!StandardOutputWritten(errorSoFar))
        return kExitFileError;
    return status;
}

} // namespace zarnek::cli
