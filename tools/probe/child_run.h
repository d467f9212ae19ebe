#pragma once

// Fresh processes of the program for the benchmarks that drive it from the
// outside: a private home for each, the environment they run in, and what the
// preloaded frame probe (frame_probe.cpp) logged while they ran.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ChildRun {

long long monotonicNs();
std::vector<std::string> split(const std::string &text, char separator);
double median(std::vector<double> values);

// "software", and "opengl" when there is an X display.
std::vector<std::string> defaultBackends();
// Each is "software" or "opengl", the latter only with an X display (said on stderr).
bool backendsRunHere(const std::vector<std::string> &backends);

// What the drivers take: <countFlag> N (repetitions, rounds), --backends
// software,opengl (default: both where there is a display), --timeout S.
struct Options
{
    int count = 1;
    std::vector<std::string> backends;
    int timeoutSeconds = 30;
};
// None on an unknown argument or a backend that cannot run here.
std::optional<Options> parseOptions(int argc, char **argv, const std::string &countFlag, Options defaults);

// Fresh HOME and XDG folders; what ran in them is ended with them.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    bool valid() const { return !m_root.empty(); }
    const std::filesystem::path &root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

struct Result
{
    std::map<std::string, double> frameMs;  // label -> ms since spawn (its first line)
    std::map<std::string, bool> webEngine;  // label -> a web engine library was mapped
    // label -> group of libraries that only some pages need -> mapped then
    std::map<std::string, std::map<std::string, bool>> mapped;
    std::map<std::string, double> peakAtMb; // label -> peak resident memory when that frame was shown
    // Every other line of the probe's log in order, value as logged.
    std::vector<std::pair<std::string, long long>> lines;
    long long startNs = 0;
    std::optional<double> peakMb; // the whole run's
    bool ok = false;
    // Killed after it was over, having not ended within its grace.
    bool killedWhenOver = false;
};

struct Launch
{
    std::string program;
    // "software" (offscreen, software scene graph) or "opengl" (the X display).
    std::string backend;
    // The probe's label that ends the run; empty: the program ends by itself.
    std::string exitAfter;
    int timeoutSeconds = 30;
    // The frame probe's library, or none.
    const char *probe = nullptr;
    // NAME=value entries; they replace the defaults of the same name.
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    // When given and true, what the run was for is over: the program has
    // `graceSeconds` more to end by itself before it is killed.
    std::function<bool()> over = {};
    int graceSeconds = 30;
};

// The development server (tools/dev_server) on a free port, its output in
// the sandbox's dev-server.txt, for the life of the object. With a request
// log, it writes there one JSON line per request it answers.
class DevServer
{
public:
    DevServer(const std::string &program, const Sandbox &box, const std::string &requestLog = {});
    ~DevServer();
    DevServer(const DevServer &) = delete;
    DevServer &operator=(const DevServer &) = delete;

    // "http://127.0.0.1:<port>", empty when it did not start.
    const std::string &url() const { return m_url; }
    // The program's servers pointed at it; the cloud speech servers too
    // when asked (the page tour leaves them unreachable).
    std::vector<std::string> environment(bool withSpeech = false) const;

private:
    int m_pid = -1;
    std::string m_url;
};

// Runs the program to its end (or kills it after the time-out), with its
// output in the sandbox's child-output.txt, shown on failure.
Result run(const Launch &launch, const Sandbox &box);

} // namespace ChildRun
