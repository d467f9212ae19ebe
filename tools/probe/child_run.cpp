/*
 * Runs a program inside a throwaway home folder and gathers its frame times, memory peaks and way
 * of ending into a Result. A Sandbox supplies the folder, and the start of a run combines a
 * filtered copy of the caller's environment with entries pointing into that folder. While the
 * child runs it is polled against a deadline, and afterwards the log written by the preloaded
 * probe is read back. A DevServer can stand in for the program's servers: its environment() goes
 * into the launch, where it replaces the default addresses. The sandbox has to exist before both
 * and outlive the run, as the logs and outputs lie in it.
 */
#include "child_run.h"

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
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char **environ;

namespace ChildRun {

namespace fs = std::filesystem;

// Frame times are log stamps minus a start taken here, so whatever writes the log has to stamp
// with CLOCK_MONOTONIC too.
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Empty parts are dropped: "software,,opengl" gives two parts and an empty text gives none.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// Takes its own copy, since it sorts. An even count averages the middle two, so {4, 1, 3, 2} gives
// 2.5; an empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

namespace {

// A DISPLAY that is set but empty counts as no display.
bool hasDisplay()
{
    const char *display = std::getenv("DISPLAY");
    return display && *display;
}

} // namespace

std::vector<std::string> defaultBackends()
{
    if (hasDisplay())
        return {"software", "opengl"};
    return {"software"};
}

// An unknown name is refused without a message; only opengl without a display prints its reason.
bool backendsRunHere(const std::vector<std::string> &backends)
{
    for (const std::string &backend : backends) {
        if (backend != "software" && backend != "opengl")
            return false;
        if (backend == "opengl" && !hasDisplay()) {
            std::fprintf(stderr, "the opengl backend needs an X display (run under xvfb-run)\n");
            return false;
        }
    }
    return true;
}

// Returns nothing on an unknown argument, on a flag that lacks its value, or on a backend that
// cannot run here. Backends in the defaults are not kept: the ones that fit this machine replace
// them before the arguments are read.
std::optional<Options> parseOptions(int argc, char **argv, const std::string &countFlag, Options defaults)
{
    Options options = std::move(defaults);
    options.backends = defaultBackends();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // atoi gives 0 for text that is no number, and the lower bound of 1 then applies, so a
        // count of "0" or "x" becomes 1.
        if (arg == countFlag && hasValue)
            options.count = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--backends" && hasValue)
            options.backends = split(argv[++i], ',');
        else if (arg == "--timeout" && hasValue)
            options.timeoutSeconds = std::max(1, std::atoi(argv[++i]));
        else
            return std::nullopt;
    }
    if (!backendsRunHere(options.backends))
        return std::nullopt;
    return options;
}

namespace {

// Processes that a run started and left behind (the speech server that the
// system speech check spawns lingers for seconds): found by the sandbox's HOME
// in their environment, ended so they do not load the next runs.
void endLeftovers(const fs::path &root)
{
    const std::string home = "HOME=" + root.string();
    // Scans /proc afresh on each call. Only all-digit names are processes, and their environ file
    // separates variables by NUL. The whole variable is compared, so a longer path that merely
    // starts with this root does not match. A file that cannot be read yields no variables and its
    // process is passed over.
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
    // Polls by scanning again for about a second (100 times 10 ms) and stops early once none is
    // left; what still runs after that is killed.
    for (int waited = 0; waited < 100 && !leftovers().empty(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (pid_t pid : leftovers())
        kill(pid, SIGKILL);
}

bool inheritable(const std::string &entry)
{
    // Entries ending in "=" drop exactly that variable, the others a whole family: "QSG_" drops
    // each name that begins so. This keeps the caller's own settings from changing what is
    // measured.
    static const char *dropped[] = {"HOME=", "XDG_", "QT_QPA_PLATFORM=", "QT_QUICK_BACKEND=", "LD_PRELOAD=",
                                    "QUEYAN_", "QSG_"};
    return std::none_of(std::begin(dropped), std::end(dropped),
                        [&](const char *prefix) { return entry.rfind(prefix, 0) == 0; });
}

std::string nameOf(const std::string &entry)
{
    return entry.substr(0, entry.find('='));
}

// Later steps win: inherited variables first, then the sandbox and backend ones, then extra. An
// extra HOME would therefore also hide the child's leftovers from endLeftovers, which searches by
// the sandbox's HOME.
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
    // reaching out of the machine, unless the caller names a server.
    env.push_back("QUEYAN_API_BASE_URL=http://127.0.0.1:9");
    env.push_back("QUEYAN_UPDATE_BASE_URL=http://127.0.0.1:9");
    env.push_back("QUEYAN_AGREEMENT_BASE_URL=http://127.0.0.1:9");
    env.push_back("QUEYAN_MORPHOLOGY_BASE_URL=http://127.0.0.1:9");
    env.push_back("QUEYAN_REACHABILITY_HOST=localhost");
    // The first of a name is the one a program reads.
    for (const std::string &entry : extra) {
        const std::string name = nameOf(entry);
        // Erasing the earlier entries of the same name is what lets extra take effect, as
        // appending alone would leave the old value first.
        std::erase_if(env, [&](const std::string &present) { return nameOf(present) == name; });
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

constexpr std::string_view webEnginePrefix = "webengine@";
constexpr std::string_view mappedPrefix = "mapped@";
constexpr std::string_view peakPrefix = "peak@";

// "<label> <ns>", "webengine@<label> <0|1>", "mapped@<label>:<group> <0|1>"
// and "peak@<label> <kB>" lines; the first of a label counts as its frame.
void readFrameLog(const fs::path &file, Result &result)
{
    std::ifstream in(file);
    std::string label;
    long long value = 0;
    // Stops at the first line that does not parse, such as one cut off by a kill; a missing file
    // leaves the result as it was.
    while (in >> label >> value) {
        if (label.rfind(webEnginePrefix, 0) == 0) {
            result.webEngine.emplace(label.substr(webEnginePrefix.size()), value != 0);
        } else if (label.rfind(mappedPrefix, 0) == 0) {
            const std::string rest = label.substr(mappedPrefix.size());
            // Splits at the last colon, so a label may contain colons but a group may not:
            // "mapped@a:b:fonts 1" sets group "fonts" of label "a:b".
            const size_t colon = rest.rfind(':');
            if (colon != std::string::npos)
                result.mapped[rest.substr(0, colon)].emplace(rest.substr(colon + 1), value != 0);
        } else if (label.rfind(peakPrefix, 0) == 0) {
            result.peakAtMb.emplace(label.substr(peakPrefix.size()), double(value) / 1024.0);
        } else {
            // Nanoseconds to milliseconds since the start: a start of 5,000,000,000 and a stamp of
            // 5,250,000,000 give 250. While frameMs keeps the first stamp of a label, lines keeps
            // each one in log order.
            result.frameMs.emplace(label, double(value - result.startNs) / 1e6);
            result.lines.emplace_back(label, value);
        }
    }
}

} // namespace

Sandbox::Sandbox()
{
    // mkdtemp writes the chosen name over the X characters, hence the modifiable string.
    std::string pattern = (fs::temp_directory_path() / "queyan-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_root = pattern;
    for (const char *sub : {"config", "data", "cache", "run"})
        fs::create_directories(m_root / sub);
    // XDG asks for a runtime folder that only its owner can enter, which the usual umask does not
    // give.
    chmod((m_root / "run").c_str(), 0700);
}

Sandbox::~Sandbox()
{
    std::error_code ignored;
    if (m_root.empty())
        return;
    // Has to come before the removal, or processes still running could write into the folder while
    // it is being deleted.
    endLeftovers(m_root);
    fs::remove_all(m_root, ignored);
}

DevServer::DevServer(const std::string &program, const Sandbox &box, const std::string &requestLog)
{
    const fs::path output = box.root() / "dev-server.txt";
    std::fflush(stdout); // or the child prints what is buffered once more
    m_pid = fork();
    if (m_pid == 0) {
        if (!std::freopen(output.c_str(), "w", stdout))
            std::_Exit(126);
        if (requestLog.empty())
            execl(program.c_str(), program.c_str(), "--port", "0", static_cast<char *>(nullptr));
        else
            execl(program.c_str(), program.c_str(), "--port", "0", "--request-log", requestLog.c_str(),
                  static_cast<char *>(nullptr));
        // _Exit skips the exit handlers and buffers copied from the parent, which must not run
        // twice.
        std::_Exit(127);
    }
    // It reads its fixtures first: up to 20 s on a busy machine.
    for (int waited = 0; waited < 800 && m_url.empty() && m_pid > 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream in(output);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const size_t at = text.find("http://127.0.0.1:");
        if (at != std::string::npos) {
            const size_t end = text.find_first_not_of("0123456789", at + 17);
            if (end != std::string::npos)
                m_url = text.substr(at, end - at);
        }
        // The child is reaped here if it ended early. Setting -1 ends the wait and keeps the
        // destructor from signalling a process number that may since belong to another process.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            m_pid = -1;
    }
}

DevServer::~DevServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

std::vector<std::string> DevServer::environment(bool withSpeech) const
{
    std::vector<std::string> environment = {
        "QUEYAN_API_BASE_URL=" + m_url,       "QUEYAN_UPDATE_BASE_URL=" + m_url, "QUEYAN_AGREEMENT_BASE_URL=" + m_url,
        "QUEYAN_MORPHOLOGY_BASE_URL=" + m_url, "QUEYAN_STRESS_BASE_URL=" + m_url, "QUEYAN_REACHABILITY_HOST=127.0.0.1"};
    if (withSpeech) {
        environment.push_back("QUEYAN_TTS_BASE_URL=" + m_url);
        environment.push_back("QUEYAN_TTS_V2_BASE_URL=" + m_url);
    }
    return environment;
}

Result run(const Launch &launch, const Sandbox &box)
{
    Result result;
    const fs::path frameLog = box.root() / "frames.log";
    std::error_code ignored;
    // A sandbox can serve several runs, and since the first stamp of a label counts, an old log
    // would hide the new times.
    fs::remove(frameLog, ignored);
    std::vector<std::string> extra = launch.environment;
    if (launch.probe) {
        extra.push_back(std::string("LD_PRELOAD=") + launch.probe);
        extra.push_back("QUEYAN_BENCH_FRAME_LOG=" + frameLog.string());
        extra.push_back("QUEYAN_BENCH_EXIT_AFTER=" + launch.exitAfter);
    }
    std::vector<std::string> env = childEnvironment(box, launch.backend, extra);
    // envp and argv point into the strings of env and words, so neither vector may change until
    // the spawn is done.
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{launch.program};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const std::string output = (box.root() / "child-output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appends, so the output shown on a failure includes that of earlier runs in the same sandbox.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    pid_t pid = 0;
    // Taken before the spawn so that frame times include the creation of the process.
    result.startNs = monotonicNs();
    const int spawned = posix_spawn(&pid, launch.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", launch.program.c_str(), std::strerror(spawned));
        return result;
    }

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeoutSeconds);
    int status = 0;
    rusage usage{};
    bool timedOut = false;
    bool over = false;
    for (int polls = 0; wait4(pid, &status, WNOHANG, &usage) == 0; ++polls) {
        // With the 2 ms sleep, over() is asked about every 100 ms, and no more once it has
        // returned true. From then on the child has graceSeconds to end by itself; the min means
        // this never extends the original deadline.
        if (launch.over && !over && polls % 50 == 0 && launch.over()) {
            over = true;
            deadline = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::seconds(launch.graceSeconds));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            timedOut = !over;
            result.killedWhenOver = over;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.peakMb = double(usage.ru_maxrss) / 1024.0; // kB on Linux
    readFrameLog(frameLog, result);
    const bool exitedCleanly = result.killedWhenOver || (!timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // With a probe, a clean exit is not enough: the frame named by exitAfter must have been
    // logged.
    result.ok = exitedCleanly && (!launch.probe || result.frameMs.count(launch.exitAfter));
    if (!result.ok) {
        // The timeout is tested first because its SIGKILL would otherwise be reported as a crash
        // with signal 9.
        const std::string how = timedOut               ? "timed out"
                                : exitedCleanly        ? "ended before its last frame"
                                : WIFSIGNALED(status)  ? "crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                                                       : "failed (status " + std::to_string(WEXITSTATUS(status)) + ")";
        std::fprintf(stderr, "%s (%s) %s; its output:\n", launch.program.c_str(), launch.backend.c_str(), how.c_str());
        std::ifstream in(output);
        std::fprintf(stderr, "%s\n", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    }
    return result;
}

} // namespace ChildRun
