// The development server: the fixture answers of the tests' fake server on
// 127.0.0.1, so the online features can be tried without the real servers.

#include "fake_feedback_server.h"
#include "fake_http_server.h"
#include "fake_invite_server.h"
#include "fake_morphology_words.h"
#include "fake_recordings_server.h"
#include "fake_speech_servers.h"
#include "fake_stress_words.h"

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

// The text check grades the fixture's sentence (the page's example); any
// other text is declined with a message that names the sentence it knows.
void serveTextCheck(FakeHttpServer &server, const QString &fixtures)
{
    QFile file(fixtures);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString path = QStringLiteral("/api/text-check/check");
    const QJsonObject graded = QJsonDocument::fromJson(file.readAll())
                                   .object()
                                   .value(path)
                                   .toObject()
                                   .value(QStringLiteral("body"))
                                   .toObject();
    const QString sentence =
        graded.value(QStringLiteral("data")).toObject().value(QStringLiteral("originalText")).toString();
    if (sentence.isEmpty())
        return;
    server.setMatchReply(
        path,
        [sentence](const FakeHttpServer::Request &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            return body.value(QStringLiteral("russianText")).toString() == sentence;
        },
        FakeHttpServer::Reply::json(QJsonDocument(graded).toJson(QJsonDocument::Compact)));
    const QJsonObject declined{{QStringLiteral("success"), false},
                               {QStringLiteral("message"), QString(u"开发服务器只批改示例句子：" + sentence)},
                               {QStringLiteral("code"), 4000},
                               {QStringLiteral("data"), QJsonValue::Null}};
    server.setReply(path, FakeHttpServer::Reply::json(QJsonDocument(declined).toJson(QJsonDocument::Compact)));
}

// Pages 2 and 3 of the leaderboard after the fixture's first page: 57
// learners in all, some without a picture, so the tab loads more as it
// scrolls and ends with its end card.
void serveLeaderboardPages(FakeHttpServer &server, const QString &fixtures)
{
    QFile file(fixtures);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString path = QStringLiteral("/api/leaderboard");
    const QJsonObject first = QJsonDocument::fromJson(file.readAll())
                                  .object()
                                  .value(path)
                                  .toObject()
                                  .value(QStringLiteral("body"))
                                  .toObject();
    const QJsonObject data = first.value(QStringLiteral("data")).toObject();
    const int total = data.value(QStringLiteral("totalUsers")).toInt(57);
    const int size = data.value(QStringLiteral("pageSize")).toInt(20);
    const int pages = (total + size - 1) / size;
    const QStringList names {u"白桦"_qs, u"塔尼娅"_qs, u"许晨"_qs, u"季马"_qs, u"高远"_qs, u"柳芭"_qs, u"何苗"_qs,
        u"瓦洛佳"_qs, u"秦川"_qs, u"叶莲娜"_qs};
    for (int page = 2; page <= pages; ++page) {
        QJsonArray rows;
        for (int rank = (page - 1) * size + 1; rank <= std::min(page * size, total); ++rank) {
            rows.append(QJsonObject {{QStringLiteral("userid"), QStringLiteral("rank-%1").arg(rank)},
                {QStringLiteral("nickname"), names.at(rank % names.size())},
                {QStringLiteral("avatar"), rank % 3 == 0 ? QString() : u"/static/avatar/default.png"_qs},
                {QStringLiteral("rank"), rank}, {QStringLiteral("totalWordsLearned"), 3200 - rank * 40},
                {QStringLiteral("continuousLearningDays"), std::max(1, 60 - rank)},
                {QStringLiteral("score"), 9800.0 - rank * 155.5}, {QStringLiteral("isCurrentUser"), false}});
        }
        QJsonObject answer = data;
        answer.insert(QStringLiteral("topUsers"), rows);
        answer.insert(QStringLiteral("currentPage"), page);
        answer.insert(QStringLiteral("totalPages"), pages);
        answer.insert(QStringLiteral("hasMore"), page < pages);
        QJsonObject body = first;
        body.insert(QStringLiteral("data"), answer);
        const QString wanted = QString::number(page);
        server.setMatchReply(
            path,
            [wanted](const FakeHttpServer::Request &request) {
                return request.query.queryItemValue(QStringLiteral("page")) == wanted;
            },
            FakeHttpServer::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }
}

// Learners' recordings of the first learned word and of a word of the learning batch,
// speaking the word clip; the signed-in user of the fixtures ("dev-user-1") has one of them.
void seedRecordings(FakeRecordingsServer &recordings, const QString &clips)
{
    const QByteArray clip = FakeSpeechServers::clip(clips, QStringLiteral("word.mp3"));
    if (clip.isEmpty())
        return;
    const struct
    {
        const char *wordId, *userId, *nickname, *avatar, *time;
        int duration;
        const char *wordText;
    } seeds[] = {
        {"lw1", "dev-user-7", "莫斯科的雪", "", "2026-12-10T08:30:00+08:00", 2, "книга"},
        {"lw1", "dev-user-1", "开发测试用户", "/static/avatar/default.png", "2026-12-12T20:15:00+08:00", 1, "книга"},
        {"lw1", "dev-user-9", "", "", "2026-12-14T12:05:00+08:00", 3, "книга"},
        {"w-2", "dev-user-7", "莫斯科的雪", "", "2026-12-11T09:40:00+08:00", 2, "читать"},
        {"w-2", "dev-user-9", "小熊", "", "2026-12-13T18:22:00+08:00", 1, "читать"},
        // The signed-in user's own, one of them of a word the server does not name.
        {"w-2", "dev-user-1", "开发测试用户", "/static/avatar/default.png", "2026-12-15T07:48:00+08:00", 2, "читать"},
        {"w-9", "dev-user-1", "开发测试用户", "/static/avatar/default.png", "2026-12-16T21:03:00+08:00", 0, ""},
    };
    for (const auto &seed : seeds) {
        recordings.add({.wordId = QString::fromLatin1(seed.wordId),
                        .userId = QString::fromLatin1(seed.userId),
                        .nickname = QString::fromUtf8(seed.nickname),
                        .avatar = QString::fromLatin1(seed.avatar),
                        .duration = seed.duration > 0 ? std::optional<qint64>(seed.duration) : std::nullopt,
                        .uploadTime = QString::fromLatin1(seed.time),
                        .wordText = QString::fromUtf8(seed.wordText)},
                       clip);
    }
}
// Earlier feedback of the signed-in user, one of each status, two with a reply.
void seedFeedback(FakeFeedbackServer &feedback)
{
    const struct
    {
        const char *content, *category, *status, *time, *reply;
    } seeds[] = {
        {"希望增加俄语动词变位的专项练习", "suggestion", "completed", "2026-11-20T10:15:00Z",
         "感谢建议！动词变位练习已在新版本的渐进式学习中上线。"},
        {"闪卡模式偶尔不能翻面", "bug", "processing", "2026-12-02T08:40:00Z", ""},
        {"能否支持导入自己的单词表？", "question", "rejected", "2026-12-05T13:05:00Z",
         "目前暂不支持导入文件，您可以在自定义词书中逐个或批量添加单词。"},
        {"听写训练的语速能再慢一点吗", "other", "pending", "2026-12-12T02:30:00Z", ""},
    };
    for (const auto &seed : seeds)
        feedback.add({.content = QString::fromUtf8(seed.content), .category = QString::fromLatin1(seed.category),
                      .status = QString::fromLatin1(seed.status), .createdAt = QString::fromLatin1(seed.time),
                      .adminReply = QString::fromUtf8(seed.reply)});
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
    const QCommandLineOption stressOption(QStringLiteral("stress"), QStringLiteral("重音夹具文件"), QStringLiteral("file"),
                                          QStringLiteral(QUEYAN_DEV_STRESS));
    parser.addOption(stressOption);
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
    // The stress server too: "/api/stress" and "/api/stress/batch".
    if (!FakeStressWords::load(server, parser.value(stressOption)))
        out << "无法读取重音夹具文件: " << parser.value(stressOption) << Qt::endl;
    if (!FakeMorphologyWords::loadCaseRelations(server, parser.value(casesOption)))
        out << "无法读取动词格关系夹具文件: " << parser.value(casesOption) << Qt::endl;
    serveAnnouncementDetails(server, parser.value(fixturesOption));
    serveTextCheck(server, parser.value(fixturesOption));
    serveLeaderboardPages(server, parser.value(fixturesOption));
    if (serveAgreementPages(server, parser.value(htmlOption)) == 0)
        out << "没有找到协议页面: " << parser.value(htmlOption) << Qt::endl;
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        out << "无法监听端口 " << parser.value(portOption) << Qt::endl;
        return 1;
    }
    // The speech servers share this one: their paths do not meet.
    const QString clips = parser.value(clipsOption);
    FakeRecordingsServer recordings(server);
    seedRecordings(recordings, clips);
    // 23 invited friends and the counters (in an error envelope that carries data).
    FakeInviteServer invites(server);
    FakeFeedbackServer feedback(server);
    seedFeedback(feedback);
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
        << "  QUEYAN_STRESS_BASE_URL=" << server.baseUrl() << Qt::endl
        << "已有路径: " << server.paths().join(QStringLiteral(", ")) << Qt::endl;
    QObject::connect(&server, &FakeHttpServer::requestReceived, &server, [&](const QString &path) {
        const FakeHttpServer::Request &request = server.requests().constLast();
        out << request.method << ' ' << path << Qt::endl;
    });
    return app.exec();
}
