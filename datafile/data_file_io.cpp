#include "data_file.h"
#include "zarnek_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnek::datafile {

namespace {

// Far beyond any file the program writes (50 rows of 127-byte tokens are about 50 KiB); it keeps
// a device or a huge file from being read into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::string ErrnoText() {
    return std::strerror(errno);
}

// The file descriptor of one operation, closed on every path.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, reporting whether the last buffered writes reached the file.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

enum class ReadOutcome { Ok, Failed, TooLarge };

ReadOutcome ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadOutcome::Failed;
        if (n == 0)
            return ReadOutcome::Ok;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxFileBytes)
            return ReadOutcome::TooLarge;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The name a path stands for once every symbolic link at its end is followed, also a link whose
// target does not exist yet: a write through such a link creates the file it names.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path, std::string& reason) {
    constexpr int kMaxLinks = 40; // as the kernel follows them
    for (int links = 0; links <= kMaxLinks; ++links) {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(path, error);
        if (!std::filesystem::is_symlink(status))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            reason = error.message();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    reason = std::strerror(ELOOP);
    return std::nullopt;
}

// The file a write replaces, with the permissions the new file takes over. An existing target
// must be a regular file that may be opened for writing: a write replaces no folder, no device and
// no file the user protected. A link is followed, so that the file it names is replaced or made.
// A set-user-ID or set-group-ID bit is not taken over: the new file is no program to run with
// another's rights.
std::optional<std::filesystem::path> WriteTarget(const std::string& path, mode_t& mode,
                                                 std::string& reason) {
    const auto target = FollowLinks(path, reason);
    if (!target)
        return std::nullopt;
    struct stat status {};
    if (::stat(target->c_str(), &status) != 0) {
        reason = ErrnoText();
        mode = NewFileMode();
        return errno == ENOENT ? target : std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return std::nullopt;
    }
    if (FileDescriptor probe(::open(target->c_str(), O_WRONLY | O_CLOEXEC)); probe.get() < 0) {
        reason = ErrnoText();
        return std::nullopt;
    }
    mode = status.st_mode & 07777 & ~(S_ISUID | S_ISGID);
    return target;
}

// Writes the bytes into a new temporary file beside the target and renames it over the target.
WriteResult ReplaceFile(const std::filesystem::path& target, mode_t mode, std::string_view bytes) {
    const auto folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary = (folder / ".zarnek-XXXXXX").string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return {FileStatus::CannotOpen, ErrnoText()};
    const bool written = ::fchmod(file.get(), mode) == 0 && WriteAll(file.get(), bytes) &&
                         ::fsync(file.get()) == 0 && file.Close() &&
                         std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        WriteResult failure{FileStatus::WriteError, ErrnoText()};
        ::unlink(temporary.c_str());
        return failure;
    }
    return {};
}

ReadResult Failure(FileStatus status, std::string problem,
                   ReadFailure failure = ReadFailure::None) {
    ReadResult result;
    result.status = status;
    result.problem = std::move(problem);
    result.failure = failure;
    return result;
}

ReadResult NotARegularFile(const std::string& path, const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return Failure(FileStatus::CannotOpen, path + ": is a folder, not a data file");
    return Failure(FileStatus::ReadError, path + ": is not a regular file",
                   ReadFailure::NotRegularFile);
}

} // namespace

ReadResult ReadDataFile(const std::string& path) {
    // A pipe or a device would block the open or the read, or never end.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return NotARegularFile(path, status);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return Failure(FileStatus::CannotOpen, path + ": cannot open the file: " + ErrnoText());
    // Whatever took the name's place since it was looked at is refused as well.
    if (::fstat(file.get(), &status) != 0)
        return Failure(FileStatus::ReadError, path + ": cannot read the file: " + ErrnoText(),
                       ReadFailure::CannotRead);
    if (!S_ISREG(status.st_mode))
        return NotARegularFile(path, status);

    std::string bytes;
    switch (ReadAll(file.get(), bytes)) {
    case ReadOutcome::Failed:
        return Failure(FileStatus::ReadError, path + ": cannot read the file: " + ErrnoText(),
                       ReadFailure::CannotRead);
    case ReadOutcome::TooLarge:
        return Failure(FileStatus::ReadError, path + ": the file is larger than 1 MiB",
                       ReadFailure::TooLarge);
    case ReadOutcome::Ok:
        break;
    }
    ReadResult result = IsZarnekContent(bytes) ? ParseZarnekFile(bytes) : ParseDataFile(bytes);
    if (result.status != FileStatus::Ok)
        result.problem = path + ": " + result.problem;
    return result;
}

WriteResult ReplaceFileContents(const std::string& path, std::string_view bytes) {
    mode_t mode = 0;
    std::string reason;
    const auto target = WriteTarget(path, mode, reason);
    if (!target)
        return {FileStatus::CannotOpen, reason};
    return ReplaceFile(*target, mode, bytes);
}

FileStatus SaveDataFile(const std::string& path, const core::SectionTable& table, double scale) {
    const auto bytes = FormatDataFile(table, scale);
    if (!bytes)
        return FileStatus::WriteError;
    return ReplaceFileContents(path, *bytes).status;
}

} // namespace zarnek::datafile
