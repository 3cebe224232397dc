#pragma once
// What the data file fuzz targets share: how a broken check ends the run, and the fuzzer's bytes
// read as a data file.

#include "datafile/data_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace zarnek::fuzz {

// Ends the run with the check that failed; libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The bytes as the program opens a data file: the records read, or nothing for a file that does
// not read.
inline std::optional<datafile::ReadResult> ReadInput(const std::uint8_t* data, std::size_t size) {
    datafile::ReadResult read =
        datafile::ParseDataFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.status != datafile::FileStatus::Ok)
        return std::nullopt;
    return read;
}

} // namespace zarnek::fuzz
