// What zarnek-cli does when its outputs cannot be written, and with texts from files that a
// terminal must not take as commands.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnek::cli {

namespace {

using namespace std::string_literals;

const std::string kEarlier = "the earlier output";

constexpr const char* kRectangleCp932 = "\x8E\x6C\x8A\x70\x8C\x60";

std::string DataFile(const std::string& records) {
    return "Zarnek_Ver.1.00 50.0 0\r\n" + records;
}

std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(CliOutputs, FailuresAreReportedAndKeepTheEarlierFile) {
    const test::TempFolder folder;
    const std::string data = folder.File("h.ZRK");
    std::filesystem::copy_file(std::string(EXAMPLES_DIR) + "/h-300x300x10x15.ZRK", data);
    const std::string dataBytes = test::FileBytes(data);
    const std::string png = folder.File("h.png"), pdf = folder.File("h.pdf");
    std::filesystem::create_symlink(data, folder.File("link.ZRK"));
    const std::string in = test::Quoted(data);
    // A file-size limit of one 512-byte block: the shell's own redirection may open the file,
    // every output is larger.
    const std::string limited = "ulimit -f 1; " + test::Cli() + " ";
    struct Case {
        std::string script;
        std::string err;       // a text standard error must hold
        std::string kept = ""; // a file that must still hold the earlier output
    };
    const Case cases[] = {
        {test::Cli() + " calc " + in + " >/dev/full",
         "cannot write standard output: No space left"},
        {limited + "calc " + in + " >" + test::Quoted(folder.File("calc.txt")),
         "cannot write standard output: File too large"},
        {test::Cli() + " figure " + in + " -o /dev/full", "/dev/full: it is not a regular file"},
        {test::Cli() + " sheet " + in + " -o /dev/full", "/dev/full: it is not a regular file"},
        {limited + "figure " + in + " -o " + test::Quoted(png), "h.png: File too large", png},
        {limited + "sheet " + in + " -o " + test::Quoted(pdf), "h.pdf: File too large", pdf},
        {test::Cli() + " figure " + in + " -o " + in, "is the data file itself"},
        {test::Cli() + " sheet " + in + " -o " + test::Quoted(folder.File("link.ZRK")),
         "is the data file itself"},
    };
    for (const Case& c : cases) {
        test::WriteBytes(png, kEarlier);
        test::WriteBytes(pdf, kEarlier);
        const test::CliRun run = test::RunShell(c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.script << "\n" << run.err;
        if (!c.kept.empty()) {
            EXPECT_EQ(test::FileBytes(c.kept), kEarlier) << c.script;
        }
        EXPECT_EQ(test::FileBytes(data), dataBytes) << c.script;
        std::filesystem::remove(folder.File("calc.txt"));
        EXPECT_EQ(EntriesIn(folder.Path()), 4u) << c.script << ": no temporary file is left";
    }
}

TEST(CliOutputs, AClosedPipeIsAFailure) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    ::close(pipe[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string example = std::string(EXAMPLES_DIR) + "/rectangle.ZRK";
    char* argv[] = {const_cast<char*>(ZARNEK_CLI), const_cast<char*>("calc"), example.data(),
                    nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, ZARNEK_CLI, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(CliOutputs, AnOutputNameIsUsedByteForByte) {
    const test::TempFolder folder;
    for (const char* command : {"figure", "sheet"}) {
        const std::string name = folder.File(std::string(command) + "-\xFF\xFE.out");
        // The shell's printf writes the name's bytes, which are not UTF-8.
        const test::CliRun run =
            test::RunShell(test::Cli() + " " + command + " " + test::Example("rectangle.ZRK") +
                           " -o \"$(printf '" + folder.File(command) + "-\\377\\376.out')\"");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(std::filesystem::exists(name)) << command;
        EXPECT_EQ(EntriesIn(folder.Path()), std::string(command) == "figure" ? 1u : 2u);
    }
}

TEST(CliOutputs, ALinkIsWrittenThroughAndSetIdBitsAreDropped) {
    const test::TempFolder folder;
    const std::pair<const char*, const char*> commands[] = {
        {"figure", "rectangle.ZRK"}, {"sheet", "rectangle.ZRK"}, {"shape", "H-100x100x6x8"}};
    for (const auto& [command, input] : commands) {
        const std::string link = folder.File(std::string(command) + "-link");
        const std::string target = folder.File(std::string(command) + "-target");
        const std::string earlier = folder.File(std::string(command) + "-earlier");
        const std::string first = std::string(command) == "shape" ? input : test::Example(input);
        std::filesystem::create_symlink(target, link);
        test::WriteBytes(earlier, kEarlier);
        ::chmod(earlier.c_str(), 06755);
        for (const std::string& output : {link, earlier}) {
            const test::CliRun run =
                test::RunCli(std::string(command) + " " + first + " -o " + test::Quoted(output));
            EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << command;
        EXPECT_GT(std::filesystem::file_size(target), 100u) << command;
        struct stat status {};
        ASSERT_EQ(::stat(earlier.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0755u) << command;
    }
}

TEST(CliTexts, ControlBytesFromFilesAreShownEscaped) {
    const test::TempFolder folder;
    const std::string escape = folder.File("escape.ZRK"), number = folder.File("number.ZRK");
    test::WriteBytes(escape, DataFile(" 1 \x1B[2J\x1B]0;x\x07 0 0 1 2 (null) 0\r\n"));
    // The number cell holds an escape sequence and a NUL, which would cut a C string short.
    test::WriteBytes(number,
                     DataFile(" 1 "s + kRectangleCp932 + " 0 1\x1B[31m\0x 1 2 (null) 0\r\n"s));
    struct Case {
        std::string file;
        std::string err;
    };
    const Case cases[] = {
        {escape, "\"\\x1B[2J\\x1B]0;x\\x07\" is none of"},
        {number, "'1\\x1B[31m\\x00x' は浮動小数点数ではありません\n"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = test::RunCli("calc " + test::Quoted(c.file));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << "no raw escape reaches the terminal";
    }
}

TEST(CliTexts, PathsAndWordsFromTheCommandLineAreShownEscaped) {
    const test::TempFolder folder;
    // A name may hold any byte but "/" and NUL: here an escape sequence and a byte that is not
    // UTF-8.
    const std::string name = "e\x1B[31m\xFF";
    const std::string shown = "e\\x1B[31m\\xFF";
    const std::string number = folder.File(name + "number.ZRK"),
                      shape = folder.File(name + "shape.ZRK"),
                      overflow = folder.File(name + "overflow.ZRK");
    test::WriteBytes(number, DataFile(" 1 "s + kRectangleCp932 + " 0 zero 1 2 (null) 0\r\n"));
    test::WriteBytes(shape, DataFile(" 1 box 0 0 1 2 (null) 0\r\n"));
    test::WriteBytes(overflow, DataFile(" 1 "s + kRectangleCp932 + " 0 0 1 2 (null) 0\r\n 2 " +
                                        kRectangleCp932 + " 0 0 1E200 1E200 (null) 0\r\n"));
    struct Case {
        std::string arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"calc " + test::Quoted(number), 1, shown + "number.ZRK: row 1: \"zero\" is not a number"},
        {"calc " + test::Quoted(shape), 1,
         shown + "shape.ZRK: row 1: the shape \"box\" is none of"},
        {"calc " + test::Quoted(overflow), 1,
         shown + "overflow.ZRK: row 2: the element's values overflow"},
        {"figure " + test::Quoted(overflow) + " -o " + test::Quoted(folder.File("x.png")), 1,
         shown + "overflow.ZRK: row 2: the element's values overflow"},
        {"sheet " + test::Quoted(overflow) + " -o " + test::Quoted(folder.File("x.pdf")), 1,
         shown + "overflow.ZRK: row 2: the element's values overflow"},
        {test::Quoted(name), 2, "unknown command " + shown + "\n"},
        {"calc " + test::Quoted("--" + name), 2, "unknown option --" + shown + "\n"},
        {"figure x.ZRK -o x.png " + test::Quoted(name), 2, "unexpected argument " + shown + "\n"},
        {"sheet x.ZRK -o x.pdf --paper " + test::Quoted(name), 2,
         "unexpected argument --paper " + shown + "\n"},
        {"shape H-100x100x6x8 -o x.ZRK --at " + test::Quoted(name), 2,
         "unexpected argument --at " + shown + "\n"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = test::RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << shown;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.err << "\n" << run.err;
        EXPECT_EQ(run.err.find_first_of("\x1B\xFF"), std::string::npos) << run.err;
    }
}

TEST(CliTexts, FaultsOfTheSectionGiveStatusOne) {
    const test::TempFolder folder;
    const std::string overflow = folder.File("overflow.ZRK"), utf8 = folder.File("utf8.ZRK");
    test::WriteBytes(overflow,
                     DataFile(std::string(" 1 ") + kRectangleCp932 + " 0 0 1 2 (null) 0\r\n 3 " +
                              kRectangleCp932 + " 0 0 1E200 1E200 (null) 0\r\n"));
    test::WriteBytes(utf8, DataFile(" 1 四角形 0 0 1 2 (null) 0\r\n"));
    struct Case {
        std::string arguments;
        std::string out; // a text standard output must hold
        std::string err; // and standard error
    };
    const Case cases[] = {
        {"calc --json " + test::Quoted(overflow), "\"composite\": null",
         "row 3: the element's values overflow"},
        {"calc " + test::Quoted(overflow), "断面積　　　ΣＡ             NAN m2\n",
         "row 3: the element's values overflow"},
        {"calc " + test::Quoted(utf8), "", "the file looks like UTF-8 text"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = test::RunCli(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments << "\n" << run.err;
    }
}

} // namespace
} // namespace zarnek::cli
