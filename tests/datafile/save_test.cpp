/*
 * Checks that a save either replaces its target whole or leaves it as it was, and that failed
 * writes and reads give the right status and message. The tests work in a TempFolder of their own,
 * mostly plant a target there, call SaveDataFile, ReplaceFileContents or ReadDataFile, and then
 * look at the status and the bytes on disk. Counting the folder's entries afterwards reveals a
 * temporary file left behind. A write that breaks off part-way is run in a forked child, because
 * the file size limit that causes it would otherwise stay in force for the tests that follow.
 */
#include "datafile/data_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zarnek::datafile {

namespace {

namespace fs = std::filesystem;

const std::string kEarlierFile = "the earlier file\r\n";

// Only the shape and x of row 0 are filled in. That is enough for a successful save, so when this
// table fails to save, the target is the cause and not the table.
core::SectionTable OneRectangle() {
    core::SectionTable table;
    core::SetInputText(table, core::ColShape, 0, core::kRectangle);
    core::SetInputText(table, core::ColX, 0, "0");
    return table;
}

// Counts direct entries only: a folder counts as one whatever it holds, and a link counts as
// itself. The `{}` is the end iterator.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(SaveDataFile, WritesTheFileAndReplacesAnEarlierOne) {
    const test::TempFolder folder;
    const std::string path = folder.File("section.ZRK");
    test::WriteBytes(path, kEarlierFile);
    ::chmod(path.c_str(), 0640);

    ASSERT_EQ(SaveDataFile(path, OneRectangle(), 50), FileStatus::Ok);
    EXPECT_EQ(test::FileBytes(path), FormatDataFile(OneRectangle(), 50));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits. 0640 is neither the 0600 that mkstemp gives nor the 0644
    // usual under umask 022, so a new file put in place without copying the mode would show here.
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file is left";
}

TEST(SaveDataFile, WritesThroughALinkToTheFileItNames) {
    const test::TempFolder folder;
    const std::string file = folder.File("section.ZRK");
    const std::string link = folder.File("link.ZRK");
    test::WriteBytes(file, kEarlierFile);
    fs::create_symlink(file, link);

    ASSERT_EQ(SaveDataFile(link, OneRectangle(), 50), FileStatus::Ok);
    // is_symlink looks at the link itself, so this fails if a new file was renamed over the link
    // instead of over the file it names.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::FileBytes(file), FormatDataFile(OneRectangle(), 50));
}

TEST(ReplaceFileContents, ALinkWhoseTargetIsMissingMakesTheTarget) {
    const test::TempFolder folder;
    fs::create_directory(folder.File("sub"));
    fs::create_symlink(folder.File("absolute.png"), folder.File("to-absolute"));
    // A relative target counts from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink("sub/relative.png", folder.File("to-relative"));
    fs::create_symlink("../chained.png", folder.File("sub/to-chained"));
    // Two steps: to-link leads to sub/to-chained, whose "../chained.png" counts from sub and so
    // ends at chained.png beside to-link. Resolving the second step from to-link's own folder
    // would land one level too high, outside the test folder.
    fs::create_symlink("sub/to-chained", folder.File("to-link"));
    const std::pair<const char*, const char*> cases[] = {
        {"to-absolute", "absolute.png"},
        {"to-relative", "sub/relative.png"},
        {"to-link", "chained.png"},
    };
    for (const auto& [link, target] : cases) {
        ASSERT_EQ(ReplaceFileContents(folder.File(link), "bytes").status, FileStatus::Ok) << link;
        EXPECT_TRUE(fs::is_symlink(folder.File(link))) << link << " stays a link";
        EXPECT_EQ(test::FileBytes(folder.File(target)), "bytes") << link;
    }
    // A link to itself never resolves, so the call must give up with the system's ELOOP message
    // instead of following it for ever.
    fs::create_symlink("loop", folder.File("loop"));
    const WriteResult loop = ReplaceFileContents(folder.File("loop"), "bytes");
    EXPECT_EQ(loop.status, FileStatus::CannotOpen);
    EXPECT_EQ(loop.reason, std::strerror(ELOOP));
    // The links counted are to-absolute, to-relative, to-link and loop; the two targets are
    // absolute.png and chained.png. relative.png and to-chained lie inside sub and are not
    // counted.
    EXPECT_EQ(EntriesIn(folder.Path()), 7u) << "four links, sub and two targets: no temporary file";
}

TEST(ReplaceFileContents, SetIdBitsAreNotTakenOver) {
    const test::TempFolder folder;
    const std::string path = folder.File("figure.png");
    for (const mode_t earlier : {04755, 02750, 06711}) {
        test::WriteBytes(path, kEarlierFile);
        // The mode is set after the bytes are written, since writing to a file can clear its
        // set-ID bits.
        ASSERT_EQ(::chmod(path.c_str(), earlier), 0);
        ASSERT_EQ(ReplaceFileContents(path, "bytes").status, FileStatus::Ok);
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // The wider mask 07777 keeps the set-ID bits visible, so 04755 must come back as 0755,
        // 02750 as 0750 and 06711 as 0711.
        EXPECT_EQ(status.st_mode & 07777, earlier & 0777) << std::oct << earlier;
    }
}

TEST(SaveDataFile, TargetsThatCannotBeOpenedLeaveEverythingAsItWas) {
    const test::TempFolder folder;
    const std::string earlier = folder.File("earlier.ZRK");
    test::WriteBytes(earlier, kEarlierFile);
    fs::create_directory(folder.File("folder.ZRK"));
    const std::string targets[] = {
        folder.File("folder.ZRK"),              // a folder of that name
        folder.File("earlier.ZRK/section.ZRK"), // a path under a regular file
        folder.File("missing/section.ZRK"),     // a folder that does not exist
        "/dev/null",                            // a device is never replaced
    };
    for (const std::string& target : targets) {
        EXPECT_EQ(SaveDataFile(target, OneRectangle(), 50), FileStatus::CannotOpen) << target;
        EXPECT_EQ(test::FileBytes(earlier), kEarlierFile);
        // The two entries are earlier.ZRK and folder.ZRK.
        EXPECT_EQ(EntriesIn(folder.Path()), 2u) << target;
    }
    // Matters most when the tests run as the superuser, who could rename a regular file over the
    // device.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(SaveDataFile, ProtectedTargetsCannotBeOpened) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    const test::TempFolder folder;
    const std::string readOnlyFile = folder.File("read-only.ZRK");
    test::WriteBytes(readOnlyFile, kEarlierFile);
    ::chmod(readOnlyFile.c_str(), 0444);
    const fs::path readOnlyFolder = folder.Path() / "read-only";
    fs::create_directory(readOnlyFolder);
    ::chmod(readOnlyFolder.c_str(), 0555);

    // Renaming over a file needs write permission on the folder only, which is granted here. The
    // save must therefore heed the mode of the file itself.
    EXPECT_EQ(SaveDataFile(readOnlyFile, OneRectangle(), 50), FileStatus::CannotOpen);
    EXPECT_EQ(test::FileBytes(readOnlyFile), kEarlierFile);
    EXPECT_EQ(SaveDataFile((readOnlyFolder / "new.ZRK").string(), OneRectangle(), 50),
              FileStatus::CannotOpen);
    ::chmod(readOnlyFolder.c_str(), 0755);
}

// Runs a save in a child process whose file size limit is a few bytes, so that writing fails
// part-way as on a full disk.
FileStatus SaveWithFileSizeLimit(const std::string& path, const core::SectionTable& table) {
    const pid_t child = ::fork();
    // The child leaves through _exit with the status as its exit code. It must not return into the
    // test, where the TempFolder destructor would delete the folder the parent still checks. An
    // exit code carries eight bits, so the FileStatus values have to fit in 0 to 255.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails with EFBIG
        const rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(static_cast<int>(SaveDataFile(path, table, 50)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as Ok, which makes a caller that expects an error fail.
    return WIFEXITED(status) ? static_cast<FileStatus>(WEXITSTATUS(status)) : FileStatus::Ok;
}

TEST(SaveDataFile, FailedWriteKeepsTheEarlierFileByteForByte) {
    const test::TempFolder folder;
    const std::string path = folder.File("section.ZRK");
    test::WriteBytes(path, kEarlierFile);

    EXPECT_EQ(SaveWithFileSizeLimit(path, OneRectangle()), FileStatus::WriteError);
    EXPECT_EQ(test::FileBytes(path), kEarlierFile);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "the temporary file is removed";
}

TEST(ReplaceFileContents, FailuresGiveTheSystemsReasonAndKeepTheTarget) {
    const test::TempFolder folder;
    const std::string pipe = folder.File("pipe");
    // Opening a pipe for writing waits for a reader, and there is none, so a plain blocking open
    // would hang this test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileStatus status;
        std::string reason;
    };
    // The first three reasons are fixed texts about the kind of target; the last is the system's
    // message for ENOENT.
    const Case cases[] = {
        {"/dev/full", FileStatus::CannotOpen, "it is not a regular file"},
        {pipe, FileStatus::CannotOpen, "it is not a regular file"},
        {folder.Path().string(), FileStatus::CannotOpen, "it is a folder"},
        {folder.File("no/such/file"), FileStatus::CannotOpen, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const WriteResult result = ReplaceFileContents(c.path, "bytes");
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.reason, c.reason) << c.path;
    }
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file is left";
}

TEST(SaveDataFile, TextWithoutCp932FormIsAWriteErrorThatTouchesNothing) {
    const test::TempFolder folder;
    const std::string path = folder.File("section.ZRK");
    test::WriteBytes(path, kEarlierFile);
    core::SectionTable table;
    // A four-byte UTF-8 sequence is a character beyond U+FFFF, and CP932 has none of those. The
    // conversion has to fail before the target is opened for replacement.
    core::SetInputText(table, core::ColShape, 0, "\xF0\x9F\x99\x82");

    EXPECT_EQ(SaveDataFile(path, table, 50), FileStatus::WriteError);
    EXPECT_EQ(test::FileBytes(path), kEarlierFile);
}

TEST(ReadDataFile, FilesThatCannotBeOpenedOrReadNameThePath) {
    const test::TempFolder folder;
    const std::string big = folder.File("big.ZRK");
    // The first line has the form of a header; 2 << 20 = 2,097,152 spaces then bring the file
    // above 2 MiB.
    test::WriteBytes(big, "Zarnek_Ver.1.00 50.0 0\r\n" + std::string(2 << 20, ' '));
    const std::string broken = folder.File("broken.ZRK");
    test::WriteBytes(broken, "Zarnek_Ver.1.00 fifty 0\r\n");
    // Opening a pipe for reading would wait for a writer for ever; a device may never end.
    const std::string pipe = folder.File("pipe.ZRK");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileStatus status;
    };
    // Unlike in saving, where a pipe or device is CannotOpen, reading reports them as ReadError;
    // only the missing file and the folder are CannotOpen.
    const Case cases[] = {
        {folder.File("missing.ZRK"), FileStatus::CannotOpen},
        {folder.Path().string(), FileStatus::CannotOpen},
        {big, FileStatus::ReadError},
        {broken, FileStatus::ReadError},
        {pipe, FileStatus::ReadError},
        {"/dev/zero", FileStatus::ReadError},
    };
    for (const Case& c : cases) {
        const ReadResult result = ReadDataFile(c.path);
        EXPECT_EQ(result.status, c.status) << c.path;
        // rfind with position 0 tries the start of the text only, so this is a prefix test.
        EXPECT_EQ(result.problem.rfind(c.path + ": ", 0), 0u) << result.problem;
    }
}

} // namespace
} // namespace zarnek::datafile
