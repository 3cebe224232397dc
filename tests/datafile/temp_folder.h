/*
 * Gives file tests a private folder under gtest's temporary directory, and helpers that write and
 * read whole files as raw bytes.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace zarnek::test {

class TempFolder {
  public:
    TempFolder() {
        std::string name = (std::filesystem::path(testing::TempDir()) / "zarnek-XXXXXX").string();
        // mkdtemp replaces the six X in name's own buffer, so path_ can be set only after it.
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot create a folder under " + testing::TempDir());
        path_ = name;
    }
    ~TempFolder() {
        // With an error_code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as empty text.
inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace zarnek::test
