// One journey of a learner through the built program: the development server
// on a free port, a fresh profile agreed to the terms and signed in as the
// server's user, then the program itself, offscreen, with the frame probe
// running the journey's script in it (tools/probe/journey_script.h). The
// journey passes when every step came within its time limit, no error toast
// showed, the program ended cleanly, and the server got every record that
// the script's "posted <path> [<text>]" lines name.
//
//   queyan_journey <script>
#include "child_run.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The whole journey's limit; each step has its own, far shorter.
constexpr int journeySeconds = 420;

struct Expectation
{
    int line = 0;
    QString path;
    QString text;
};

std::vector<Expectation> expectations(const QString &script)
{
    std::vector<Expectation> found;
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    int line = 0;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        ++line;
        const QString text = QString::fromUtf8(raw).trimmed();
        if (!text.startsWith(QStringLiteral("posted ")))
            continue;
        const QStringList words = text.mid(7).trimmed().split(u' ', Qt::SkipEmptyParts);
        found.push_back({line, words.value(0), words.mid(1).join(u' ')});
    }
    return found;
}

QString readText(const fs::path &file)
{
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// The requests of that path, their bodies and queries as the server got them.
bool wasPosted(const QString &requestLog, const Expectation &expected)
{
    for (const QString &line : requestLog.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject request = QJsonDocument::fromJson(line.toUtf8()).object();
        if (request.value(QStringLiteral("path")).toString() != expected.path)
            continue;
        const QString sent = request.value(QStringLiteral("body")).toString() + u' '
                             + request.value(QStringLiteral("query")).toString();
        if (expected.text.isEmpty() || sent.contains(expected.text))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <script>\n", argv[0]);
        return 2;
    }
    const QString script = QString::fromLocal8Bit(argv[1]);
    ChildRun::Sandbox box;
    const fs::path requests = box.root() / "requests.jsonl";
    ChildRun::DevServer server(QUEYAN_JOURNEY_DEV_SERVER, box, requests.string());
    if (!box.valid() || server.url().empty()) {
        std::fprintf(stderr, "the development server did not start:\n%s\n",
                     qPrintable(readText(box.root() / "dev-server.txt")));
        return 1;
    }
    std::vector<std::string> environment = server.environment(true);
    // The web views of the agreement and the articles, as root.
    environment.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");

    // The profile as a learner leaves it after agreeing to the terms and
    // signing in: written through the program's own store.
    const ChildRun::Launch agree{QUEYAN_JOURNEY_AGREE, "software", {}, 60, nullptr, environment,
                                 {"hasAgreedToTerms=true", "marketingPosterEnabled=false", "sessionToken=dev-token",
                                  R"(userInfo={"userId":"dev-user-1","email":"learner@queyan.test","nickname":"开发测试用户"})"}};
    if (!ChildRun::run(agree, box).ok)
        return 1;

    const fs::path journeyLog = box.root() / "journey.log";
#ifndef QUEYAN_JOURNEY_PRELOAD_FIRST
#define QUEYAN_JOURNEY_PRELOAD_FIRST ""
#endif
    environment.push_back(std::string("LD_PRELOAD=") + QUEYAN_JOURNEY_PRELOAD_FIRST + QUEYAN_JOURNEY_PROBE);
    environment.push_back("QUEYAN_JOURNEY=" + script.toStdString());
    environment.push_back("QUEYAN_JOURNEY_LOG=" + journeyLog.string());
    const long long started = ChildRun::monotonicNs();
    ChildRun::Launch program{QUEYAN_JOURNEY_PROGRAM, "software", {}, journeySeconds, nullptr, environment, {}};
    // A program that does not end once its journey is done hangs where a
    // learner closes its window: that fails the journey too.
    program.over = [&journeyLog] { return readText(journeyLog).split(u'\n').contains(QStringLiteral("done")); };
    const ChildRun::Result result = ChildRun::run(program, box);
    const double seconds = double(ChildRun::monotonicNs() - started) / 1e9;

    const QString log = readText(journeyLog);
    std::printf("%s", qPrintable(log));
    if (result.killedWhenOver)
        std::printf("fail: the program did not end within %d s of the journey's end and was killed\n",
                    program.graceSeconds);
    bool passed = result.ok && !result.killedWhenOver && log.split(u'\n').contains(QStringLiteral("done"));
    const QString requestLog = readText(requests);
    for (const Expectation &expected : expectations(script)) {
        if (wasPosted(requestLog, expected))
            continue;
        passed = false;
        std::printf("fail %d: the server got no %s%s%s\n", expected.line, qPrintable(expected.path),
                    expected.text.isEmpty() ? "" : " holding ", qPrintable(expected.text));
    }
    if (!passed) {
        // The end of the program's own log, where it said what went wrong.
        std::error_code ignored;
        for (const fs::directory_entry &entry : fs::directory_iterator(box.root() / "cache/queyan/log", ignored)) {
            const QStringList lines = readText(entry.path()).split(u'\n');
            std::printf("the program's log %s, its last lines:\n", entry.path().filename().c_str());
            for (const QString &line : lines.mid(std::max<qsizetype>(0, lines.size() - 40)))
                std::printf("  %s\n", qPrintable(line.left(300)));
        }
        std::printf("requests the server answered:\n");
        for (const QString &line : requestLog.split(u'\n', Qt::SkipEmptyParts))
            std::printf("  %s\n", qPrintable(line.left(300)));
    }
    std::printf("%s in %.1f s\n", passed ? "journey passed" : "journey FAILED", seconds);
    return passed ? 0 : 1;
}
