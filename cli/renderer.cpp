#include "renderer.h"

#include "datafile/data_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <unistd.h>

namespace zarnek::cli {

namespace {

// The renderer's place relative to this program's own file, wherever it was installed or built.
std::filesystem::path RendererPath(std::error_code& error) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / ZARNEK_RENDERER).lexically_normal();
}

} // namespace

ExitStatus RunInRenderer(std::string_view command, const Arguments& arguments, std::ostream& err) {
    std::error_code error;
    const std::string program = RendererPath(error).string();
    if (error) {
        err << "zarnek-cli " << command
            << ": cannot find this program's own file: " << error.message() << "\n";
        return kExitFileError;
    }
    std::string name(command);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), name.data()};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::cout.flush();
    ::execv(program.c_str(), argv.data());
    err << "zarnek-cli " << command << ": cannot start " << datafile::PrintableText(program) << ": "
        << std::strerror(errno) << "\n";
    return kExitFileError;
}

} // namespace zarnek::cli
