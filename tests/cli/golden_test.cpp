// calc on every data file in examples/ (.ZRK and .zarnek), as text and as JSON, compared byte for
// byte with the outputs kept in tests/cli/golden/<example>.txt and .json. The examples are listed
// when the test runs, so a new example is covered as soon as its expected outputs are kept beside
// the others.
//
// To write the expected outputs afresh (after a change meant to alter them, or for a new
// example), run the test with ZARNEK_UPDATE_GOLDEN=1 and read the change with git diff:
//     ZARNEK_UPDATE_GOLDEN=1 build/tests/cli/cli_tests --gtest_filter='CalcGolden.*'
//
// The torsion and region values come from a mesh and a sparse solver without threads or random
// choices: they come out the same in every run and in the sanitizer build, so they are compared
// exactly like the rest.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zarnek::cli {
namespace {

namespace fs = std::filesystem;

bool UpdatingGolden() {
    const char* update = std::getenv("ZARNEK_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

std::vector<fs::path> ExampleFiles() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(EXAMPLES_DIR)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (entry.is_regular_file() && (extension == ".ZRK" || extension == ".ZARNEK"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The text with a line break after every ", ", so that a diff of the one-line JSON reads field
// by field.
std::string BrokenAtCommas(const std::string& text) {
    std::string broken;
    for (const char c : text) {
        broken += c;
        if (c == ' ' && broken.size() >= 2 && broken[broken.size() - 2] == ',')
            broken.back() = '\n';
    }
    return broken;
}

// diff -u of the expected and the actual output, for the failure message.
std::string UnifiedDiff(const std::string& expected, const std::string& actual) {
    const test::TempFolder folder;
    const std::string expectedFile = folder.File("expected"), actualFile = folder.File("actual");
    test::WriteBytes(expectedFile, BrokenAtCommas(expected));
    test::WriteBytes(actualFile, BrokenAtCommas(actual));
    return test::RunShell("diff -u " + test::Quoted(expectedFile) + " " + test::Quoted(actualFile))
        .out;
}

// Runs calc with `options` on every example and compares its output with the kept `suffix` file.
void CompareEveryExample(const std::string& options, const std::string& suffix) {
    const std::vector<fs::path> examples = ExampleFiles();
    ASSERT_FALSE(examples.empty()) << "no data file in " << EXAMPLES_DIR;
    for (const fs::path& example : examples) {
        SCOPED_TRACE(example.filename().string() + options);
        const test::CliRun run = test::RunCli("calc " + test::Quoted(example) + options);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const fs::path golden = fs::path(GOLDEN_DIR) / (example.stem().string() + suffix);
        if (UpdatingGolden()) {
            test::WriteBytes(golden, run.out);
            ASSERT_EQ(test::FileBytes(golden), run.out) << "cannot write " << golden;
            continue;
        }
        ASSERT_TRUE(fs::exists(golden))
            << golden << " is missing; write it with ZARNEK_UPDATE_GOLDEN=1";
        const std::string expected = test::FileBytes(golden);
        if (expected != run.out)
            ADD_FAILURE() << "calc's output differs from " << golden
                          << " (diff -u, lines broken at \", \"):\n"
                          << UnifiedDiff(expected, run.out);
    }
}

TEST(CalcGolden, Text) {
    CompareEveryExample("", ".txt");
}

TEST(CalcGolden, Json) {
    CompareEveryExample(" --json", ".json");
}

// Every kept output belongs to an example, so a renamed or removed example leaves none behind.
TEST(CalcGolden, NoOutputWithoutItsExample) {
    std::set<std::string> stems;
    for (const fs::path& example : ExampleFiles())
        stems.insert(example.stem().string());
    for (const fs::directory_entry& entry : fs::directory_iterator(GOLDEN_DIR))
        EXPECT_TRUE(stems.contains(entry.path().stem().string()))
            << entry.path() << " has no example in " << EXAMPLES_DIR;
}

} // namespace
} // namespace zarnek::cli
