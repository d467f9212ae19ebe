// Start-up cost of the program against a bare Qt Quick window (an
// ApplicationWindow with a Label) and against the least Qt Quick program that
// draws the home's first frame (same_frame.cpp, from a capture of that frame
// made by the program itself in this run's warm-up): process start to the first frame of
// "/splash" (first start) and of "/home" (second start, terms agreed), the
// peak resident memory of each run, whether a web engine library was mapped
// at each frame, and the time from a tap on the user agreement to the first
// frame of the web view page, per scene-graph backend; and the second start of
// the program built with only the home's features (bench_home_only), whose
// difference to the whole program, spread over the features it lacks, is
// what each feature adds to start-up. Each run is a fresh
// process with fresh HOME/XDG folders; its frames are seen by the preloaded
// frame probe (frame_probe.cpp). The table of goals at the end compares the
// medians of this one run, and what the memory at the bare window's frame and
// at "/home" is made of, beside the same-frame program's.
//
//   bench_startup [--reps N] [--backends software,opengl] [--timeout S]
//
// "software" runs offscreen with the software scene graph; "opengl" runs on the
// X display of DISPLAY (Xvfb: Mesa's llvmpipe) with the default backend.

#include "child_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using ChildRun::median;
using ChildRun::Sandbox;
using ChildRun::split;
using RunResult = ChildRun::Result;

using ChildRun::Options;

RunResult runChild(const std::string &program, const Sandbox &box, const std::string &backend,
                   const std::string &exitAfter, int timeoutSeconds, const char *probe,
                   std::vector<std::string> extra = {})
{
    return ChildRun::run({program, backend, exitAfter, timeoutSeconds, probe, std::move(extra), {}}, box);
}

struct Row
{
    std::string backend;
    std::string run;
    std::string label;
    std::vector<double> ms;
    std::vector<double> mb;
    int webEngineFrames = 0; // frames at which a web engine library was mapped
    // group of libraries that only some pages need -> frames at which it was mapped
    std::map<std::string, int> mappedFrames;
};

std::string number(std::optional<double> value, const char *format)
{
    if (!value)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

// The splash page's own pace before it opens the next page (SplashController).
constexpr double splashDesignedMs = 1800;
// The second start of the program with only the home's features.
constexpr const char *homeOnlyRun = "home only";
constexpr int allFeatures = QUEYAN_BENCH_ALL_FEATURES;
constexpr int homeFeatures = QUEYAN_BENCH_HOME_FEATURES;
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
            for (int rep = 0; rep < m_options.count; ++rep)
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
        capture(backend);
    }

    // The home of a second start as it stands once its way in is over,
    // captured by the probe for the same-frame program; once per backend, as
    // each draws it.
    void capture(const std::string &backend)
    {
        auto box = std::make_unique<Sandbox>();
        const std::filesystem::path folder = box->root() / "frame";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const bool captured =
            box->valid() && !error
            && runChild(QUEYAN_BENCH_PROGRAM, *box, backend, "/terms-agreement", m_options.timeoutSeconds,
                        QUEYAN_BENCH_PROBE)
                   .ok
            && runChild(QUEYAN_BENCH_AGREE, *box, backend, {}, m_options.timeoutSeconds, nullptr).ok
            && runChild(QUEYAN_BENCH_PROGRAM, *box, backend, "captured", m_options.timeoutSeconds, QUEYAN_BENCH_PROBE,
                        {"QUEYAN_BENCH_CAPTURE=" + folder.string(), "QUEYAN_BENCH_CAPTURE_AT=/home"})
                   .ok
            && std::filesystem::exists(folder / "frame.json") && std::filesystem::exists(folder / "frame.png");
        if (!captured) {
            std::fprintf(stderr, "%s: the home's first frame could not be captured\n", backend.c_str());
            ++m_failures;
            return;
        }
        m_frames[backend] = folder.string();
        m_captures.push_back(std::move(box));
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
                                                                m_options.timeoutSeconds, QUEYAN_BENCH_PROBE,
                                                                {"QUEYAN_BENCH_PARTS_AT=window"}));
        }
        if (const auto frame = m_frames.find(backend); frame != m_frames.end()) {
            Sandbox box;
            record(backend, "same frame", {"window"},
                   ChildRun::run({QUEYAN_BENCH_SAME_FRAME, backend, "window", m_options.timeoutSeconds,
                                  QUEYAN_BENCH_PROBE, {"QUEYAN_BENCH_PARTS_AT=window"}, {frame->second}},
                                 box));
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
               runChild(QUEYAN_BENCH_PROGRAM, box, backend, "/home", m_options.timeoutSeconds, QUEYAN_BENCH_PROBE,
                        {"QUEYAN_BENCH_PARTS_AT=/home"}));
        homeOnly(backend);
    }

    // The same two starts of the program built with only the home's
    // features: what the others add is the growth.
    void homeOnly(const std::string &backend)
    {
        Sandbox box;
        if (!box.valid()
            || !runChild(QUEYAN_BENCH_HOME_ONLY, box, backend, "/terms-agreement", m_options.timeoutSeconds,
                         QUEYAN_BENCH_PROBE)
                    .ok
            || !runChild(QUEYAN_BENCH_AGREE, box, backend, {}, m_options.timeoutSeconds, nullptr).ok) {
            ++m_failures;
            return;
        }
        record(backend, homeOnlyRun, {"window", "/splash", "/home"},
               runChild(QUEYAN_BENCH_HOME_ONLY, box, backend, "/home", m_options.timeoutSeconds, QUEYAN_BENCH_PROBE,
                        {"QUEYAN_BENCH_PARTS_AT=/home"}));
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
            if (const auto found = result.mapped.find(labels[i]); found != result.mapped.end()) {
                for (const auto &[group, mapped] : found->second)
                    row.mappedFrames[group] += mapped ? 1 : 0;
            }
            // The row of the run's last frame: the peak up to that frame, as
            // the probe read it then (the run's own peak without a probe).
            if (i + 1 == labels.size()) {
                if (const auto found = result.peakAtMb.find(labels[i]); found != result.peakAtMb.end())
                    row.mb.push_back(found->second);
                else if (result.peakMb)
                    row.mb.push_back(*result.peakMb);
            }
        }
        // What the resident memory held at the run's last frame, by part.
        for (const auto &[text, kb] : result.lines) {
            if (text.rfind("mem:0:", 0) == 0)
                m_parts[{backend, run}][text.substr(6)].push_back(double(kb) / 1024.0);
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
        std::printf("\nstart-up, %d repetitions, %u cores\n", m_options.count, std::thread::hardware_concurrency());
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
            std::printf("%10s\n", row.run == "bare window" || row.run == "same frame" || row.label == "tap to web view"
                                      ? ""
                                      : (std::to_string(row.webEngineFrames) + "/" + std::to_string(row.ms.size())).c_str());
        }
        std::printf("(\"window\": the window's first frame, whatever it shows; a route: the first frame after it"
                    " was opened; \"call\": the tap on the user agreement; peak RSS: the whole run, to that row's"
                    " frame; web engine: frames at which a web engine library was mapped)\n");
        if (m_failures)
            std::printf("%d run(s) failed; see the output above\n", m_failures);
        printGrowth();
        printParts();
    }

    // What the features beyond the home's add to a second start: the
    // program against itself built with only the home's features, medians,
    // the difference spread over the features added.
    void printGrowth() const
    {
        const int added = allFeatures - homeFeatures;
        std::printf("\ngrowth with the features (second start, medians; %d features, %d of them the home's, %d"
                    " added)\n",
                    allFeatures, homeFeatures, added);
        std::printf("%-9s %-28s %12s %12s %12s %14s\n", "backend", "figure", "home only", "every one", "added",
                    "per feature");
        for (const std::string &backend : m_options.backends) {
            const auto row = [&](const char *figure, std::optional<double> home, std::optional<double> all,
                                 const char *format) {
                const std::optional<double> delta = home && all ? std::optional(*all - *home) : std::nullopt;
                const std::optional<double> each = delta && added > 0 ? std::optional(*delta / added) : std::nullopt;
                std::printf("%-9s %-28s %12s %12s %12s %14s\n", backend.c_str(), figure, number(home, format).c_str(),
                            number(all, format).c_str(), number(delta, "%+.2f").c_str(),
                            number(each, "%+.3f").c_str());
            };
            row("peak RSS at /home, MB", medianMb(backend, homeOnlyRun, "/home"),
                medianMb(backend, "second start", "/home"), "%.1f");
            row("first frame of /home, ms", medianMs(backend, homeOnlyRun, "/home"),
                medianMs(backend, "second start", "/home"), "%.1f");
            row("first frame of /splash, ms", medianMs(backend, homeOnlyRun, "/splash"),
                medianMs(backend, "second start", "/splash"), "%.1f");
        }
    }

    // The resident memory by part (frame_probe.cpp) at the bare window's and
    // the same-frame program's first frames and at "/home" on a second
    // start of the program with only the home's features and of the whole
    // program, medians; the last column is the program's excess over the
    // same frame.
    void printParts() const
    {
        for (const std::string &backend : m_options.backends) {
            const auto program = m_parts.find({backend, "second start"});
            if (program == m_parts.end())
                continue;
            auto partOf = [&](const std::string &run, const std::string &part) {
                const auto found = m_parts.find({backend, run});
                if (found == m_parts.end())
                    return 0.0;
                const auto values = found->second.find(part);
                return values == found->second.end() ? 0.0 : median(values->second);
            };
            std::printf("\n%s: resident memory by part, MB   %12s %12s %12s %12s %12s\n", backend.c_str(), "bare window",
                        "same frame", "home only", "/home", "program+");
            for (const auto &[part, values] : program->second) {
                std::string name = part;
                std::replace(name.begin(), name.end(), '_', ' ');
                const double sameFrame = partOf("same frame", part);
                std::printf("  %-38s %12.1f %12.1f %12.1f %12.1f %+12.1f\n", name.c_str(), partOf("bare window", part),
                            sameFrame, partOf(homeOnlyRun, part), median(values), median(values) - sameFrame);
            }
        }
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

    // Frames of the starts (no page of their own opened) at which a group of
    // libraries was mapped, and the frames that said.
    std::pair<int, int> mappedInStarts(const std::string &backend, const std::string &group) const
    {
        int mapped = 0;
        int frames = 0;
        for (const Row &row : m_rows) {
            if (row.backend != backend || (row.run != "first start" && row.run != "second start" && row.run != homeOnlyRun))
                continue;
            if (const auto found = row.mappedFrames.find(group); found != row.mappedFrames.end()) {
                mapped += found->second;
                frames += int(row.ms.size());
            }
        }
        return {mapped, frames};
    }

    std::optional<double> growthPerFeatureMb(const std::string &backend) const
    {
        const std::optional<double> home = medianMb(backend, homeOnlyRun, "/home");
        const std::optional<double> all = medianMb(backend, "second start", "/home");
        if (!home || !all || allFeatures <= homeFeatures)
            return std::nullopt;
        return (*all - *home) / (allFeatures - homeFeatures);
    }

    // Frames before a web view opens at which a web engine library was mapped.
    std::pair<int, int> webEngineBeforeWebView(const std::string &backend) const
    {
        int mapped = 0;
        int frames = 0;
        for (const Row &row : m_rows) {
            if (row.backend != backend || row.run == "bare window" || row.run == "same frame" || row.label == "call"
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
        std::printf("%-9s %-44s %9s %9s %7s %8s %4s\n", "backend", "figure", "program", "against", "ratio", "goal", "met");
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
                {"peak RSS at /home against the same frame, MB", medianMb(backend, "second start", "/home"),
                 medianMb(backend, "same frame", "window"), backend == "software" ? 1.25 : 0.0},
                {"tap to the web view's first frame, ms", medianMs(backend, "web view", "tap to web view"), {}, 1500},
                {"peak RSS at /home per feature added, MB", growthPerFeatureMb(backend), {},
                 backend == "software" ? 0.1 : 0.0},
            };
            for (const Goal &goal : goals) {
                std::optional<double> measured = goal.program;
                if (goal.bare)
                    measured = goal.program ? std::optional(*goal.program / *goal.bare) : std::nullopt;
                std::string limit = "report";
                std::string met;
                if (goal.limit > 0) {
                    limit = goal.bare ? number(goal.limit, "%.2fx") : number(goal.limit, goal.limit < 1 ? "%.2f" : "%.0f");
                    const bool reached = measured && *measured <= goal.limit;
                    allMet = allMet && reached;
                    met = reached ? "yes" : "NO";
                }
                std::printf("%-9s %-44s %9s %9s %7s %8s %4s\n", backend.c_str(), goal.figure.c_str(),
                            number(goal.program, goal.limit > 0 && goal.limit < 1 ? "%.3f" : "%.1f").c_str(), goal.bare ? number(goal.bare, "%.1f").c_str() : "",
                            goal.bare ? number(measured, "%.2f").c_str() : "", limit.c_str(), met.c_str());
            }
            const auto [mapped, frames] = webEngineBeforeWebView(backend);
            const bool met = frames > 0 && mapped == 0;
            allMet = allMet && met;
            std::printf("%-9s %-44s %9s %9s %7s %8s %4s\n", backend.c_str(), "web engine mapped before a web view",
                        (std::to_string(mapped) + "/" + std::to_string(frames)).c_str(), "", "", "none",
                        met ? "yes" : "NO");
            // The starts open no page that plays or records, nor speaks.
            for (const char *group : {"media_backend", "speech_engine"}) {
                const auto [groupMapped, groupFrames] = mappedInStarts(backend, group);
                const bool none = groupFrames > 0 && groupMapped == 0;
                allMet = allMet && none;
                std::string figure = std::string(group) + " mapped in a start";
                std::replace(figure.begin(), figure.end(), '_', ' ');
                std::printf("%-9s %-44s %9s %9s %7s %8s %4s\n", backend.c_str(), figure.c_str(),
                            (std::to_string(groupMapped) + "/" + std::to_string(groupFrames)).c_str(), "", "",
                            "none", none ? "yes" : "NO");
            }
        }
        std::printf(allMet ? "every goal met\n" : "some goals not met\n");
    }

    Options m_options;
    std::vector<Row> m_rows;
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::vector<double>>> m_parts;
    std::map<std::string, std::string> m_frames; // backend -> the captured frame's folder
    std::vector<std::unique_ptr<Sandbox>> m_captures;
    int m_failures = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = ChildRun::parseOptions(argc, argv, "--reps", {5, {}, 30});
    if (!options) {
        std::fprintf(stderr, "usage: %s [--reps N] [--backends software,opengl] [--timeout S]\n", argv[0]);
        return 2;
    }
    return Bench(*options).run();
}
