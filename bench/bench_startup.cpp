// Start-up cost of the program against a bare Qt Quick window (an
// ApplicationWindow with a Label): process start to the first frame of
// "/splash" (first start) and of "/home" (second start, terms agreed), the
// peak resident memory of each run, whether a web engine library was mapped
// at each frame, and the time from a tap on the user agreement to the first
// frame of the web view page, per scene-graph backend. Each run is a fresh
// process with fresh HOME/XDG folders; its frames are seen by the preloaded
// frame probe (frame_probe.cpp). The table of goals at the end compares the
// medians of this one run.
//
//   bench_startup [--reps N] [--backends software,opengl] [--timeout S]
//
// "software" runs offscreen with the software scene graph; "opengl" runs on the
// X display of DISPLAY (Xvfb: Mesa's llvmpipe) with the default backend.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

struct Options
{
    int reps = 5;
    std::vector<std::string> backends;
    int timeoutSeconds = 30;
};

struct RunResult
{
    std::map<std::string, double> frameMs; // label -> ms since spawn
    std::map<std::string, bool> webEngine; // label -> a web engine library was mapped
    std::map<std::string, double> peakAtMb; // label -> peak resident memory when that frame was shown
    std::optional<double> peakMb;           // the whole run's
    bool ok = false;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// Processes that a run started and left behind (the speech server that the
// system speech check spawns lingers for seconds): found by the sandbox's HOME
// in their environment, ended so they do not load the next runs.
void endLeftovers(const fs::path &root)
{
    const std::string home = "HOME=" + root.string();
    auto leftovers = [&] {
        std::vector<pid_t> found;
        std::error_code error;
        for (const fs::directory_entry &entry : fs::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::ifstream in(entry.path() / "environ", std::ios::binary);
            for (std::string variable; std::getline(in, variable, '\0');) {
                if (variable == home) {
                    found.push_back(pid_t(std::stol(name)));
                    break;
                }
            }
        }
        return found;
    };
    for (pid_t pid : leftovers())
        kill(pid, SIGTERM);
    for (int waited = 0; waited < 100 && !leftovers().empty(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (pid_t pid : leftovers())
        kill(pid, SIGKILL);
}

// One fresh home for a first and a second start.
class Sandbox
{
public:
    Sandbox()
    {
        std::string pattern = (fs::temp_directory_path() / "queyan-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_root = pattern;
        for (const char *sub : {"config", "data", "cache", "run"})
            fs::create_directories(m_root / sub);
        chmod((m_root / "run").c_str(), 0700);
    }
    ~Sandbox()
    {
        std::error_code ignored;
        if (m_root.empty())
            return;
        endLeftovers(m_root);
        fs::remove_all(m_root, ignored);
    }
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    bool valid() const { return !m_root.empty(); }
    const fs::path &root() const { return m_root; }

private:
    fs::path m_root;
};

bool inheritable(const std::string &entry)
{
    static const char *dropped[] = {"HOME=", "XDG_", "QT_QPA_PLATFORM=", "QT_QUICK_BACKEND=", "LD_PRELOAD=",
                                    "QUEYAN_", "QSG_"};
    return std::none_of(std::begin(dropped), std::end(dropped),
                        [&](const char *prefix) { return entry.rfind(prefix, 0) == 0; });
}

std::vector<std::string> childEnvironment(const Sandbox &box, const std::string &backend,
                                          const std::vector<std::string> &extra)
{
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry)
        if (inheritable(*entry))
            env.emplace_back(*entry);
    const fs::path &root = box.root();
    env.push_back("HOME=" + root.string());
    env.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    env.push_back("XDG_DATA_HOME=" + (root / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (root / "cache").string());
    env.push_back("XDG_RUNTIME_DIR=" + (root / "run").string());
    if (backend == "software") {
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("QT_QUICK_BACKEND=software");
    } else {
        env.push_back("QT_QPA_PLATFORM=xcb");
    }
    // Whatever the program asks of its servers fails at once instead of
    // reaching out of the machine.
    env.push_back("QUEYAN_API_BASE_URL=http://127.0.0.1:9");
    env.push_back("QUEYAN_UPDATE_BASE_URL=http://127.0.0.1:9");
    env.push_back("QUEYAN_AGREEMENT_BASE_URL=http://127.0.0.1:9");
    env.push_back("QUEYAN_REACHABILITY_HOST=localhost");
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

constexpr std::string_view webEnginePrefix = "webengine@";
constexpr std::string_view peakPrefix = "peak@";

// "<label> <ns>", "webengine@<label> <0|1>" and "peak@<label> <kB>" lines; the
// first of a label counts.
void readFrameLog(const fs::path &file, long long start, RunResult &result)
{
    std::ifstream in(file);
    std::string label;
    long long value = 0;
    while (in >> label >> value) {
        if (label.rfind(webEnginePrefix, 0) == 0)
            result.webEngine.emplace(label.substr(webEnginePrefix.size()), value != 0);
        else if (label.rfind(peakPrefix, 0) == 0)
            result.peakAtMb.emplace(label.substr(peakPrefix.size()), double(value) / 1024.0);
        else
            result.frameMs.emplace(label, double(value - start) / 1e6);
    }
}

// Runs `program` to its end (or kills it after the time-out) and gives the
// frames it logged and its peak resident memory.
RunResult runChild(const std::string &program, const Sandbox &box, const std::string &backend,
                   const std::string &exitAfter, int timeoutSeconds, const char *probe,
                   std::vector<std::string> extra = {})
{
    RunResult result;
    const fs::path frameLog = box.root() / "frames.log";
    std::error_code ignored;
    fs::remove(frameLog, ignored);
    if (probe) {
        extra.push_back(std::string("LD_PRELOAD=") + probe);
        extra.push_back("QUEYAN_BENCH_FRAME_LOG=" + frameLog.string());
        extra.push_back("QUEYAN_BENCH_EXIT_AFTER=" + exitAfter);
    }
    std::vector<std::string> env = childEnvironment(box, backend, extra);
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programCopy = program;
    char *argv[] = {programCopy.data(), nullptr};

    const std::string output = (box.root() / "child-output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    pid_t pid = 0;
    const long long start = monotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    rusage usage{};
    bool timedOut = false;
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.peakMb = double(usage.ru_maxrss) / 1024.0; // kB on Linux
    readFrameLog(frameLog, start, result);
    const bool exitedCleanly = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.ok = exitedCleanly && (!probe || result.frameMs.count(exitAfter));
    if (!result.ok) {
        std::fprintf(stderr, "%s (%s) %s; its output:\n", program.c_str(), backend.c_str(),
                     timedOut ? "timed out" : exitedCleanly ? "ended before its last frame" : "failed");
        std::ifstream in(output);
        std::fprintf(stderr, "%s\n", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    }
    return result;
}

struct Row
{
    std::string backend;
    std::string run;
    std::string label;
    std::vector<double> ms;
    std::vector<double> mb;
    int webEngineFrames = 0; // frames at which a web engine library was mapped
};

std::string number(std::optional<double> value, const char *format)
{
    if (!value)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The splash page's own pace before it opens the next page (SplashController).
constexpr double splashDesignedMs = 1800;
// The tap on the user agreement and the page that shows it.
constexpr const char *agreementCall = "/terms-agreement TermsAgreementController.openUserAgreement";
constexpr const char *webViewItem = "item:webViewPage";

class Bench
{
public:
    explicit Bench(Options options)
        : m_options(std::move(options))
    {
    }

    int run()
    {
        for (const std::string &backend : m_options.backends) {
            warmUp(backend);
            for (int rep = 0; rep < m_options.reps; ++rep)
                repetition(backend);
        }
        print();
        printGoals();
        return m_failures ? 1 : 0;
    }

private:
    void warmUp(const std::string &backend)
    {
        // Loads every library into the page cache once, so the first
        // repetition pays no more than the others.
        Sandbox box;
        runChild(QUEYAN_BENCH_BARE, box, backend, "window", m_options.timeoutSeconds, QUEYAN_BENCH_PROBE);
        runChild(QUEYAN_BENCH_PROGRAM, box, backend, "window", m_options.timeoutSeconds, QUEYAN_BENCH_PROBE);
        Sandbox web;
        webView(web, backend);
    }

    RunResult webView(const Sandbox &box, const std::string &backend) const
    {
        return runChild(QUEYAN_BENCH_PROGRAM, box, backend, webViewItem, m_options.timeoutSeconds, QUEYAN_BENCH_PROBE,
                        {std::string("QUEYAN_BENCH_CALL=") + agreementCall, "QUEYAN_BENCH_ITEM=webViewPage"});
    }

    void repetition(const std::string &backend)
    {
        {
            Sandbox box;
            record(backend, "bare window", {"window"}, runChild(QUEYAN_BENCH_BARE, box, backend, "window",
                                                                m_options.timeoutSeconds, QUEYAN_BENCH_PROBE));
        }
        {
            Sandbox box;
            record(backend, "web view", {"/terms-agreement", "call", webViewItem}, webView(box, backend));
        }
        Sandbox box;
        if (!box.valid()) {
            ++m_failures;
            return;
        }
        record(backend, "first start", {"window", "/splash", "/terms-agreement"},
               runChild(QUEYAN_BENCH_PROGRAM, box, backend, "/terms-agreement", m_options.timeoutSeconds,
                        QUEYAN_BENCH_PROBE));
        if (!runChild(QUEYAN_BENCH_AGREE, box, backend, {}, m_options.timeoutSeconds, nullptr).ok) {
            ++m_failures;
            return;
        }
        record(backend, "second start", {"window", "/splash", "/home"},
               runChild(QUEYAN_BENCH_PROGRAM, box, backend, "/home", m_options.timeoutSeconds, QUEYAN_BENCH_PROBE));
    }

    void record(const std::string &backend, const std::string &run, const std::vector<std::string> &labels,
                const RunResult &result)
    {
        if (!result.ok) {
            ++m_failures;
            return;
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            Row &row = rowFor(backend, run, labels[i]);
            if (const auto found = result.frameMs.find(labels[i]); found != result.frameMs.end())
                row.ms.push_back(found->second);
            if (const auto found = result.webEngine.find(labels[i]); found != result.webEngine.end() && found->second)
                ++row.webEngineFrames;
            // The row of the run's last frame: the peak up to that frame, as
            // the probe read it then (the run's own peak without a probe).
            if (i + 1 == labels.size()) {
                if (const auto found = result.peakAtMb.find(labels[i]); found != result.peakAtMb.end())
                    row.mb.push_back(found->second);
                else if (result.peakMb)
                    row.mb.push_back(*result.peakMb);
            }
        }
        // The tap's own row: from the tap to the web view's first frame.
        const auto call = result.frameMs.find("call");
        const auto shown = result.frameMs.find(webViewItem);
        if (call != result.frameMs.end() && shown != result.frameMs.end())
            rowFor(backend, run, "tap to web view").ms.push_back(shown->second - call->second);
    }

    Row &rowFor(const std::string &backend, const std::string &run, const std::string &label)
    {
        for (Row &row : m_rows)
            if (row.backend == backend && row.run == run && row.label == label)
                return row;
        m_rows.push_back({backend, run, label, {}, {}});
        return m_rows.back();
    }

    const Row *findRow(const std::string &backend, const std::string &run, const std::string &label) const
    {
        for (const Row &row : m_rows)
            if (row.backend == backend && row.run == run && row.label == label)
                return &row;
        return nullptr;
    }

    void print() const
    {
        std::printf("\nstart-up, %d repetitions, %u cores\n", m_options.reps, std::thread::hardware_concurrency());
        std::printf("%-9s %-13s %-17s %10s %8s %14s %9s %10s\n", "backend", "run", "first frame of", "median ms",
                    "min ms", "peak RSS MB", "min MB", "web engine");
        for (const Row &row : m_rows) {
            std::printf("%-9s %-13s %-17s ", row.backend.c_str(), row.run.c_str(), row.label.c_str());
            if (row.ms.empty())
                std::printf("%10s %8s ", "-", "-");
            else
                std::printf("%10.1f %8.1f ", median(row.ms), *std::min_element(row.ms.begin(), row.ms.end()));
            if (row.mb.empty())
                std::printf("%14s %9s ", "", "");
            else
                std::printf("%14.1f %9.1f ", median(row.mb), *std::min_element(row.mb.begin(), row.mb.end()));
            std::printf("%10s\n", row.run == "bare window" || row.label == "tap to web view"
                                      ? ""
                                      : (std::to_string(row.webEngineFrames) + "/" + std::to_string(row.ms.size())).c_str());
        }
        std::printf("(\"window\": the window's first frame, whatever it shows; a route: the first frame after it"
                    " was opened; \"call\": the tap on the user agreement; peak RSS: the whole run, to that row's"
                    " frame; web engine: frames at which a web engine library was mapped)\n");
        if (m_failures)
            std::printf("%d run(s) failed; see the output above\n", m_failures);
    }

    struct Goal
    {
        std::string figure;
        std::optional<double> program;
        std::optional<double> bare;
        double limit; // of the ratio, or of the program's figure when there is no bare one; 0: reported only
    };

    std::optional<double> medianMs(const std::string &backend, const std::string &run, const std::string &label) const
    {
        const Row *row = findRow(backend, run, label);
        return row && !row->ms.empty() ? std::optional(median(row->ms)) : std::nullopt;
    }
    std::optional<double> medianMb(const std::string &backend, const std::string &run, const std::string &label) const
    {
        const Row *row = findRow(backend, run, label);
        return row && !row->mb.empty() ? std::optional(median(row->mb)) : std::nullopt;
    }

    // Frames before a web view opens at which a web engine library was mapped.
    std::pair<int, int> webEngineBeforeWebView(const std::string &backend) const
    {
        int mapped = 0;
        int frames = 0;
        for (const Row &row : m_rows) {
            if (row.backend != backend || row.run == "bare window" || row.label == "call"
                || row.label == webViewItem || row.label == "tap to web view")
                continue;
            mapped += row.webEngineFrames;
            frames += int(row.ms.size());
        }
        return {mapped, frames};
    }

    void printGoals() const
    {
        std::printf("\ngoals (medians of this run)\n");
        std::printf("%-9s %-44s %9s %9s %7s %8s %4s\n", "backend", "figure", "program", "bare", "ratio", "goal", "met");
        bool allMet = true;
        for (const std::string &backend : m_options.backends) {
            const std::optional<double> bare = medianMs(backend, "bare window", "window");
            std::optional<double> home = medianMs(backend, "second start", "/home");
            if (home)
                *home -= splashDesignedMs;
            const std::vector<Goal> goals = {
                {"first frame of /splash, ms", medianMs(backend, "first start", "/splash"), bare, 1.3},
                {"/home on a second start less 1.8 s, ms", home, bare, 1.3},
                {"peak RSS at /home, second start, MB", medianMb(backend, "second start", "/home"),
                 medianMb(backend, "bare window", "window"), backend == "software" ? 2.0 : 0.0},
                {"tap to the web view's first frame, ms", medianMs(backend, "web view", "tap to web view"), {}, 1500},
            };
            for (const Goal &goal : goals) {
                std::optional<double> measured = goal.program;
                if (goal.bare)
                    measured = goal.program ? std::optional(*goal.program / *goal.bare) : std::nullopt;
                std::string limit = "report";
                std::string met;
                if (goal.limit > 0) {
                    limit = goal.bare ? number(goal.limit, "%.2fx") : number(goal.limit, "%.0f");
                    const bool reached = measured && *measured <= goal.limit;
                    allMet = allMet && reached;
                    met = reached ? "yes" : "NO";
                }
                std::printf("%-9s %-44s %9s %9s %7s %8s %4s\n", backend.c_str(), goal.figure.c_str(),
                            number(goal.program, "%.1f").c_str(), goal.bare ? number(goal.bare, "%.1f").c_str() : "",
                            goal.bare ? number(measured, "%.2f").c_str() : "", limit.c_str(), met.c_str());
            }
            const auto [mapped, frames] = webEngineBeforeWebView(backend);
            const bool met = frames > 0 && mapped == 0;
            allMet = allMet && met;
            std::printf("%-9s %-44s %9s %9s %7s %8s %4s\n", backend.c_str(), "web engine mapped before a web view",
                        (std::to_string(mapped) + "/" + std::to_string(frames)).c_str(), "", "", "none",
                        met ? "yes" : "NO");
        }
        std::printf(allMet ? "every goal met\n" : "some goals not met\n");
    }

    Options m_options;
    std::vector<Row> m_rows;
    int m_failures = 0;
};

std::optional<Options> parse(int argc, char **argv)
{
    Options options;
    const char *display = std::getenv("DISPLAY");
    options.backends = {"software"};
    if (display && *display)
        options.backends.push_back("opengl");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--reps" && hasValue)
            options.reps = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--backends" && hasValue)
            options.backends = split(argv[++i], ',');
        else if (arg == "--timeout" && hasValue)
            options.timeoutSeconds = std::max(1, std::atoi(argv[++i]));
        else
            return std::nullopt;
    }
    for (const std::string &backend : options.backends) {
        if (backend != "software" && backend != "opengl")
            return std::nullopt;
        if (backend == "opengl" && !(display && *display)) {
            std::fprintf(stderr, "the opengl backend needs an X display (run under xvfb-run)\n");
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s [--reps N] [--backends software,opengl] [--timeout S]\n", argv[0]);
        return 2;
    }
    return Bench(*options).run();
}
