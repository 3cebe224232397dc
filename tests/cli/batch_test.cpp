// zarnek-cli calc over many files: every file tried, results in the order given, failures named.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace zarnek::cli {
namespace {

// std::getline drops the newline, so a text gives the same lines with or without a final one, and
// an empty text gives none. A '\r' would stay in its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The value of "file" that a JSON line starts with.
std::string FileOf(const std::string& line) {
    const std::string lead = "{\"file\": \"";
    // The marker text equals none of the paths, so a line without a file makes the caller's
    // comparison fail and shows how the line began.
    if (!line.starts_with(lead))
        return "(no file: " + line.substr(0, 40) + ")";
    // The path is cut at the next quote and is left as JSON escaped it, so callers compare with
    // the escaped form. Without a closing quote the count is still huge and substr takes the rest
    // of the line.
    return line.substr(lead.size(), line.find('"', lead.size()) - lead.size());
}

// Files of one rectangle 1 × (i + 1) in centimetres, the one numbered `broken` cut short.
struct Folder : test::TempFolder {
    // The path at index i is that of the rectangle whose area is i + 1; the tests use the index as
    // the expected place in the output.
    std::vector<std::string> files;
    // The default of -1 matches no index, so every file is whole.
    explicit Folder(int count, int broken = -1) {
        for (int i = 0; i < count; ++i) {
            files.push_back(File(std::to_string(i) + ".ZRK"));
            // The short text has only two of the eight items a record needs, which is where "2 of
            // its 8 items" in the expected error comes from.
            test::WriteBytes(files.back(),
                             i == broken
                                 ? "Zarnek_Ver.1.00 50.0 1\r\n 1 cut"
                                 : "Zarnek_Ver.1.00 50.0 1\r\n 1 \x8E\x6C\x8A\x70\x8C\x60 0 0 1 " +
                                       std::to_string(i + 1) + " (null) 0\r\n");
        }
    }
    // One path a line, the form that --files-from reads.
    std::string List() const {
        std::string list;
        for (const std::string& file : files)
            list += file + "\n";
        return list;
    }
};

TEST(CalcBatch, JsonLinesInTheOrderGivenWithFailuresNamed) {
    const Folder folder(40, 17);
    std::string arguments;
    for (const std::string& file : folder.files)
        arguments += " " + test::Quoted(file);
    // Four jobs may finish files in another order than one does; the same expectations for both
    // show that the output order does not depend on it.
    for (const char* jobs : {"1", "4"}) {
        const test::CliRun run =
            test::RunCli(std::string("calc --json --jobs ") + jobs + arguments);
        // One unreadable file sets the status for the whole run, though the other 39 are computed.
        EXPECT_EQ(run.status, 1) << "one file failed";
        const std::vector<std::string> lines = Lines(run.out);
        // This must stop the test on a mismatch, because lines[17] and folder.files[i] are indexed
        // below.
        ASSERT_EQ(lines.size(), 40u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(FileOf(lines[i]), folder.files[i]) << jobs << " jobs";
            // Rectangle 1 × (i + 1): A = i + 1.
            const std::string values =
                "\"unit\": \"cm\", \"scale\": 50, \"elements\": [{\"row\": 1, "
                "\"shape\": \"四角形\", \"deducted\": false, \"A\": " +
                std::to_string(i + 1) + ", ";
            // File 17 has an error object in place of values. The ", " that ends the expected text
            // matters: without it an A of 4 would also be found in an A of 40.
            if (i != 17) {
                EXPECT_NE(lines[i].find(values), std::string::npos) << lines[i];
            }
        }
        EXPECT_EQ(lines[17], "{\"file\": \"" + folder.files[17] +
                                 "\", \"error\": \"読み込みエラーです\\u000a" + folder.files[17] +
                                 ": record 1: the file ends after 2 of its 8 items\"}");
        // Standard error has the same message with a real newline. The whole text is compared, so
        // the other files may not write anything there.
        EXPECT_EQ(run.err, "読み込みエラーです\n" + folder.files[17] +
                               ": record 1: the file ends after 2 of its 8 items\n");
    }
}

TEST(CalcBatch, ListsFromFilesAndStandardInput) {
    const Folder folder(3);
    // The blank line between the paths must be skipped, and the last path has no newline after it.
    test::WriteBytes(folder.File("list"), folder.files[1] + "\n\n" + folder.files[2]);
    const test::CliRun fromFile =
        test::RunCli("calc --json " + test::Quoted(folder.files[0]) + " --files-from " +
                     test::Quoted(folder.File("list")));
    // The shell's printf repeats its format for each argument, giving one path a line; the "-"
    // after --files-from means standard input.
    const test::CliRun fromInput = test::RunShell(
        "printf '%s\\n' " + test::Quoted(folder.files[1]) + " " + test::Quoted(folder.files[2]) +
        " | " + test::Cli() + " calc --json " + test::Quoted(folder.files[0]) + " --files-from -");
    // Either way the file named on the command line comes first and those of the list follow: 0,
    // 1, 2.
    for (const test::CliRun& run : {fromFile, fromInput}) {
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 3u) << run.out;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(FileOf(lines[i]), folder.files[i]);
    }
    // A list of one file is a batch: its object says which file it is.
    const test::CliRun one = test::RunShell("echo " + test::Quoted(folder.files[0]) + " | " +
                                            test::Cli() + " calc --json --files-from -");
    EXPECT_EQ(FileOf(one.out), folder.files[0]);
    // An empty list is a batch of nothing and succeeds, whereas calc with neither files nor a list
    // is a usage error with status 2.
    const test::CliRun none =
        test::RunShell(test::Cli() + " calc --json --files-from - </dev/null");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

// A list written on Windows reads; a list that is a device, which would never end, is refused as
// the data files are; --jobs has a stated cap.
TEST(CalcBatch, ListsWithCrLfDevicesAndTheCapOnJobs) {
    const Folder folder(3);
    std::string crlf;
    for (const std::string& file : folder.files)
        crlf += file + "\r\n";
    // If the '\r' stayed on a path, it would name a file that does not exist and the status would
    // be 1.
    test::WriteBytes(folder.File("list"), crlf);
    const test::CliRun run =
        test::RunCli("calc --json --files-from " + test::Quoted(folder.File("list")));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(FileOf(lines[i]), folder.files[i]);

    const test::CliRun device = test::RunCli("calc --json --files-from /dev/zero");
    // A list that cannot be read gives 1, like a data file that cannot be read; 2 is for wrong
    // arguments, such as the --jobs 257 below.
    EXPECT_EQ(device.status, 1);
    EXPECT_EQ(device.err,
              "zarnek-cli calc: cannot read the list /dev/zero: it is not a regular file\n");
    EXPECT_EQ(device.out, "");

    const std::string files =
        " " + test::Quoted(folder.files[0]) + " " + test::Quoted(folder.files[1]);
    // The two sides of the limit: 256 is accepted even with only two files, 257 is refused.
    EXPECT_EQ(test::RunCli("calc --jobs 256" + files).status, 0);
    const test::CliRun tooMany = test::RunCli("calc --jobs 257" + files);
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_NE(tooMany.err.find("--jobs needs a whole number from 1 to 256, not 257"),
              std::string::npos)
        << tooMany.err;
}

// Sections that once crashed or hung the batch are computed like any other, and the files after
// them are all written.
TEST(CalcBatch, HostileSectionsDoNotStopTheBatch) {
    // Files 0 and 3 stay ordinary rectangles, so that a good file stands before and after the two
    // that are overwritten.
    Folder folder(4);
    // A second moment of area grows with the fourth power of the size: 1E120 gives 1E480, far
    // above the largest double, about 1.8E308.
    test::WriteBytes(folder.files[1], "Zarnek_Ver.1.00 50.0 1\r\n 1 \x89\x7E\x81\x40\x8C\x60 0 0 "
                                      "0 360 1E120 0\r\n");
    // The sides are 1E7 and 0.01, a ratio of 1E9 to 1, which the torsion solution is expected to
    // give up on.
    test::WriteBytes(
        folder.files[2],
        "Zarnek_Ver.1.00 50.0 1\r\n 1 \x8E\x6C\x8A\x70\x8C\x60 0 0 1E7 0.01 (null) 0\r\n");
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(jobs);
        std::string arguments;
        for (const std::string& file : folder.files)
            arguments += " " + test::Quoted(file);
        const test::CliRun run =
            test::RunCli(std::string("calc --json --jobs ") + jobs + arguments);
        EXPECT_EQ(run.status, 1);
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 4u) << run.out;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(FileOf(lines[i]), folder.files[i]);
        // The overflow is an error of the file as a whole, while file 2 below keeps its result
        // object and reports the failure as a status within it.
        EXPECT_NE(lines[1].find("\"error\": "), std::string::npos) << lines[1];
        EXPECT_NE(run.err.find(folder.files[1] + ": row 1: the element's values overflow"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(lines[2].find("\"status\": \"failed\""), std::string::npos) << lines[2];
    }
}

TEST(CalcBatch, TextPutsEachFileUnderItsPath) {
    const Folder folder(2, 1);
    const test::CliRun batch = test::RunCli("calc " + test::Quoted(folder.files[0]) + " " +
                                            test::Quoted(folder.files[1]) + " --jobs 2");
    // The run on one file supplies the expected text, so this test fixes only the headings and not
    // the format of the values. It also shows that a single file gets no heading.
    const test::CliRun single = test::RunCli("calc " + test::Quoted(folder.files[0]));
    EXPECT_EQ(batch.status, 1);
    // The broken file keeps its heading with nothing under it; its message goes to standard error
    // alone.
    EXPECT_EQ(batch.out, "==> " + folder.files[0] + " <==\n" + single.out + "==> " +
                             folder.files[1] + " <==\n");
    EXPECT_NE(batch.err.find(folder.files[1] + ": record 1"), std::string::npos) << batch.err;
}

TEST(CalcBatch, PathsAreEscapedAsEveryOutsideText) {
    const test::TempFolder folder;
    const std::string file = folder.File("e\x1B[31m\xFF.ZRK");
    // The header announces no rows, so this is a valid file without elements and the run succeeds.
    test::WriteBytes(file, "Zarnek_Ver.1.00 50.0 0\r\n");
    // Naming the file twice makes the run a batch, whose objects carry the path.
    const test::CliRun run =
        test::RunCli("calc --json " + test::Quoted(file) + " " + test::Quoted(file));
    EXPECT_EQ(run.status, 0) << run.err;
    // Each unprintable byte is shown as a backslash, x and two hex digits, and JSON then doubles
    // that backslash. The literal's four backslashes are the two that appear in the output.
    const std::string shown = folder.File("e\\\\x1B[31m\\\\xFF.ZRK");
    EXPECT_EQ(FileOf(run.out), shown);
    // The raw bytes may not appear anywhere in the output, the second object included.
    EXPECT_EQ(run.out.find_first_of("\x1B\xFF"), std::string::npos);
}

TEST(CalcBatch, AFullOutputStopsTheBatchAndIsReported) {
    const Folder folder(20);
    test::WriteBytes(folder.File("list"), folder.List());
    for (const char* jobs : {"1", "3"}) {
        // Every write to /dev/full fails for lack of space. That the call returns at all shows the
        // run ends, with several jobs as with one.
        const test::CliRun run =
            test::RunShell(test::Cli() + " calc --jobs " + jobs + " --files-from " +
                           test::Quoted(folder.File("list")) + " >/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("cannot write standard output: No space left on device"),
                  std::string::npos)
            << run.err;
    }
}

TEST(CliProgram, HelpSaysWhatEachCommandDoesWithItsOptions) {
    const test::CliRun run = test::RunCli("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // A leading newline in a text requires it to start a line of the help, so a mention in the
    // middle of a sentence does not count.
    const char* texts[] = {
        "usage: zarnek-cli calc FILE... [--json] [--no-region] [--files-from LIST] [--jobs N]\n",
        "\ncalc: prints the properties of every element and of the composite section",
        "\nfigure: draws the section figure",
        "\nsheet: writes the calculation sheet as a PDF",
        "\nshape: writes a data file holding a rolled steel shape",
        "\n  --jobs N ",
        "\n  --paper SIZE ",
        "\n  --extended ",
        "\n  --rotate ANGLE ",
        "\n  --list [SERIES] ",
        "for f in *.ZRK; do zarnek-cli sheet \"$f\" -o \"${f%.*}.pdf\"; done\n",
    };
    for (const char* text : texts)
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

// calc and shape run without Qt, so that a run costs little more than starting a process.
TEST(CliProgram, LoadsNoQt) {
    // ldd lists the libraries loaded through other libraries too, so an indirect dependency on Qt
    // would also show.
    const test::CliRun run = test::RunShell("ldd " + test::Cli());
    ASSERT_EQ(run.status, 0) << run.err;
    // Finding libstdc++ proves that ldd really listed the program's libraries; without it the
    // absence of libQt would prove nothing.
    EXPECT_NE(run.out.find("libstdc++"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("libQt"), std::string::npos) << run.out;
}

} // namespace
} // namespace zarnek::cli
