// The development server: the fixture answers of the tests' fake server on
// 127.0.0.1, so the online features can be tried without the real servers.

#include "fake_http_server.h"
#include "fake_morphology_words.h"
#include "fake_speech_servers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
// The agreement pages: every "<name>.html" of the folder at "/xy/<name>.html".
int serveAgreementPages(FakeHttpServer &server, const QString &folder)
{
    int served = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        server.setReply(u"/xy/" + name, {.body = file.readAll(), .contentType = "text/html; charset=utf-8"});
        ++served;
    }
    return served;
}

// Each announcement of the page fixture answers the detail endpoint for its own id.
int serveAnnouncementDetails(FakeHttpServer &server, const QString &fixtures)
{
    QFile file(fixtures);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString detail = QStringLiteral("/api/announcements/modelId");
    const QJsonArray records = QJsonDocument::fromJson(file.readAll())
                                   .object()
                                   .value(QStringLiteral("/api/announcements/page"))
                                   .toObject()
                                   .value(QStringLiteral("body"))
                                   .toObject()
                                   .value(QStringLiteral("records"))
                                   .toArray();
    const auto idOf = [](const QJsonObject &object) {
        return object.value(QStringLiteral("modelId")).toVariant().toString();
    };
    for (const QJsonValue &record : records) {
        const QString id = idOf(record.toObject());
        server.setMatchReply(
            detail,
            [id, idOf](const FakeHttpServer::Request &request) {
                return idOf(QJsonDocument::fromJson(request.body).object()) == id;
            },
            FakeHttpServer::Reply::json(QJsonDocument(record.toObject()).toJson(QJsonDocument::Compact)));
    }
    return int(records.size());
}
} // namespace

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
    const QCommandLineOption morphologyOption(QStringLiteral("morphology"), QStringLiteral("形态学夹具文件"),
                                              QStringLiteral("file"), QStringLiteral(QUEYAN_DEV_MORPHOLOGY));
    const QCommandLineOption wordsOption(QStringLiteral("dictionary-words"), QStringLiteral("词典单词夹具文件"),
                                         QStringLiteral("file"), QStringLiteral(QUEYAN_DEV_DICTIONARY_WORDS));
    const QCommandLineOption casesOption(QStringLiteral("case-relations"), QStringLiteral("动词格关系夹具文件"),
        QStringLiteral("file"), QStringLiteral(QUEYAN_DEV_CASE_RELATIONS));
    parser.addOption(htmlOption);
    parser.addOption(clipsOption);
    parser.addOption(morphologyOption);
    parser.addOption(wordsOption);
    parser.addOption(casesOption);
    parser.process(app);

    QTextStream out(stdout);
    FakeHttpServer server;
    if (!server.loadFixtures(parser.value(fixturesOption))) {
        out << "无法读取夹具文件: " << parser.value(fixturesOption) << Qt::endl;
        return 1;
    }
    // The morphology server shares this one too: its paths start with "/api/morph/".
    if (!FakeMorphologyWords::load(server, parser.value(morphologyOption)))
        out << "无法读取形态学夹具文件: " << parser.value(morphologyOption) << Qt::endl;
    if (!FakeMorphologyWords::loadDictionary(server, parser.value(wordsOption)))
        out << "无法读取词典单词夹具文件: " << parser.value(wordsOption) << Qt::endl;
    if (!FakeMorphologyWords::loadCaseRelations(server, parser.value(casesOption)))
        out << "无法读取动词格关系夹具文件: " << parser.value(casesOption) << Qt::endl;
    serveAnnouncementDetails(server, parser.value(fixturesOption));
    if (serveAgreementPages(server, parser.value(htmlOption)) == 0)
        out << "没有找到协议页面: " << parser.value(htmlOption) << Qt::endl;
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        out << "无法监听端口 " << parser.value(portOption) << Qt::endl;
        return 1;
    }
    // The speech servers share this one: their paths do not meet.
    const QString clips = parser.value(clipsOption);
    if (!FakeSpeechServers::scriptFirstServer(server, clips) || !FakeSpeechServers::scriptSecondServer(server, clips)
        || !FakeSpeechServers::scriptApplicationServer(server, clips))
        out << "没有找到语音片段: " << clips << Qt::endl;
    out << "开发服务器已启动: " << server.baseUrl() << Qt::endl
        << "  QUEYAN_API_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_UPDATE_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_AGREEMENT_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_REACHABILITY_HOST=127.0.0.1" << Qt::endl
        << "  QUEYAN_TTS_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_TTS_V2_BASE_URL=" << server.baseUrl() << Qt::endl
        << "  QUEYAN_MORPHOLOGY_BASE_URL=" << server.baseUrl() << Qt::endl
        << "已有路径: " << server.paths().join(QStringLiteral(", ")) << Qt::endl;
    QObject::connect(&server, &FakeHttpServer::requestReceived, &server, [&](const QString &path) {
        const FakeHttpServer::Request &request = server.requests().constLast();
        out << request.method << ' ' << path << Qt::endl;
    });
    return app.exec();
}
