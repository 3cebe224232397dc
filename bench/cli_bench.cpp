// zarnek-cli calc as a user runs it: a folder of 10,000 data files computed in one run, against
// reading the same files with cat, and a single calc against a bare process. Each iteration
// runs both programs of a pair, so that the ratio compares runs on an equally busy machine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10'000;

// The shape names in CP932, as data files hold them.
constexpr const char* kRectangle = "\x8E\x6C\x8A\x70\x8C\x60";
constexpr const char* kTriangle = "\x8E\x4F\x8A\x70\x8C\x60";
constexpr const char* kCircle = "\x89\x7E\x81\x40\x8C\x60";

// Rows of rectangles, triangles and sectors in turn, every seventh deducted; `file` varies the
// numbers from file to file.
std::string DataFile(int rows, int file) {
    std::string text = "Zarnek_Ver.1.00   50.0  1\r\n";
    for (int row = 0; row < rows; ++row) {
        const std::string x = std::to_string(row + file % 100), y = std::to_string(row % 5);
        const std::string flag = row % 7 == 6 ? "-1" : " 0";
        std::string line = std::to_string(row + 1) + " ";
        if (row % 3 == 0)
            line += std::string(kRectangle) + " " + x + " " + y + " 10 " + std::to_string(20 + row);
        else if (row % 3 == 1)
            line += std::string(kTriangle) + " " + x + " " + y + " -5 " + std::to_string(8 + row);
        else
            line += std::string(kCircle) + " " + x + " " + y + " 30 " +
                    std::to_string(90 + row * 7 % 270);
        text += line + (row % 3 == 2 ? " 2.5 " : " (null) ") + flag + "\r\n";
    }
    return text;
}

// H-300x300x10x15 without its fillets and a 300 × 12 plate on its top flange, in millimetres.
std::string CoverPlatedH() {
    const char* rows[] = {"0 0 300 15", "145 15 10 270", "0 285 300 15", "0 300 300 12"};
    std::string text = "Zarnek_Ver.1.00   50.0  1\r\n";
    int number = 0;
    for (const char* row : rows)
        text += std::to_string(++number) + " " + kRectangle + " " + row + " (null)  0\r\n";
    return text;
}

// A folder of kFiles data files of `rows` rows each, with the list of their paths; made once a
// run and removed when the program ends. Rows 0: files of 1 to 50 rows in turn.
struct Folder {
    fs::path path;
    std::string list;
    std::vector<std::string> files;
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const Folder& FilesOf(int rows) {
    static std::map<int, Folder> folders;
    Folder& folder = folders[rows];
    if (!folder.files.empty())
        return folder;
    std::string name = (fs::temp_directory_path() / "zarnek-bench-XXXXXX").string();
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a folder for the files");
    folder.path = name;
    std::ofstream list(folder.path / "list");
    for (int i = 0; i < kFiles; ++i) {
        folder.files.push_back((folder.path / ("section-" + std::to_string(i) + ".ZRK")).string());
        std::ofstream(folder.files.back(), std::ios::binary)
            << DataFile(rows > 0 ? rows : 1 + i % 50, i);
        list << folder.files.back() << "\n";
    }
    folder.list = (folder.path / "list").string();
    return folder;
}

struct Cost {
    double seconds = 0;    // wall time
    double cpuSeconds = 0; // user and system time of the child
};

double CpuSecondsOfChildren() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs a program with its output thrown away and gives what it cost.
Cost Run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const double cpuBefore = CpuSecondsOfChildren();
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return {elapsed.count(), CpuSecondsOfChildren() - cpuBefore};
}

// Each iteration runs `measured` and then `reference`, so that their ratio comes from the same
// moment of the machine's load; the iteration's time is the measured program's.
std::pair<Cost, Cost> RunBoth(benchmark::State& state, const std::vector<std::string>& measured,
                              const std::vector<std::string>& reference) {
    Cost total, totalReference;
    for (auto _ : state) {
        const Cost m = Run(measured), r = Run(reference);
        state.SetIterationTime(m.seconds);
        total.seconds += m.seconds;
        total.cpuSeconds += m.cpuSeconds;
        totalReference.seconds += r.seconds;
        totalReference.cpuSeconds += r.cpuSeconds;
    }
    return {total, totalReference};
}

// calc of the sums (without the region's finite elements) over kFiles files of range(0) rows, on
// one thread or range(1) threads (0: the default, one a processor), against cat reading the same
// files.
void BM_CalcFolder(benchmark::State& state) {
    const Folder& folder = FilesOf(static_cast<int>(state.range(0)));
    std::vector<std::string> cat = {"cat", "--"};
    cat.insert(cat.end(), folder.files.begin(), folder.files.end());
    std::vector<std::string> calc = {ZARNEK_CLI,    "calc",         "--json",
                                     "--no-region", "--files-from", folder.list};
    if (state.range(1) > 0)
        calc.insert(calc.end(), {"--jobs", std::to_string(state.range(1))});
    const auto [calcCost, catCost] = RunBoth(state, calc, cat);
    const double runs = static_cast<double>(state.iterations());
    state.counters["files/s"] = kFiles * runs / calcCost.seconds;
    state.counters["files/s cpu"] = kFiles * runs / calcCost.cpuSeconds;
    state.counters["cat files/s"] = kFiles * runs / catCost.seconds;
    state.counters["x cat"] = calcCost.seconds / catCost.seconds;
    state.counters["x cat cpu"] = calcCost.cpuSeconds / catCost.cpuSeconds;
}
BENCHMARK(BM_CalcFolder)
    ->ArgNames({"rows", "jobs"})
    ->ArgsProduct({{1, 11, 50}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One calc of one file of 11 rows against a bare process that does nothing.
void BM_SingleCalc(benchmark::State& state) {
    const std::vector<std::string> calc = {ZARNEK_CLI, "calc", "--no-region",
                                           FilesOf(11).files.front()};
    const std::vector<std::string> bare = {"true"};
    const auto [calcCost, bareCost] = RunBoth(state, calc, bare);
    state.counters["x bare"] = calcCost.seconds / bareCost.seconds;
    state.counters["x bare cpu"] = calcCost.cpuSeconds / bareCost.cpuSeconds;
}
BENCHMARK(BM_SingleCalc)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

// calc with the torsion by finite elements, on one thread, over the first 2,000 files of 1 to 50
// rows against as many runs of a bare process.
void BM_CalcFolderWithTorsion(benchmark::State& state) {
    constexpr int kCount = 2000;
    const Folder& folder = FilesOf(0);
    const fs::path list = folder.path / "list-torsion";
    if (!fs::exists(list)) {
        std::ofstream out(list);
        for (int i = 0; i < kCount; ++i)
            out << folder.files[static_cast<std::size_t>(i)] << "\n";
    }
    const std::vector<std::string> calc = {ZARNEK_CLI,    "calc",   "--json", "--files-from",
                                           list.string(), "--jobs", "1"};
    Cost total, bare;
    for (auto _ : state) {
        const Cost c = Run(calc);
        state.SetIterationTime(c.seconds);
        total.seconds += c.seconds, total.cpuSeconds += c.cpuSeconds;
        for (int i = 0; i < kCount; ++i) {
            const Cost b = Run({"true"});
            bare.seconds += b.seconds, bare.cpuSeconds += b.cpuSeconds;
        }
    }
    state.counters["files/s"] = kCount * static_cast<double>(state.iterations()) / total.seconds;
    state.counters["x bare"] = total.seconds / bare.seconds;
    state.counters["x bare cpu"] = total.cpuSeconds / bare.cpuSeconds;
}
BENCHMARK(BM_CalcFolderWithTorsion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One calc with torsion of H-300 with a cover plate against a bare process.
void BM_SingleCalcWithTorsion(benchmark::State& state) {
    static const std::string file = [] {
        const std::string path = FilesOf(11).path / "cover-plated-h.ZRK";
        std::ofstream(path, std::ios::binary) << CoverPlatedH();
        return path;
    }();
    const auto [calcCost, bareCost] =
        RunBoth(state, {ZARNEK_CLI, "calc", "--json", file}, {"true"});
    state.counters["x bare"] = calcCost.seconds / bareCost.seconds;
    state.counters["x bare cpu"] = calcCost.cpuSeconds / bareCost.cpuSeconds;
}
BENCHMARK(BM_SingleCalcWithTorsion)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
