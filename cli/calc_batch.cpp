// zarnek-cli calc over many files: their names from the command line and from lists, computed on
// several threads and written in the order given.

#include "calc.h"

#include "datafile/data_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarnek::cli {

namespace {

struct CalcOptions {
    std::vector<std::string> paths;
    bool fromList = false; // some paths came from --files-from
    bool json = false;
    bool region = true;
    unsigned jobs = 0; // 0: one a processor
};

// More threads than this gain nothing on any machine and only cost memory.
constexpr unsigned kMaxJobs = 256;

// The processors this program may run on.
unsigned Processors() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::optional<unsigned> PositiveCount(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > kMaxJobs)
        return std::nullopt;
    return value;
}

// Why a named list cannot be read: a pipe or a device would block or never end, as for the
// data files; standard input is read whatever it is.
std::string Unreadable(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::strerror(errno);
    if (S_ISDIR(status.st_mode))
        return "it is a folder";
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file";
    return "";
}

// Appends the lines of a list of paths, "-" being standard input; empty lines name no file, and
// a line may end in CR LF.
bool ReadList(const std::string& list, std::vector<std::string>& paths, std::ostream& err) {
    const bool standardInput = list == "-";
    const int fd =
        standardInput ? STDIN_FILENO : ::open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::string reason = fd < 0 ? std::strerror(errno) : standardInput ? "" : Unreadable(fd);
    std::string bytes;
    char buffer[65536];
    while (reason.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
            reason = std::strerror(errno);
    }
    if (fd >= 0 && !standardInput)
        ::close(fd);
    if (!reason.empty()) {
        err << "zarnek-cli calc: cannot read the list " << datafile::PrintableText(list) << ": "
            << reason << "\n";
        return false;
    }
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::size_t last = end;
        if (last > start && bytes[last - 1] == '\r')
            --last;
        if (last > start)
            paths.push_back(bytes.substr(start, last - start));
        start = end + 1;
    }
    return true;
}

enum class Parsed { Ok, Usage, ListUnreadable };

Parsed ParseOptions(const Arguments& arguments, CalcOptions& options, std::ostream& err) {
    bool onlyFiles = false; // after "--"
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (onlyFiles || argument == "-" || !argument.starts_with('-')) {
            options.paths.push_back(argument);
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--no-region") {
            options.region = false;
        } else if (argument == "--files-from" && hasValue) {
            options.fromList = true;
            if (!ReadList(arguments[++i], options.paths, err))
                return Parsed::ListUnreadable;
        } else if (argument == "--files-from") {
            err << "zarnek-cli calc: --files-from needs a list of files\n";
            return Parsed::Usage;
        } else if (argument == "--jobs") {
            const auto jobs = hasValue ? PositiveCount(arguments[++i]) : std::nullopt;
            if (!jobs) {
                err << "zarnek-cli calc: --jobs needs a whole number from 1 to " << kMaxJobs
                    << (hasValue ? ", not " + datafile::PrintableText(arguments[i]) : "") << "\n";
                return Parsed::Usage;
            }
            options.jobs = *jobs;
        } else {
            err << "zarnek-cli calc: unknown option " << datafile::PrintableText(argument) << "\n";
            return Parsed::Usage;
        }
    }
    if (options.paths.empty() && !options.fromList) {
        err << "zarnek-cli calc: no data file given\n";
        return Parsed::Usage;
    }
    return Parsed::Ok;
}

// A file that failed, or an exception that left one, tells why and fails; the batch goes on.
CalcResult CalcOneOf(const std::string& path, CalcFormat format) {
    try {
        return CalcFile(path, format);
    } catch (const std::exception& error) {
        return {"",
                "zarnek-cli calc: " + datafile::PrintableText(path) + ": " + error.what() + "\n",
                kExitFileError};
    }
}

// Writes a file's results. False when standard output can take no more: the batch stops there,
// and the failed output is reported once the program ends.
bool Write(const CalcResult& result, std::ostream& out, std::ostream& err, ExitStatus& status) {
    out << result.out;
    err << result.err;
    if (result.status != kExitOk)
        status = kExitFileError;
    return out.good();
}

ExitStatus CalcInTurn(const std::vector<std::string>& paths, CalcFormat format, std::ostream& out,
                      std::ostream& err) {
    ExitStatus status = kExitOk;
    for (const std::string& path : paths)
        if (!Write(CalcOneOf(path, format), out, err, status))
            break;
    return status;
}

// Files computed on `jobs` threads; each file's results are written as soon as it and every file
// before it are done. Threads run at most a window of files ahead of the writing, so that a slow
// file holds no more than the window's results in memory.
class ParallelCalc {
  public:
    ParallelCalc(const std::vector<std::string>& paths, CalcFormat format, unsigned jobs)
        : paths_(paths), format_(format), results_(paths.size()), window_(64 * jobs) {
        for (unsigned job = 0; job < jobs; ++job) {
            try {
                threads_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                if (threads_.empty())
                    throw;
                break; // the system allows no more threads: the ones started do the work
            }
        }
    }
    ParallelCalc(const ParallelCalc&) = delete;
    ParallelCalc& operator=(const ParallelCalc&) = delete;
    ~ParallelCalc() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        room_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    ExitStatus WriteInOrder(std::ostream& out, std::ostream& err) {
        ExitStatus status = kExitOk;
        for (std::size_t i = 0; i < paths_.size(); ++i)
            if (!Write(Take(i), out, err, status))
                break;
        return status;
    }

  private:
    void Work() {
        while (const std::optional<std::size_t> i = NextFile()) {
            CalcResult result = CalcOneOf(paths_[*i], format_);
            {
                const std::lock_guard lock(mutex_);
                results_[*i] = std::move(result);
            }
            done_.notify_all();
        }
    }

    std::optional<std::size_t> NextFile() {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] {
            return stopped_ || next_ == paths_.size() || next_ < taken_ + window_;
        });
        if (stopped_ || next_ == paths_.size())
            return std::nullopt;
        return next_++;
    }

    CalcResult Take(std::size_t i) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return results_[i].has_value(); });
        CalcResult result = std::move(*results_[i]);
        results_[i].reset();
        taken_ = i + 1;
        lock.unlock();
        room_.notify_all();
        return result;
    }

    const std::vector<std::string>& paths_;
    const CalcFormat format_;
    std::vector<std::optional<CalcResult>> results_;
    const std::size_t window_;
    std::mutex mutex_;
    std::condition_variable done_, room_;
    std::size_t next_ = 0, taken_ = 0;
    bool stopped_ = false;
    std::vector<std::thread> threads_;
};

} // namespace

ExitStatus RunCalc(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    CalcOptions options;
    switch (ParseOptions(arguments, options, err)) {
    case Parsed::Usage:
        return kExitUsage;
    case Parsed::ListUnreadable:
        return kExitFileError;
    case Parsed::Ok:
        break;
    }
    const std::vector<std::string>& paths = options.paths;
    const CalcFormat format{options.json, options.fromList || paths.size() > 1, options.region};
    const auto jobs = static_cast<unsigned>(
        std::min<std::size_t>(options.jobs ? options.jobs : Processors(), paths.size()));
    if (jobs <= 1)
        return CalcInTurn(paths, format, out, err);
    return ParallelCalc(paths, format, jobs).WriteInOrder(out, err);
}

} // namespace zarnek::cli
