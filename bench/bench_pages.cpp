// What a user does after the first window: open a page, go back, open the
// next. The built program, signed in against the development server, opens
// every route of its table that has a page of its own, in table order, and
// goes back to the home after each, three rounds, per scene-graph backend.
// Per page: the time from the push to the page's first frame (frame probe,
// frame_probe.cpp); after each way back the resident memory and the
// registry's size, naming every registration the home did not have before.
//
//   bench_pages [--rounds N] [--backends software,opengl] [--timeout S] [--pages /a,/b]
//
// --pages keeps only those routes of the tour (as it names them, parameters
// filled in), in table order: a quick look at a few pages.
// "software" runs offscreen with the software scene graph; "opengl" runs on the
// X display of DISPLAY (Xvfb: Mesa's llvmpipe) with the default backend.
#include "app/app_pages.h"
#include "child_run.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ChildRun::median;

using ChildRun::Options;

// Routes the tour leaves out: where it starts, and the one that replaces
// every page by itself.
const std::set<QString> notVisited = {QStringLiteral("/home"), QStringLiteral("/splash")};

// What the development server answers for a route's parameters and arguments.
struct Sample
{
    QString name;      // the route with its parameters filled in
    QString arguments; // JSON, or empty
};

Sample sampleFor(const RouteEntry &entry)
{
    static const std::map<QString, Sample> known = {
        {QStringLiteral("/wordbook-words"), {QStringLiteral("/wordbook-words"), QStringLiteral(R"({"wordbookId":"wb-1"})")}},
        {QStringLiteral("/progressive-learning/:vocabularyBookId"), {QStringLiteral("/progressive-learning/wb-1"), {}}},
        {QStringLiteral("/traditionalLearning"), {QStringLiteral("/traditionalLearning"), QStringLiteral(R"({"bookId":"wb-1"})")}},
        {QStringLiteral("/flashcardLearning"), {QStringLiteral("/flashcardLearning"), QStringLiteral(R"({"bookId":"wb-1"})")}},
        {QStringLiteral("/announcementDetail/:id"), {QStringLiteral("/announcementDetail/103"), {}}},
        // The development server's longest article.
        {QStringLiteral("/reading/detail"), {QStringLiteral("/reading/detail?id=ru-story-006"), {}}},
        {QStringLiteral("/grammarDetail/:id"), {QStringLiteral("/grammarDetail/noun_cases"), {}}},
        {QStringLiteral("/grammarTest/:id"), {QStringLiteral("/grammarTest/noun_cases"), {}}},
    };
    if (const auto found = known.find(entry.name); found != known.end())
        return found->second;
    QString name = entry.name;
    return {name.replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("1")), {}};
}

std::vector<Sample> tourPages(const std::set<std::string> &only)
{
    std::vector<Sample> pages;
    for (const RouteEntry &entry : AppPages::pages()) {
        if (!entry.missingPage.isEmpty() || notVisited.count(entry.name))
            continue;
        Sample sample = sampleFor(entry);
        if (only.empty() || only.count(sample.name.toStdString()))
            pages.push_back(std::move(sample));
    }
    return pages;
}

struct Visit
{
    std::vector<double> openMs; // per round
    std::vector<std::string> kept;
    int timeouts = 0;
};

struct BackendRun
{
    std::map<std::string, Visit> visits;
    std::vector<std::string> order;
    std::map<int, double> rssMb;      // round -> after its last way back (0: the home before the tour)
    std::map<int, int> registrySize; // the same, registrations
    std::map<int, std::map<std::string, double>> memoryMb; // round -> part of the resident memory (probe's "mem:")
    std::map<int, std::map<std::string, double>> fileMb;   // round -> a mapped file's resident part ("memfile:")
    bool ok = false;
};

// "<kind>:<round>:<route>[:<key>]" into its parts.
struct Label
{
    std::string kind;
    int round = 0;
    std::string route;
    std::string key;
};

std::optional<Label> parseLabel(const std::string &text)
{
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    Label label{text.substr(0, first), std::atoi(text.substr(first + 1, second - first - 1).c_str()),
                text.substr(second + 1), {}};
    if (label.kind == "kept") {
        const size_t key = label.route.find(':');
        if (key != std::string::npos) {
            label.key = label.route.substr(key + 1);
            label.route.resize(key);
        }
    }
    return label;
}

BackendRun readTour(const ChildRun::Result &result)
{
    BackendRun run;
    run.ok = result.ok;
    std::map<std::string, long long> pushed; // "<round>:<route>" -> ns
    for (const auto &[text, value] : result.lines) {
        const std::optional<Label> label = parseLabel(text);
        if (!label)
            continue;
        const std::string visit = std::to_string(label->round) + ":" + label->route;
        Visit &page = run.visits[label->route];
        if (label->kind == "push") {
            pushed[visit] = value;
            if (label->round == 1)
                run.order.push_back(label->route);
        } else if (label->kind == "open" && pushed.count(visit)) {
            page.openMs.push_back(double(value - pushed[visit]) / 1e6);
        } else if (label->kind == "timeout" || label->kind == "stuck") {
            ++page.timeouts;
        } else if (label->kind == "kept") {
            if (std::find(page.kept.begin(), page.kept.end(), label->key) == page.kept.end())
                page.kept.push_back(label->key);
        } else if (label->kind == "rss") {
            run.rssMb[label->round] = double(value) / 1024.0; // the round's last one stays
        } else if (label->kind == "memfile") {
            run.fileMb[label->round][label->route] = double(value) / 1024.0;
            continue;
        } else if (label->kind == "mem") {
            std::string part = label->route;
            std::replace(part.begin(), part.end(), '_', ' ');
            run.memoryMb[label->round][part] = double(value) / 1024.0;
            continue;
        } else if (label->kind == "registry") {
            run.registrySize[label->round] = int(value);
        }
    }
    run.visits.erase("/home"); // its line before the tour
    for (const auto &[round, parts] : run.memoryMb)
        for (const auto &[part, mb] : parts)
            run.visits.erase(part);
    for (const auto &[round, files] : run.fileMb)
        for (const auto &[file, mb] : files)
            run.visits.erase(file);
    return run;
}

class Bench
{
public:
    Bench(Options options, const std::set<std::string> &only)
        : m_options(std::move(options))
        , m_pages(tourPages(only))
    {
    }

    bool empty() const { return m_pages.empty(); }

    int run()
    {
        std::printf("pages, %zu routes, %d rounds, %u cores\n", m_pages.size(), m_options.count,
                    std::thread::hardware_concurrency());
        int failures = 0;
        for (const std::string &backend : m_options.backends) {
            BackendRun run = tour(backend);
            failures += run.ok ? 0 : 1;
            print(backend, run);
        }
        return failures ? 1 : 0;
    }

private:
    BackendRun tour(const std::string &backend) const
    {
        ChildRun::Sandbox box;
        ChildRun::DevServer server(QUEYAN_BENCH_DEV_SERVER, box);
        if (!box.valid() || server.url().empty()) {
            std::fprintf(stderr, "the development server did not start\n");
            return {};
        }
        const fs::path tourFile = box.root() / "tour.txt";
        {
            std::ofstream out(tourFile);
            for (const Sample &page : m_pages)
                out << page.name.toStdString() << (page.arguments.isEmpty() ? "" : " ") << page.arguments.toStdString()
                    << '\n';
        }
        const std::vector<std::string> servers = server.environment();
        // Terms agreed and signed in as the development server's user.
        ChildRun::Launch agree{QUEYAN_BENCH_AGREE, backend, {}, 30, nullptr, servers,
                               {"hasAgreedToTerms=true", "sessionToken=dev-token",
                                R"(userInfo={"userId":"dev-user-1","email":"learner@queyan.example","nickname":"开发测试用户"})"}};
        if (!ChildRun::run(agree, box).ok)
            return {};
        std::vector<std::string> environment = servers;
        environment.push_back("QUEYAN_BENCH_TOUR=" + tourFile.string());
        environment.push_back("QUEYAN_BENCH_TOUR_ROUNDS=" + std::to_string(m_options.count));
        // About 3 s a visit, and the start.
        const int timeout = m_options.timeoutSeconds > 0 ? m_options.timeoutSeconds
                                                         : 60 + 4 * int(m_pages.size()) * m_options.count;
        ChildRun::Launch program{QUEYAN_BENCH_PROGRAM, backend, "tour-done", timeout, QUEYAN_BENCH_PROBE,
                                 environment, {}};
        return readTour(ChildRun::run(program, box));
    }

    static void print(const std::string &backend, const BackendRun &run)
    {
        std::printf("\n%s: push to the page's first frame, ms (median of the rounds; each round)\n", backend.c_str());
        std::vector<std::pair<double, std::string>> slowest;
        for (const std::string &route : run.order) {
            const Visit &visit = run.visits.at(route);
            std::printf("  %-44s %8.1f  ", route.c_str(), median(visit.openMs));
            for (double ms : visit.openMs)
                std::printf(" %7.1f", ms);
            if (visit.timeouts)
                std::printf("  (%d without a frame or a way back)", visit.timeouts);
            std::printf("\n");
            if (!visit.openMs.empty())
                slowest.emplace_back(median(visit.openMs), route);
        }
        std::sort(slowest.rbegin(), slowest.rend());
        std::printf("%s: slowest five:", backend.c_str());
        for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i)
            std::printf(" %s %.1f;", slowest[i].second.c_str(), slowest[i].first);
        std::printf("\n%s: resident memory back on the home, MB (registrations):", backend.c_str());
        for (const auto &[round, mb] : run.rssMb)
            std::printf(" %s %.1f (%d);", round == 0 ? "before" : ("round " + std::to_string(round)).c_str(), mb,
                        run.registrySize.count(round) ? run.registrySize.at(round) : -1);
        std::printf("\n");
        if (run.rssMb.count(1) && !run.rssMb.empty())
            std::printf("%s: round %d less round 1: %.1f MB\n", backend.c_str(), run.rssMb.rbegin()->first,
                        run.rssMb.rbegin()->second - run.rssMb.at(1));
        printRatios(backend, run);
        printMemoryParts(backend, run);
        bool keptAny = false;
        for (const std::string &route : run.order) {
            const Visit &visit = run.visits.at(route);
            if (visit.kept.empty())
                continue;
            keptAny = true;
            std::printf("%s: kept after %s:", backend.c_str(), route.c_str());
            for (const std::string &key : visit.kept)
                std::printf(" %s", key.c_str());
            std::printf("\n");
        }
        if (!keptAny)
            std::printf("%s: no page left a registration behind\n", backend.c_str());
        if (!run.ok)
            std::printf("%s: the tour did not end; see the output above\n", backend.c_str());
    }

    // The goals' figures: the private (dirty) memory the pages leave behind
    // at the home, after the tour against before it and round by round (what
    // only the program can give back; a browser's task manager shows it),
    // the resident memory beside it (clean pages of files are the system's
    // to drop under pressure), the slowest first visit and the slowest median.
    static void printRatios(const std::string &backend, const BackendRun &run)
    {
        const auto dirty = [&run](int round) {
            const auto parts = run.memoryMb.find(round);
            return parts == run.memoryMb.end() || !parts->second.count("resident, dirty")
                ? std::optional<double>() : std::optional<double>(parts->second.at("resident, dirty"));
        };
        if (!run.memoryMb.empty()) {
            const int lastRound = run.memoryMb.rbegin()->first;
            std::printf("%s: private (dirty) memory at the home by round, MB:", backend.c_str());
            for (const auto &[round, parts] : run.memoryMb) {
                if (const std::optional<double> value = dirty(round))
                    std::printf(" %s %.1f", round == 0 ? "before" : std::to_string(round).c_str(), *value);
            }
            std::printf("\n");
            if (const std::optional<double> before = dirty(0), last = dirty(lastRound); before && last && lastRound > 0)
                std::printf("%s: ratio, private memory after the tour / before: %.2f (%.1f / %.1f MB; goal <= 1.3)\n",
                            backend.c_str(), *last / *before, *last, *before);
            if (const std::optional<double> second = dirty(2), last = dirty(lastRound); second && last && lastRound > 2)
                std::printf("%s: private memory, rounds 2-%d growth: %+.1f MB (goal: flat)\n", backend.c_str(),
                            lastRound, *last - *second);
        }
        if (run.rssMb.count(0) && run.rssMb.size() > 1) {
            const double before = run.rssMb.at(0);
            const auto &[lastRound, last] = *run.rssMb.rbegin();
            std::printf("%s: beside it, resident memory after the tour / before: %.2f (%.1f / %.1f MB)\n",
                        backend.c_str(), last / before, last, before);
            if (run.rssMb.count(1))
                std::printf("%s: resident after round 1 / before: %.2f\n", backend.c_str(), run.rssMb.at(1) / before);
            if (lastRound > 1 && run.rssMb.count(1))
                std::printf("%s: resident, rounds 2-%d growth: %+.1f MB (%+.1f %%)\n", backend.c_str(), lastRound,
                            last - run.rssMb.at(1), 100.0 * (last - run.rssMb.at(1)) / run.rssMb.at(1));
        }
        // Four frames at 60 Hz for a page to show, a little more for its first visit.
        constexpr double medianGoalMs = 60.0;
        constexpr double firstVisitGoalMs = 120.0;
        std::pair<double, std::string> slowestFirst{0.0, {}};
        std::pair<double, std::string> slowestMedian{0.0, {}};
        std::string firstOver;
        std::string medianOver;
        for (const std::string &route : run.order) {
            const Visit &visit = run.visits.at(route);
            if (visit.openMs.empty())
                continue;
            const double first = visit.openMs.front();
            const double middle = median(visit.openMs);
            slowestFirst = std::max(slowestFirst, std::make_pair(first, route));
            slowestMedian = std::max(slowestMedian, std::make_pair(middle, route));
            char figure[64];
            if (first > firstVisitGoalMs) {
                std::snprintf(figure, sizeof figure, " %.1f;", first);
                firstOver += " " + route + figure;
            }
            if (middle > medianGoalMs) {
                std::snprintf(figure, sizeof figure, " %.1f;", middle);
                medianOver += " " + route + figure;
            }
        }
        std::printf("%s: slowest first visit: %s %.1f ms (goal <= %.0f); slowest median: %s %.1f ms (goal <= %.0f)\n",
                    backend.c_str(), slowestFirst.second.c_str(), slowestFirst.first, firstVisitGoalMs,
                    slowestMedian.second.c_str(), slowestMedian.first, medianGoalMs);
        std::printf("%s: first visits over %.0f ms:%s\n", backend.c_str(), firstVisitGoalMs,
                    firstOver.empty() ? " none" : firstOver.c_str());
        std::printf("%s: medians over %.0f ms:%s\n", backend.c_str(), medianGoalMs,
                    medianOver.empty() ? " none" : medianOver.c_str());
    }

    // What the resident memory is made of before the tour and after its
    // rounds, and what the first round added to each part.
    static void printMemoryParts(const std::string &backend, const BackendRun &run)
    {
        if (!run.memoryMb.count(0) || run.memoryMb.size() < 2)
            return;
        const auto &before = run.memoryMb.at(0);
        const int lastRound = run.memoryMb.rbegin()->first;
        std::printf("%s: resident memory by part, MB   %9s %9s %9s %9s\n", backend.c_str(), "before", "round 1",
                    ("round " + std::to_string(lastRound)).c_str(), "+round 1");
        std::set<std::string> parts;
        for (const auto &[round, figures] : run.memoryMb)
            for (const auto &[part, mb] : figures)
                parts.insert(part);
        auto at = [&run](int round, const std::string &part) {
            const auto figures = run.memoryMb.find(round);
            if (figures == run.memoryMb.end() || !figures->second.count(part))
                return std::optional<double>();
            return std::optional<double>(figures->second.at(part));
        };
        for (const std::string &part : parts) {
            std::printf("  %-40s", part.c_str());
            // "… kept" is a count, not a size.
            const double scale = part.size() > 4 && part.substr(part.size() - 4) == "kept" ? 1024.0 : 1.0;
            for (int round : {0, 1, lastRound}) {
                if (const std::optional<double> mb = at(round, part))
                    std::printf(scale > 1.0 ? " %9.0f" : " %9.1f", *mb * scale);
                else
                    std::printf(" %9s", "");
            }
            if (const std::optional<double> one = at(1, part); one && before.count(part))
                std::printf(scale > 1.0 ? " %+9.0f" : " %+9.1f", (*one - before.at(part)) * scale);
            std::printf("\n");
        }
        // The mapped files that the first round made resident, 1 MB or more.
        if (!run.fileMb.count(1))
            return;
        std::vector<std::pair<double, std::string>> grown;
        const auto beforeFiles = run.fileMb.count(0) ? run.fileMb.at(0) : std::map<std::string, double>{};
        for (const auto &[file, mb] : run.fileMb.at(1)) {
            const double added = mb - (beforeFiles.count(file) ? beforeFiles.at(file) : 0.0);
            if (added >= 1.0)
                grown.emplace_back(added, file);
        }
        std::sort(grown.rbegin(), grown.rend());
        std::printf("%s: files the first round made resident, MB:", backend.c_str());
        for (const auto &[added, file] : grown)
            std::printf(" %s %+.1f;", file.c_str(), added);
        std::printf("\n");
    }

    Options m_options;
    std::vector<Sample> m_pages;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --pages is this driver's own; the rest are the shared options.
    std::set<std::string> only;
    std::vector<char *> shared;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::string(argv[i]) == "--pages" && i + 1 < argc) {
            for (const std::string &page : ChildRun::split(argv[++i], ','))
                only.insert(page);
        } else {
            shared.push_back(argv[i]);
        }
    }
    // A time-out of 0: one that grows with the number of pages.
    const std::optional<Options> options =
        ChildRun::parseOptions(int(shared.size()), shared.data(), "--rounds", {3, {}, 0});
    Bench bench(options.value_or(Options{}), only);
    if (!options || (!only.empty() && bench.empty())) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--backends software,opengl] [--timeout S] [--pages /a,/b]\n",
                     argv[0]);
        return 2;
    }
    return bench.run();
}
