// The development server: the fixture answers of the tests' fake server on
// 127.0.0.1, so the online features can be tried without the real servers.
// Each area's answers come from its tests' folder (DevAnswers).

#include "dev_answers.h"
#include "fake_http_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <optional>
#include <vector>

namespace {
// The agreement pages: every "<name>.html" of the folder at "/xy/<name>.html".
int serveAgreementPages(FakeHttpServer &server, const QString &folder)
{
    // Counts only the pages that were really registered, so main can tell an empty or missing
    // folder, which gives 0, from a useful one.
    int served = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        // A page that cannot be opened is passed over and not counted; the others are still
        // served.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        server.setReply(u"/xy/" + name, {.body = file.readAll(), .contentType = "text/html; charset=utf-8"});
        ++served;
    }
    return served;
}
} // namespace

// Declares every option before parsing, then loads the shared fixtures, listens, lets each area
// add its answers and enters the event loop. Unreadable fixtures, a port that cannot be had or an
// unwritable request log end the program with 1; missing pages or a failing area only print a
// line, and the rest is served.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("queyan_dev_server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("雀言坊开发服务器"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("端口（0 为任选）"),
                                        QStringLiteral("port"), QStringLiteral("8765"));
    const QCommandLineOption fixturesOption(QStringLiteral("fixtures"), QStringLiteral("夹具文件"),
                                            QStringLiteral("file"), QStringLiteral(QUEYAN_DEV_FIXTURES));
    const QCommandLineOption htmlOption(QStringLiteral("html"), QStringLiteral("协议页面目录"), QStringLiteral("dir"),
                                        QStringLiteral(QUEYAN_DEV_HTML));
    parser.addOption(portOption);
    parser.addOption(fixturesOption);
    const QCommandLineOption clipsOption(QStringLiteral("clips"), QStringLiteral("语音片段目录"), QStringLiteral("dir"),
                                         QStringLiteral(QUEYAN_SPEECH_CLIPS));
    parser.addOption(htmlOption);
    parser.addOption(clipsOption);
    // For the journeys, which check what the program sent: one JSON line a
    // request, written as it is answered.
    const QCommandLineOption requestLogOption(QStringLiteral("request-log"), QStringLiteral("请求记录文件"),
                                              QStringLiteral("file"));
    parser.addOption(requestLogOption);
    // The options of the areas' own fixture files, in the order of DevAnswers::all().
    std::vector<std::optional<QCommandLineOption>> answerOptions;
    // Adds one entry for each area, an empty one where the area has no option, so that index i
    // here and in DevAnswers::all() mean the same area further down.
    for (const DevAnswers &answers : DevAnswers::all()) {
        if (answers.option.isEmpty()) {
            answerOptions.emplace_back();
            continue;
        }
        // The default is relative to the source folder: with "/src" as that folder and "a/b.json"
        // as the fixture, the option defaults to "/src/a/b.json".
        answerOptions.emplace_back(QCommandLineOption(answers.option, answers.optionText, QStringLiteral("file"),
                                                      QStringLiteral(QUEYAN_SOURCE_DIR "/") + answers.defaultFixture));
        parser.addOption(*answerOptions.back());
    }
    // Has to come after the last addOption, since process() ends the program on an option it does
    // not know; --help also ends it here.
    parser.process(app);

    QTextStream out(stdout);
    FakeHttpServer server;
    if (!server.loadFixtures(parser.value(fixturesOption))) {
        out << "无法读取夹具文件: " << parser.value(fixturesOption) << Qt::endl;
        return 1;
    }
    if (serveAgreementPages(server, parser.value(htmlOption)) == 0)
        out << "没有找到协议页面: " << parser.value(htmlOption) << Qt::endl;
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        out << "无法监听端口 " << parser.value(portOption) << Qt::endl;
        return 1;
    }
    const QString routes = parser.value(fixturesOption);
    const QString clips = parser.value(clipsOption);
    // Holds whatever an area hands back through keep until main returns. As it is declared after
    // the server, its objects are destroyed before the server is.
    std::vector<std::shared_ptr<void>> kept;
    for (qsizetype i = 0; i < DevAnswers::all().size(); ++i) {
        const DevAnswers &answers = DevAnswers::all().at(i);
        const std::optional<QCommandLineOption> &option = answerOptions.at(std::size_t(i));
        // An area without an option of its own gets an empty path here, together with the shared
        // fixtures file and the clips folder.
        const DevAnswers::Context context{server, option ? parser.value(*option) : QString(), routes, clips};
        std::shared_ptr<void> keep;
        // An empty string means success; any other text is the message to print, and the loop goes
        // on with the next area.
        const QString failure = answers.serve(context, keep);
        if (!failure.isEmpty())
            out << failure << Qt::endl;
        kept.push_back(std::move(keep));
    }
    out << "开发服务器已启动: " << server.baseUrl() << Qt::endl
        << "  QUEYAN_API_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_UPDATE_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_AGREEMENT_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_REACHABILITY_HOST=127.0.0.1" << Qt::endl
        << "  QUEYAN_TTS_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_TTS_V2_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_MORPHOLOGY_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_STRESS_BASE_URL=" << server.baseUrl() << Qt::endl
        << "已有路径: " << server.paths().join(QStringLiteral(", ")) << Qt::endl;
    // Without --request-log the name is empty and the file stays closed, which the handler below
    // checks with isOpen(). Append keeps the lines of earlier starts.
    QFile requestLog(parser.value(requestLogOption));
    if (parser.isSet(requestLogOption) && !requestLog.open(QIODevice::WriteOnly | QIODevice::Append)) {
        out << "无法写入请求记录: " << requestLog.fileName() << Qt::endl;
        return 1;
    }
    // The lambda holds references to locals of main, which live on because exec() returns only
    // when the program ends. It relies on the server having added the request to requests() before
    // it emits the signal.
    QObject::connect(&server, &FakeHttpServer::requestReceived, &server, [&](const QString &path) {
        const FakeHttpServer::Request &request = server.requests().constLast();
        out << request.method << ' ' << path << Qt::endl;
        if (requestLog.isOpen()) {
            const QJsonObject line{{QStringLiteral("method"), request.method},
                                   {QStringLiteral("path"), path},
                                   {QStringLiteral("query"), request.query.toString(QUrl::FullyDecoded)},
                                   {QStringLiteral("body"), QString::fromUtf8(request.body)}};
            // Compact JSON has no line breaks of its own and escapes those in a body, so one
            // request stays one line, such as {"body":"","method":"GET","path":"/a","query":""}.
            requestLog.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
            // Lets a reader see the request while the server is still running.
            requestLog.flush();
        }
    });
    return app.exec();
}
