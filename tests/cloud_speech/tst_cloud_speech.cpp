/*
 * Checks the cloud speech clients against scripted local servers: what a request carries, which
 * answers count as success, where the clip is then fetched and what ends up in the cache folder.
 * Test methods build a Servers object, which points the clients at the fakes through environment
 * variables, replace single replies where a row asks for it, and call the engine factory. Table
 * rows pair a reply with the expected requests and file size. A later class lets one request hang
 * and moves a fake clock, and the last one plays the downloaded clips through a sound server.
 */
#include "base/http_utils.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_speech_servers.h"
#include "../speech/speech_fixture.h"
#include "test_paths.h"

#include "base/api.h"
#include "base/request_headers.h"
#include "speech/edge_tts_v2_downloader.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_api.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

#include <QTcpSocket>
#include <QTest>

#include <QCoroTask>

#include <memory>

using namespace SpeechFixture;
using Tts::TtsEngineType;
using Reply = FakeHttpServer::Reply;
using Path = std::optional<QString>;

namespace {
// The build has to define the macro as a string literal, since QStringLiteral takes nothing else.
const QString clipFolder = QStringLiteral(QUEYAN_SPEECH_CLIPS);

// Filler for a clip. The tests that use it check sizes and bytes and never play the file, so it
// need not be real sound.
QByteArray bytesOf(int size)
{
    return QByteArray(size, 'a');
}

// The status can change while body and type stay those of a good clip, so a row with 300 bytes and
// status 404 shows that the status alone leads to refusal.
Reply audio(const QByteArray &bytes, int status = 200)
{
    return {.status = status, .body = bytes, .contentType = "audio/mpeg"};
}

// A missing file reads as empty, so comparing it with a served clip fails in a plain way.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// None of the headers that only the application server's own client sends.
bool isPlain(const FakeHttpServer::Request &request)
{
    // The first header found is logged, so a failing test names the header that was sent and not
    // just the request.
    for (const QByteArray &name : RequestHeaders::names()) {
        if (request.hasHeader(name)) {
            qWarning() << "session header sent:" << name;
            return false;
        }
    }
    return true;
}

// The three servers the clients talk to, a fourth host for absolute clip
// addresses, and the speech settings the requests read.
struct Servers
{
    // The order counts: a server has to be started before its baseUrl() goes into the environment,
    // and the clip folder must hold the built clips or the script calls fail the test here.
    Servers()
    {
        QVERIFY(first.start());
        QVERIFY(second.start());
        QVERIFY(elsewhere.start());
        qputenv("QUEYAN_TTS_BASE_URL", first.baseUrl().toUtf8());
        // If the slash were kept, requests would go to "//api/v1/tts/generate", which is not a
        // scripted path.
        qputenv("QUEYAN_TTS_V2_BASE_URL", (second.baseUrl() + u'/').toUtf8()); // a trailing "/" is dropped
        QVERIFY(FakeSpeechServers::scriptFirstServer(first, clipFolder));
        QVERIFY(FakeSpeechServers::scriptSecondServer(second, clipFolder));
        QVERIFY(FakeSpeechServers::scriptApplicationServer(app.server, clipFolder));
        // The real-person synthesis goes through the shared client.
        app.serveSharedClient();
        store = registerStore(QStringLiteral("cloud"));
        QVERIFY(store);
        settings = Registry::instance().put<TtsSettingsManager>(new TtsSettingsManager);
        // The folder outlasts a test and rows use the same keys again. A file left by an earlier
        // row would break the check that a refused clip leaves none.
        QDir(TtsCacheManager::directory()).removeRecursively();
    }
    // The environment belongs to the process, so the variables would otherwise send later tests to
    // servers that are gone. The registry is emptied in the destructor's body, which runs before
    // the members are destroyed, so registered objects are released while the clock and the
    // servers still exist.
    ~Servers()
    {
        qunsetenv("QUEYAN_TTS_BASE_URL");
        qunsetenv("QUEYAN_TTS_V2_BASE_URL");
        TestSupport::resetRegistry();
    }

    // Members are built in this order and destroyed in reverse, so the fake clock is in place
    // before the servers and the factory exist and goes after them.
    FakeClock clock;
    FakeAppServer app;
    FakeHttpServer first;
    FakeHttpServer second;
    FakeHttpServer elsewhere;
    SpService *store = nullptr;
    TtsSettingsManager *settings = nullptr;
    // The factory gets no system synthesizer: its callback returns null. Tests that choose the
    // system engine therefore exercise just the gating of the cloud paths.
    TtsEngineFactory factory{[]() -> SystemSpeechSynthesizer * { return nullptr; }};
};

// The key becomes the file name: "k1" gives "k1.mp3" in the cache folder. The real-person voice
// passes ".wav" as its suffix.
QString clipPath(const QString &key, const QString &suffix = u".mp3"_qs)
{
    return TtsCacheManager::directory() + u'/' + key + suffix;
}

// A refused clip (`written` < 0) leaves no file; an accepted one is the
// served bytes, unchanged, at `file`.
void verifyClip(const Path &path, const QString &file, const QByteArray &served, int written)
{
    if (written < 0) {
        QCOMPARE(path, Path());
        QVERIFY(!QFile::exists(file));
        return;
    }
    QCOMPARE(path, Path(file));
    // Keeps the table honest: a row that promises 100 bytes but scripts a clip of 300 fails here,
    // before the file is compared.
    QCOMPARE(served.size(), written);
    QCOMPARE(readAll(file), served);
}

// The columns of a speech request's inputs.
void addSpeechInputColumns()
{
    // Call this before adding further columns, since rows stream their values in column order. The
    // double named "rate" is an offset, with 0 for normal speed.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("voice");
    QTest::addColumn<double>("rate");
}

} // namespace

// The first speech server: its body, success rule and clip address.
class TestFirstSpeechServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestBody_data()
    {
        addSpeechInputColumns();
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<QByteArray>("body");
        // An empty voice falls back to the Ruzezon default voice. Rate 0, volume 1 and pitch 1 are
        // the neutral values and are still sent, each with a plus sign: "+0%", "+0%" and "+0Hz".
        QTest::addRow("defaults") << u"привет"_qs << u"ru"_qs << QString() << 0.0 << 1.0 << 1.0
                                  << QByteArray(R"({"text":"привет","voice":"ru-RU-SvetlanaNeural","rate":"+0%",)"
                                                R"("volume":"+0%","pitch":"+0Hz","quality":"fast"})");
        // The rate 0.25 is sent as +50%, while the second server's rows send 0.2 as +20%, so the
        // two clients scale the same input differently. Volume and pitch count from 1: 1.5 gives
        // +50% and 1.2 gives +10Hz. The voice is chosen by the word 男声 together with the language.
        QTest::addRow("male Chinese, faster, louder, higher")
            << u"你好"_qs << u"zh"_qs << u"男声"_qs << 0.25 << 1.5 << 1.2
            << QByteArray(R"({"text":"你好","voice":"zh-CN-YunxiNeural","rate":"+50%","volume":"+50%",)"
                          R"("pitch":"+10Hz","quality":"fast"})");
    }
    // Runs one download through to the cached file. Text, language, voice and rate are arguments,
    // while volume and pitch reach the request through the stored settings, so those must be set
    // before the call.
    void requestBody()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, voice);
        QFETCH(double, rate);
        QFETCH(double, volume);
        QFETCH(double, pitch);
        QFETCH(QByteArray, body);
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::edgeTts);
        s.settings->setVolume(volume);
        s.settings->setPitch(pitch);
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromEdgeTts(text, language, voice, u"k1"_qs, rate));
        QCOMPARE(path, Path(clipPath(u"k1"_qs)));
        const QList<FakeHttpServer::Request> posts = s.first.requestsTo(u"/api/tts"_qs);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].method, u"POST"_qs);
        // The body is compared as bytes, so the order of the keys and the missing spaces are part
        // of what the test fixes.
        QCOMPARE(posts[0].body, body);
        QCOMPARE(posts[0].header("content-type"), QByteArray("application/json"));
        QVERIFY(isPlain(posts[0]));
        // The clip's own request must be free of session headers too, not just the synthesis
        // request.
        QVERIFY(isPlain(s.first.requestsTo(FakeSpeechServers::firstServerClipPath).value(0)));
        QCOMPARE(readAll(*path), FakeSpeechServers::clip(clipFolder, u"word.mp3"_qs));
    }

    void unsupportedLanguageSendsNothing()
    {
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::edgeTts);
        // There is no voice for "es", so the client gives up before it connects. Checking the list
        // of all requests, not one path, also rules out a stray clip or test request.
        QCOMPARE(QCoro::waitFor(s.factory.downloadAudioFromEdgeTts(u"hola"_qs, u"es"_qs, {}, u"k"_qs, 0)), Path());
        QVERIFY(s.first.requests().isEmpty());
    }

    void answers_data()
    {
        QTest::addColumn<Reply>("answer");
        QTest::addColumn<Reply>("clip");
        QTest::addColumn<QString>("clipAt"); // where the clip was asked for; empty: nowhere
        QTest::addColumn<int>("written");    // bytes in the file, -1: no file
        // Shared by the rows whose answer is good in itself, so that in those rows the clip or the
        // HTTP status decides the outcome.
        const QByteArray relative = R"({"success":true,"data":{"audio_url":"/files/a.mp3"}})";
        QTest::addRow("relative address, against the base alone")
            << Reply::json(relative) << audio(bytesOf(300)) << u"/files/a.mp3"_qs << 300;
        // The smallest accepted clip has 100 bytes. This row and the next fix both sides of the
        // limit: 100 is written, 99 is asked for but leaves no file.
        QTest::addRow("100 bytes are written") << Reply::json(relative) << audio(bytesOf(100)) << u"/files/a.mp3"_qs << 100;
        QTest::addRow("99 bytes are refused") << Reply::json(relative) << audio(bytesOf(99)) << u"/files/a.mp3"_qs << -1;
        QTest::addRow("empty clip") << Reply::json(relative) << audio({}) << u"/files/a.mp3"_qs << -1;
        QTest::addRow("clip not found") << Reply::json(relative) << audio(bytesOf(300), 404) << u"/files/a.mp3"_qs << -1;
        // The 400 bytes are well above the minimum of 100, so a size check can't catch this one.
        // The broken transfer itself must lead to refusal.
        QTest::addRow("clip cut off") << Reply::json(relative) << Reply{.body = bytesOf(400), .cutOff = true}
                                      << u"/files/a.mp3"_qs << -1;
        // Success has to be the JSON value true. The text "true" is refused, and the client must
        // not even ask for the clip, although the address is there.
        QTest::addRow("success as the text true")
            << Reply::json(R"({"success":"true","data":{"audio_url":"/files/a.mp3"}})") << audio(bytesOf(300))
            << QString() << -1;
        QTest::addRow("success false") << Reply::json(R"({"success":false,"data":{"audio_url":"/files/a.mp3"}})")
                                       << audio(bytesOf(300)) << QString() << -1;
        QTest::addRow("no address") << Reply::json(R"({"success":true,"data":{}})") << audio(bytesOf(300)) << QString()
                                    << -1;
        // The body is a good answer, so the status 500 alone must stop the client before the clip.
        QTest::addRow("server error") << Reply::json(relative, 500) << audio(bytesOf(300)) << QString() << -1;
        QTest::addRow("not JSON") << Reply::json("<html>busy</html>") << audio(bytesOf(300)) << QString() << -1;
    }
    void answers()
    {
        QFETCH(Reply, answer);
        QFETCH(Reply, clip);
        QFETCH(QString, clipAt);
        QFETCH(int, written);
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::edgeTts);
        // The clip is served even in rows that must not fetch it. A client that wrongly went on
        // would succeed, and the request count below would show it.
        s.first.setReply(u"/api/tts"_qs, answer);
        s.first.setReply(u"/files/a.mp3"_qs, clip);
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromEdgeTts(u"да"_qs, u"ru"_qs, {}, u"k2"_qs, 0));
        QCOMPARE(s.first.requestsTo(u"/files/a.mp3"_qs).size(), clipAt.isEmpty() ? 0 : 1);
        verifyClip(path, clipPath(u"k2"_qs), clip.body, written);
    }

    // The first server is asked when it is the current engine or when it is preferred; the
    // preference opens it even while another engine is chosen.
    void gating_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<bool>("preferEdge");
        QTest::addColumn<bool>("asks");
        QTest::addRow("its own engine") << TtsEngineType::edgeTts << false << true;
        QTest::addRow("the second server, not preferred") << TtsEngineType::edgeTtsV2 << false << false;
        QTest::addRow("the second server, first preferred") << TtsEngineType::edgeTtsV2 << true << true;
        QTest::addRow("word audio") << TtsEngineType::wordsTtsApi << false << false;
        QTest::addRow("system engine, first preferred") << TtsEngineType::system << true << true;
    }
    void gating()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(bool, preferEdge);
        QFETCH(bool, asks);
        Servers s;
        s.factory.setCurrentEngine(engine);
        s.factory.setPreferEdgeTts(preferEdge);
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromEdgeTts(u"да"_qs, u"ru"_qs, {}, u"k3"_qs, 0));
        QCOMPARE(path.has_value(), asks);
        // A granted download makes two requests, the synthesis and then the clip. A refused one
        // makes none at all.
        QCOMPARE(s.first.requests().size(), asks ? 2 : 0);
    }

    // Same strict rule as for synthesis: neither the text "true" nor the number 1 counts as
    // success.
    void connectionTest_data()
    {
        QTest::addColumn<Reply>("answer");
        QTest::addColumn<bool>("up");
        QTest::addRow("success true") << Reply::json(R"({"success":true})") << true;
        QTest::addRow("success as the text true") << Reply::json(R"({"success":"true"})") << false;
        QTest::addRow("success 1") << Reply::json(R"({"success":1})") << false;
        QTest::addRow("success false") << Reply::json(R"({"success":false})") << false;
        QTest::addRow("status 500") << Reply::json(R"({"success":true})", 500) << false;
        QTest::addRow("not JSON") << Reply::json("ok") << false;
        // The body would pass if it were read, so the cut connection itself has to make the test
        // fail.
        QTest::addRow("cut off") << Reply{.body = R"({"success":true})", .cutOff = true} << false;
    }
    void connectionTest()
    {
        QFETCH(Reply, answer);
        QFETCH(bool, up);
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::system); // the test runs whatever the engine
        s.first.setReply(u"/api/test"_qs, answer);
        QCOMPARE(QCoro::waitFor(s.factory.testEdgeTtsConnection()), up);
        QCOMPARE(s.first.requestsTo(u"/api/test"_qs).size(), 1);
        QCOMPARE(s.first.requestsTo(u"/api/test"_qs)[0].method, u"GET"_qs);
        QVERIFY(isPlain(s.first.requestsTo(u"/api/test"_qs)[0]));
    }
};

// The second speech server: body and rate rule, success rule, clip addresses, the stream.
class TestSecondSpeechServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestBody_data()
    {
        addSpeechInputColumns();
        QTest::addColumn<QString>("sentVoice");
        QTest::addColumn<QString>("sentRate");
        // Fifty letters are the longest text that keeps its rate; the first row adds one more to
        // reach 51.
        const QString ru50 = QString(50, u'д');
        // The slow-down to -30% needs three things at once: the Ruzezon language, more than 50
        // characters and a rate of 0. The following rows take away one each: 50 characters give
        // +0%, 80 Chinese characters keep +0%, and 100 Ruzezon characters at 0.2 are sent as +20%.
        QTest::addRow("Ruzezon of 51 characters goes slower")
            << ru50 + u'а' << u"ru"_qs << QString() << 0.0 << u"ru-RU-SvetlanaNeural"_qs << u"-30%"_qs;
        QTest::addRow("Ruzezon of 50 characters") << ru50 << u"ru"_qs << QString() << 0.0 << u"ru-RU-SvetlanaNeural"_qs
                                                  << u"+0%"_qs;
        QTest::addRow("long Chinese keeps the rate")
            << QString(80, u'好') << u"zh"_qs << u"male"_qs << 0.0 << u"zh-CN-YunxiNeural"_qs << u"+0%"_qs;
        QTest::addRow("long Ruzezon at another rate")
            << ru50 + ru50 << u"ru"_qs << u"ru-RU-DmitryNeural"_qs << 0.2 << u"ru-RU-DmitryNeural"_qs << u"+20%"_qs;
        // The voice belongs to "ru" but the text is "zh", so the Chinese default voice is sent
        // instead. The rate -0.3 becomes -30% by plain conversion, not by the rule for long texts.
        QTest::addRow("a voice of the other language is replaced")
            << u"你好"_qs << u"zh"_qs << u"ru-RU-DmitryNeural"_qs << -0.3 << u"zh-CN-XiaoxiaoNeural"_qs << u"-30%"_qs;
    }
    // Calls the download and the stream with the same inputs and expects the same body at both
    // endpoints, so the voice and rate rules can't drift apart between the two.
    void requestBody()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, voice);
        QFETCH(double, rate);
        QFETCH(QString, sentVoice);
        QFETCH(QString, sentRate);
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::edgeTtsV2);
        s.settings->setVolume(0.5);
        s.settings->setPitch(0.8);
        QVERIFY(QCoro::waitFor(s.factory.downloadAudioFromEdgeTtsV2(text, language, voice, u"k"_qs, rate)));
        QVERIFY(QCoro::waitFor(s.factory.getEdgeTtsV2AudioStream(text, language, voice, rate)));
        // Built at run time because the text and voice vary. The settings 0.5 and 0.8 count from 1
        // and become -50% and -10Hz. The dumped text is compared byte for byte, so the client's
        // layout counts as well as its values.
        Json expected = Json::object();
        expected["text"] = text.toStdString();
        expected["voice"] = sentVoice.toStdString();
        expected["rate"] = sentRate.toStdString();
        expected["volume"] = "-50%";
        expected["pitch"] = "-10Hz";
        for (const QString &path : {u"/api/v1/tts/generate"_qs, u"/api/v1/tts/generate-stream"_qs}) {
            const QList<FakeHttpServer::Request> posts = s.second.requestsTo(path);
            QCOMPARE(posts.size(), 1);
            QCOMPARE(posts[0].method, u"POST"_qs);
            QCOMPARE(posts[0].body, QByteArray::fromStdString(expected.dump()));
            QCOMPARE(posts[0].header("content-type"), QByteArray("application/json"));
            QVERIFY(isPlain(posts[0]));
        }
        QVERIFY(isPlain(s.second.requestsTo(FakeSpeechServers::secondServerClipPath).value(0)));
    }

    void limits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("asks");
        // The limit is on characters, not on bytes: 5000 of these letters are 10000 bytes in UTF-8
        // and still pass, while one letter more is refused.
        QTest::addRow("5000 characters") << QString(5000, u'д') << u"ru"_qs << true;
        QTest::addRow("5001 characters") << QString(5001, u'д') << u"ru"_qs << false;
        QTest::addRow("no voice for the language") << u"hello"_qs << u"en"_qs << false;
    }
    void limits()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(bool, asks);
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::edgeTtsV2);
        // Download and stream share the limits, so each is called once and each must send either
        // one request or none.
        QCOMPARE(QCoro::waitFor(s.factory.downloadAudioFromEdgeTtsV2(text, language, {}, u"k"_qs, 0)).has_value(), asks);
        QCOMPARE(QCoro::waitFor(s.factory.getEdgeTtsV2AudioStream(text, language, {}, 0)).has_value(), asks);
        QCOMPARE(s.second.requestsTo(u"/api/v1/tts/generate"_qs).size(), asks ? 1 : 0);
        QCOMPARE(s.second.requestsTo(u"/api/v1/tts/generate-stream"_qs).size(), asks ? 1 : 0);
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer"); // "@" stands for the other host's address
        QTest::addColumn<int>("status");
        QTest::addColumn<Reply>("clip");
        QTest::addColumn<QString>("clipAt"); // "second:<path>", "other:<path>" or empty
        QTest::addColumn<int>("written");
        // A relative address is put behind the base plus "/api/v1": "/files/b.mp3" is fetched at
        // "/api/v1/files/b.mp3". The first server's client uses the base alone for the same
        // address.
        QTest::addRow("relative address, under /api/v1")
            << QByteArray(R"({"code":200,"data":{"audio_url":"/files/b.mp3"}})") << 200 << audio(bytesOf(200))
            << u"second:/api/v1/files/b.mp3"_qs << 200;
        // An address with its own host is used unchanged, so "/api/v1" must not be added to it.
        QTest::addRow("absolute address, as given")
            << QByteArray(R"({"code":200,"data":{"audio_url":"@/files/b.mp3"}})") << 200 << audio(bytesOf(150))
            << u"other:/files/b.mp3"_qs << 150;
        QTest::addRow("100 bytes") << QByteArray(R"({"code":200,"data":{"audio_url":"/files/b.mp3"}})") << 200
                                   << audio(bytesOf(100)) << u"second:/api/v1/files/b.mp3"_qs << 100;
        QTest::addRow("99 bytes") << QByteArray(R"({"code":200,"data":{"audio_url":"/files/b.mp3"}})") << 200
                                  << audio(bytesOf(99)) << u"second:/api/v1/files/b.mp3"_qs << -1;
        QTest::addRow("clip missing") << QByteArray(R"({"code":200,"data":{"audio_url":"/files/b.mp3"}})") << 200
                                      << audio(bytesOf(300), 404) << u"second:/api/v1/files/b.mp3"_qs << -1;
        QTest::addRow("code 500") << QByteArray(R"({"code":500,"message":"busy","data":{"audio_url":"/files/b.mp3"}})")
                                  << 200 << audio(bytesOf(300)) << QString() << -1;
        // The code must be the number 200; the text "200" is refused and no clip is asked for.
        QTest::addRow("code as the text 200")
            << QByteArray(R"({"code":"200","data":{"audio_url":"/files/b.mp3"}})") << 200 << audio(bytesOf(300))
            << QString() << -1;
        QTest::addRow("empty address") << QByteArray(R"({"code":200,"data":{"audio_url":""}})") << 200
                                       << audio(bytesOf(300)) << QString() << -1;
        // The HTTP status and the code in the body must both be right. Here the body says 200, but
        // the status 503 is enough to refuse.
        QTest::addRow("status 503") << QByteArray(R"({"code":200,"data":{"audio_url":"/files/b.mp3"}})") << 503
                                    << audio(bytesOf(300)) << QString() << -1;
    }
    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(Reply, clip);
        QFETCH(QString, clipAt);
        QFETCH(int, written);
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::edgeTtsV2);
        // The other host's port is known only once it runs, so the table holds a marker that is
        // filled in here. Answers without the marker pass through unchanged.
        answer.replace("@", s.elsewhere.baseUrl().toUtf8());
        s.second.setReply(u"/api/v1/tts/generate"_qs, Reply::json(answer, status));
        // The same clip lies on both hosts. A fetch from the wrong one would succeed and give the
        // right bytes, so the counts per host are what tells them apart.
        s.second.setReply(u"/api/v1/files/b.mp3"_qs, clip);
        s.elsewhere.setReply(u"/files/b.mp3"_qs, clip);
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromEdgeTtsV2(u"да"_qs, u"ru"_qs, {}, u"k4"_qs, 0));
        const int onSecond = int(s.second.requestsTo(u"/api/v1/files/b.mp3"_qs).size());
        const int onOther = int(s.elsewhere.requestsTo(u"/files/b.mp3"_qs).size());
        QCOMPARE(onSecond, clipAt.startsWith(u"second:") ? 1 : 0);
        QCOMPARE(onOther, clipAt.startsWith(u"other:") ? 1 : 0);
        // A host named by an answer must not receive the session headers either.
        if (onOther)
            QVERIFY(isPlain(s.elsewhere.requests()[0]));
        verifyClip(path, clipPath(u"k4"_qs), clip.body, written);
    }

    void stream_data()
    {
        QTest::addColumn<Reply>("answer");
        QTest::addColumn<bool>("given");
        QTest::addRow("the clip") << audio(bytesOf(4000)) << true;
        // The stream keeps the same minimum as the downloaded file: 100 bytes are handed on, 99
        // are not.
        QTest::addRow("100 bytes") << audio(bytesOf(100)) << true;
        QTest::addRow("99 bytes") << audio(bytesOf(99)) << false;
        QTest::addRow("empty") << audio({}) << false;
        QTest::addRow("status 500") << audio(bytesOf(4000), 500) << false;
        // All 4000 bytes may have arrived, yet a stream that did not end properly is withheld.
        QTest::addRow("cut off") << Reply{.body = bytesOf(4000), .contentType = "audio/mpeg", .cutOff = true} << false;
    }
    void stream()
    {
        QFETCH(Reply, answer);
        QFETCH(bool, given);
        Servers s;
        s.factory.setCurrentEngine(TtsEngineType::edgeTtsV2);
        s.second.setReply(u"/api/v1/tts/generate-stream"_qs, answer);
        const std::optional<QByteArray> bytes =
            QCoro::waitFor(s.factory.getEdgeTtsV2AudioStream(u"да"_qs, u"ru"_qs, {}, 0));
        QCOMPARE(bytes.has_value(), given);
        // The optional is read only when a result is due, since reading an empty one is undefined.
        if (given)
            QCOMPARE(*bytes, answer.body);
    }

    // The second server answers for its own engine alone. Unlike the first server, it is not
    // opened by the preference for the first, as the system row shows.
    void gating_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<bool>("preferEdge");
        QTest::addRow("first server") << TtsEngineType::edgeTts << false;
        QTest::addRow("system engine, first preferred") << TtsEngineType::system << true;
        QTest::addRow("real-person voice") << TtsEngineType::qwenTts << false;
        QTest::addRow("offline engine") << TtsEngineType::sherpaOnnx << false;
    }
    void gating()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(bool, preferEdge);
        Servers s;
        s.factory.setCurrentEngine(engine);
        s.factory.setPreferEdgeTts(preferEdge);
        QCOMPARE(QCoro::waitFor(s.factory.downloadAudioFromEdgeTtsV2(u"да"_qs, u"ru"_qs, {}, u"k"_qs, 0)), Path());
        QVERIFY(!QCoro::waitFor(s.factory.getEdgeTtsV2AudioStream(u"да"_qs, u"ru"_qs, {}, 0)));
        // Calls the downloader without the factory and hands it the engine directly: it has to
        // refuse a foreign engine by itself, not rely on the factory's check.
        QCOMPARE(QCoro::waitFor(EdgeTtsV2Downloader::downloadAudio(u"да"_qs, u"ru"_qs, {}, u"k"_qs, engine, 0)), Path());
        QVERIFY(s.second.requests().isEmpty());
    }
};

// The application server's word audio, sentence synthesis and real-person voice.
class TestApplicationSpeech : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QStringList>("items"); // name=value, decoded
        QTest::addRow("all three") << u"привет"_qs << u"ru"_qs << u"exiaomei"_qs
                                   << QStringList{u"word=привет"_qs, u"language=ru"_qs, u"voiceName=exiaomei"_qs};
        // The characters & + # and ? have to be percent-encoded in the address. A raw & would end
        // the word after "a" and start another item, and a raw # would cut the query off.
        QTest::addRow("query characters stay in the value")
            << u"a&b=c+d #e?"_qs << u"zh-CHS"_qs << QString()
            << QStringList{u"word=a&b=c+d #e?"_qs, u"language=zh-CHS"_qs};
        // An empty language or voice is left out of the query, not sent as an empty item.
        QTest::addRow("no language, no voice") << u"你好"_qs << QString() << QString() << QStringList{u"word=你好"_qs};
    }
    void wordQuery()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, voice);
        QFETCH(QStringList, items);
        Servers s;
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromWordsTtsApi(text, language, voice, u"w1"_qs));
        QCOMPARE(path, Path(clipPath(u"w1"_qs)));
        const QList<FakeHttpServer::Request> asked = s.app.server.requestsTo(u"/api/words-tts/audio-url"_qs);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].method, u"GET"_qs);
        QStringList sent;
        // Items are decoded but keep the order in which they were sent, so the list comparison
        // also fixes the order word, language, voiceName.
        for (const auto &[name, value] : asked[0].query.queryItems(QUrl::FullyDecoded))
            sent.append(name + u'=' + value);
        QCOMPARE(sent, items);
        QVERIFY(isPlain(asked[0]));
        QVERIFY(isPlain(s.app.server.requestsTo(FakeSpeechServers::wordClipPath).value(0)));
        QCOMPARE(readAll(*path), FakeSpeechServers::clip(clipFolder, u"word.mp3"_qs));
    }

    // The word audio is accepted when success is the value true, or when the code is the number 0
    // or 2000. Either is enough, so success false with code 2000 still leads to the clip. Texts
    // such as "true" or "2000" meet neither condition.
    void wordAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer"); // "@" stands for the other host's address
        QTest::addColumn<int>("status");
        QTest::addColumn<Reply>("clip");
        QTest::addColumn<QString>("clipAt"); // "app:<path>", "other:<path>" or empty
        QTest::addColumn<int>("written");
        QTest::addRow("success true") << QByteArray(R"({"success":true,"data":"/c/w.mp3"})") << 200
                                      << audio(bytesOf(300)) << u"app:/c/w.mp3"_qs << 300;
        QTest::addRow("success false with code 2000")
            << QByteArray(R"({"success":false,"code":2000,"data":"/c/w.mp3"})") << 200 << audio(bytesOf(300))
            << u"app:/c/w.mp3"_qs << 300;
        QTest::addRow("code 0") << QByteArray(R"({"code":0,"data":"/c/w.mp3"})") << 200 << audio(bytesOf(300))
                                << u"app:/c/w.mp3"_qs << 300;
        QTest::addRow("absolute address") << QByteArray(R"({"success":true,"data":"@/c/w.mp3"})") << 200
                                          << audio(bytesOf(300)) << u"other:/c/w.mp3"_qs << 300;
        QTest::addRow("success false with code 500")
            << QByteArray(R"({"success":false,"code":500,"message":"x","data":"/c/w.mp3"})") << 200
            << audio(bytesOf(300)) << QString() << -1;
        // A missing code must not be read as 0, since 0 counts as success; it is taken as -1.
        QTest::addRow("no code counts as -1") << QByteArray(R"({"success":false,"data":"/c/w.mp3"})") << 200
                                              << audio(bytesOf(300)) << QString() << -1;
        QTest::addRow("success as the text true") << QByteArray(R"({"success":"true","data":"/c/w.mp3"})") << 200
                                                  << audio(bytesOf(300)) << QString() << -1;
        QTest::addRow("code as the text 2000") << QByteArray(R"({"code":"2000","data":"/c/w.mp3"})") << 200
                                               << audio(bytesOf(300)) << QString() << -1;
        QTest::addRow("no address") << QByteArray(R"({"success":true})") << 200 << audio(bytesOf(300)) << QString()
                                    << -1;
        // The status comes before the body: success true does not help an answer with status 500.
        QTest::addRow("status 500") << QByteArray(R"({"success":true,"data":"/c/w.mp3"})") << 500
                                    << audio(bytesOf(300)) << QString() << -1;
        QTest::addRow("99 bytes") << QByteArray(R"({"success":true,"data":"/c/w.mp3"})") << 200 << audio(bytesOf(99))
                                  << u"app:/c/w.mp3"_qs << -1;
        QTest::addRow("100 bytes") << QByteArray(R"({"success":true,"data":"/c/w.mp3"})") << 200 << audio(bytesOf(100))
                                   << u"app:/c/w.mp3"_qs << 100;
        QTest::addRow("clip not found") << QByteArray(R"({"success":true,"data":"/c/w.mp3"})") << 200
                                        << audio(bytesOf(300), 404) << u"app:/c/w.mp3"_qs << -1;
    }
    void wordAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(Reply, clip);
        QFETCH(QString, clipAt);
        QFETCH(int, written);
        Servers s;
        answer.replace("@", s.elsewhere.baseUrl().toUtf8());
        s.app.server.setReply(u"/api/words-tts/audio-url"_qs, Reply::json(answer, status));
        s.app.server.setReply(u"/c/w.mp3"_qs, clip);
        // As the clip lies on both hosts, the two counts below tell whether the address in the
        // answer was followed or completed with the application server's base.
        s.elsewhere.setReply(u"/c/w.mp3"_qs, clip);
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromWordsTtsApi(u"да"_qs, u"ru"_qs, {}, u"w2"_qs));
        QCOMPARE(int(s.app.server.requestsTo(u"/c/w.mp3"_qs).size()), clipAt.startsWith(u"app:") ? 1 : 0);
        QCOMPARE(int(s.elsewhere.requestsTo(u"/c/w.mp3"_qs).size()), clipAt.startsWith(u"other:") ? 1 : 0);
        verifyClip(path, clipPath(u"w2"_qs), clip.body, written);
    }

    void sentenceBody_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("speed"); // 0: not stored
        QTest::addColumn<double>("volume");
        QTest::addColumn<QByteArray>("tail"); // the body after "text"
        // The region is dropped, so "ru-RU" is sent as "ru". With nothing stored, speed and volume
        // are both sent as "1.00", as texts with two decimals.
        QTest::addRow("nothing stored") << u"ru-RU"_qs << 0.0 << 0.0
                                        << QByteArray(R"("language":"ru","voiceName":"v","speed":"1.00","volume":"1.00"})");
        // The speed is held between 0.5 and 2 and the volume between 0.5 and 5: 3 is sent as
        // "2.00" and 0.2 as "0.50". The next row meets the opposite ends, 0.3 giving "0.50" and 9
        // giving "5.00". The language "zh" is sent as "zh-CHS".
        QTest::addRow("speed 3, volume 0.2 clamped")
            << u"zh"_qs << 3.0 << 0.2 << QByteArray(R"("language":"zh-CHS","voiceName":"v","speed":"2.00","volume":"0.50"})");
        QTest::addRow("speed 0.3, volume 9") << u"en"_qs << 0.3 << 9.0
                                             << QByteArray(R"("language":"en","voiceName":"v","speed":"0.50","volume":"5.00"})");
        QTest::addRow("in range") << u"ru"_qs << 1.5 << 2.5
                                  << QByteArray(R"("language":"ru","voiceName":"v","speed":"1.50","volume":"2.50"})");
    }
    void sentenceBody()
    {
        QFETCH(QString, language);
        QFETCH(double, speed);
        QFETCH(double, volume);
        QFETCH(QByteArray, tail);
        Servers s;
        // A 0 in the table leaves the setting untouched, which lets the first row test the default
        // instead of a stored value.
        if (speed > 0)
            s.settings->setPlaybackSpeed(speed);
        if (volume > 0)
            s.settings->setVolume(volume);
        const Path path =
            QCoro::waitFor(s.factory.downloadAudioFromYoudaoSentences(u"Я тут."_qs, language, u"v"_qs, u"s1"_qs));
        QCOMPARE(path, Path(clipPath(u"s1"_qs)));
        const QList<FakeHttpServer::Request> posts = s.app.server.requestsTo(u"/api/youdao/tts/sentences"_qs);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].method, u"POST"_qs);
        // The table holds just the part of the body that varies; the fixed text is put in front.
        // The result is compared as bytes.
        QCOMPARE(posts[0].body, R"({"text":"Я тут.",)" + tail);
        QCOMPARE(posts[0].header("content-type"), QByteArray("application/json"));
        QVERIFY(isPlain(posts[0]));
        QVERIFY(isPlain(s.app.server.requestsTo(FakeSpeechServers::sentenceClipPath).value(0)));
        QCOMPARE(readAll(*path), FakeSpeechServers::clip(clipFolder, u"sentence.mp3"_qs));
    }

    void sentenceAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<Reply>("clip");
        QTest::addColumn<bool>("clipAsked");
        QTest::addColumn<int>("written");
        QTest::addRow("success true") << QByteArray(R"({"success":true,"data":"/c/s.mp3"})") << 200
                                      << audio(bytesOf(500)) << true << 500;
        // Stricter than the word audio: there, code 2000 makes up for success false; here success
        // must be true, and the clip is not asked for.
        QTest::addRow("code 2000 without success")
            << QByteArray(R"({"success":false,"code":2000,"data":"/c/s.mp3"})") << 200 << audio(bytesOf(500)) << false
            << -1;
        QTest::addRow("refused key") << QByteArray(R"({"success":false,"code":401,"message":"key"})") << 200
                                     << audio(bytesOf(500)) << false << -1;
        QTest::addRow("empty address") << QByteArray(R"({"success":true,"data":""})") << 200 << audio(bytesOf(500))
                                       << false << -1;
        QTest::addRow("status 502") << QByteArray(R"({"success":true,"data":"/c/s.mp3"})") << 502
                                    << audio(bytesOf(500)) << false << -1;
        QTest::addRow("99 bytes") << QByteArray(R"({"success":true,"data":"/c/s.mp3"})") << 200 << audio(bytesOf(99))
                                  << true << -1;
        QTest::addRow("100 bytes") << QByteArray(R"({"success":true,"data":"/c/s.mp3"})") << 200 << audio(bytesOf(100))
                                   << true << 100;
        // With 800 bytes received the size is no reason to refuse, so the cut transfer has to be
        // noticed.
        QTest::addRow("clip cut off") << QByteArray(R"({"success":true,"data":"/c/s.mp3"})") << 200
                                      << Reply{.body = bytesOf(800), .cutOff = true} << true << -1;
    }
    void sentenceAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(Reply, clip);
        QFETCH(bool, clipAsked);
        QFETCH(int, written);
        Servers s;
        s.app.server.setReply(u"/api/youdao/tts/sentences"_qs, Reply::json(answer, status));
        // Served in refusing rows as well, so that a needless fetch shows up in the count and not
        // as a harmless 404.
        s.app.server.setReply(u"/c/s.mp3"_qs, clip);
        const Path path =
            QCoro::waitFor(s.factory.downloadAudioFromYoudaoSentences(u"Я тут."_qs, u"ru"_qs, u"v"_qs, u"s2"_qs));
        QCOMPARE(s.app.server.requestsTo(u"/c/s.mp3"_qs).size(), clipAsked ? 1 : 0);
        verifyClip(path, clipPath(u"s2"_qs), clip.body, written);
    }

    void sentenceLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("asks");
        // The limit counts characters: 2048 of these letters take 4096 bytes in UTF-8 and are
        // still sent. One more and the client returns nothing without a request.
        QTest::addRow("2048 characters") << 2048 << true;
        QTest::addRow("2049 characters") << 2049 << false;
    }
    void sentenceLimit()
    {
        QFETCH(int, length);
        QFETCH(bool, asks);
        Servers s;
        const Path path = QCoro::waitFor(
            s.factory.downloadAudioFromYoudaoSentences(QString(length, u'д'), u"ru"_qs, u"v"_qs, u"s3"_qs));
        QCOMPARE(path.has_value(), asks);
        QCOMPARE(s.app.server.requestsTo(u"/api/youdao/tts/sentences"_qs).size(), asks ? 1 : 0);
    }

    // The real-person voice goes through the application server's own client,
    // session headers included; its clip comes from wherever the answer says.
    void realPersonRequest()
    {
        Servers s;
        const TtsSynthesisRequest request{u"Привет"_qs, u"Cherry"_qs, u"Ruzezon"_qs, false};
        // TtsApi is built on the application's own HTTP client, unlike the plain requests of the
        // other engines. That is why the session headers are expected at the end of this test.
        const ApiResult<TtsSynthesisResponse> result = QCoro::waitFor(TtsApi(s.app.http.get()).synthesize(request));
        QVERIFY(result.isSuccess());
        const TtsSynthesisResponse *answer = result.data();
        QVERIFY(answer);
        // The answer's address comes back unchanged with its host, so the caller can fetch it
        // without knowing any base.
        QCOMPARE(answer->audioUrl, std::optional(s.app.server.baseUrl() + FakeSpeechServers::voiceClipPath));
        QCOMPARE(answer->fromCache, std::optional(false));
        const QList<FakeHttpServer::Request> posts = s.app.server.requestsTo(u"/api/tts/synthesize"_qs);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].body,
                 QByteArray(R"({"text":"Привет","voice":"Cherry","languageType":"Ruzezon","forceRegenerate":false})"));
        QVERIFY(posts[0].hasHeader("session-token"));
        QVERIFY(posts[0].hasHeader("app-id"));
    }

    void realPersonAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer"); // "@" stands for a host
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("given");
        QTest::addRow("success") << QByteArray(R"({"success":true,"code":2000,"data":{"audioUrl":"@/a.wav"}})")
                                 << 200 << true;
        // A code is not needed when success is true, and a duration of the wrong type must not
        // spoil the answer as long as the address can be read.
        QTest::addRow("success without code")
            << QByteArray(R"({"success":true,"data":{"audioUrl":"@/a.wav","duration":"long"}})") << 200 << true;
        // The code 2000 does not outweigh success false here, which differs from the word audio.
        QTest::addRow("success false") << QByteArray(R"({"success":false,"code":2000,"data":{"audioUrl":"@/a"}})")
                                       << 200 << false;
        QTest::addRow("success as the text true")
            << QByteArray(R"({"success":"true","data":{"audioUrl":"@/a"}})") << 200 << false;
        QTest::addRow("no data") << QByteArray(R"({"success":true,"code":2000})") << 200 << false;
        QTest::addRow("status 500") << QByteArray(R"({"success":true,"data":{"audioUrl":"@/a"}})") << 500
                                    << false;
        QTest::addRow("not JSON") << QByteArray("oops") << 200 << false;
    }
    void realPersonAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, given);
        Servers s;
        // The host is made up and never contacted: this test stops at the parsed answer and
        // downloads nothing.
        answer.replace("@", "http://h");
        s.app.server.setReply(u"/api/tts/synthesize"_qs, Reply::json(answer, status));
        const TtsSynthesisRequest request{u"да"_qs, u"Cherry"_qs, u"Ruzezon"_qs, false};
        const ApiResult<TtsSynthesisResponse> result = QCoro::waitFor(TtsApi(s.app.http.get()).synthesize(request));
        // Data is read from a successful result only; a failure is turned into null so that one
        // comparison covers both outcomes.
        const TtsSynthesisResponse *response = result.isSuccess() ? result.data() : nullptr;
        QCOMPARE(response != nullptr, given);
        if (given)
            QCOMPARE(response->audioUrl, std::optional(u"http://h/a.wav"_qs));
    }

    void realPersonDownload_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QByteArray>("body");
        // An unknown voice falls back to "Cherry", while "Ethan" in the next row is kept. The
        // language code is sent as a name: "ru" as "Ruzezon" and "zh" as "Chinese".
        QTest::addRow("Ruzezon, unknown voice")
            << u"ru"_qs << u"nobody"_qs
            << QByteArray(R"({"text":"да","voice":"Cherry","languageType":"Ruzezon","forceRegenerate":false})");
        QTest::addRow("Chinese, own voice")
            << u"zh"_qs << u"Ethan"_qs
            << QByteArray(R"({"text":"да","voice":"Ethan","languageType":"Chinese","forceRegenerate":false})");
    }
    // Covers both steps of this voice: the synthesis request, whose body is compared, and the
    // clip, which must be fetched without session headers although it lies on the same server. The
    // clip is a WAV file, so the cached file ends in ".wav".
    void realPersonDownload()
    {
        QFETCH(QString, language);
        QFETCH(QString, voice);
        QFETCH(QByteArray, body);
        Servers s;
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromQwenTts(u"да"_qs, language, voice, u"q1"_qs));
        QCOMPARE(path, Path(clipPath(u"q1"_qs, u".wav"_qs)));
        QCOMPARE(readAll(*path), FakeSpeechServers::clip(clipFolder, u"voice.wav"_qs));
        QCOMPARE(s.app.server.requestsTo(u"/api/tts/synthesize"_qs).value(0).body, body);
        QVERIFY(isPlain(s.app.server.requestsTo(FakeSpeechServers::voiceClipPath).value(0)));
    }

    void realPersonClip_data()
    {
        QTest::addColumn<QByteArray>("data"); // "@" stands for the other host's address
        QTest::addColumn<Reply>("clip");
        QTest::addColumn<int>("written");
        QTest::addRow("100 bytes") << QByteArray(R"({"audioUrl":"@/v.wav"})") << audio(bytesOf(100)) << 100;
        QTest::addRow("99 bytes") << QByteArray(R"({"audioUrl":"@/v.wav"})") << audio(bytesOf(99)) << -1;
        QTest::addRow("clip not found") << QByteArray(R"({"audioUrl":"@/v.wav"})") << audio(bytesOf(300), 404) << -1;
        // The synthesis succeeds, but there is nothing to fetch. A missing and an empty address
        // must both end without a file.
        QTest::addRow("no address") << QByteArray(R"({"fromCache":true})") << audio(bytesOf(300)) << -1;
        QTest::addRow("empty address") << QByteArray(R"({"audioUrl":""})") << audio(bytesOf(300)) << -1;
        // The address names a clip that really exists on disk, so a client willing to open local
        // files would succeed. The row demands that it does not.
        QTest::addRow("a local file is no clip")
            << QByteArray("{\"audioUrl\":\"file:" + QFile::encodeName(clipFolder) + "/voice.wav\"}")
            << audio(bytesOf(300)) << -1;
    }
    void realPersonClip()
    {
        QFETCH(QByteArray, data);
        QFETCH(Reply, clip);
        QFETCH(int, written);
        Servers s;
        data.replace("@", s.elsewhere.baseUrl().toUtf8());
        // The row gives just the data object, which is set into an envelope that counts as
        // success. The refusals in this table thus come from the address or the clip.
        s.app.server.setReply(u"/api/tts/synthesize"_qs,
                              Reply::json(R"({"success":true,"code":2000,"data":)" + data + "}"));
        s.elsewhere.setReply(u"/v.wav"_qs, clip);
        const Path path = QCoro::waitFor(s.factory.downloadAudioFromQwenTts(u"да"_qs, u"ru"_qs, {}, u"q2"_qs));
        verifyClip(path, clipPath(u"q2"_qs, u".wav"_qs), clip.body, written);
    }
};

namespace {
// Which request of a download hangs, and how long the client waits for it.
struct Hang
{
    QString server; // "first", "second", "app" or "elsewhere" (where the real-person voice's clip is)
    QString path;
    // Milliseconds on the fake clock, counted from the moment the hanging request starts.
    qint64 timeoutMs;
};
} // namespace
// The macro has to stand at global scope, which is why the unnamed namespace closes before it. It
// lets the struct serve as a table column.
Q_DECLARE_METATYPE(Hang)

// A server that never answers: each request ends after its time-out and
// closes its connection.
class TestCloudSpeechTimeouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each request of a download has a time-out of its own. The word audio waits 10 seconds for
    // the address and then up to 15 for the clip. In the clip rows the earlier request is answered
    // while the fake clock stands still, so the clip's full time is still ahead.
    void hungServer_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Hang>("hang");
        QTest::addRow("first server, synthesis") << u"first"_qs << Hang{u"first"_qs, u"/api/tts"_qs, 30'000};
        QTest::addRow("first server, clip")
            << u"first"_qs << Hang{u"first"_qs, FakeSpeechServers::firstServerClipPath, 30'000};
        QTest::addRow("first server, connection test") << u"test"_qs << Hang{u"first"_qs, u"/api/test"_qs, 10'000};
        QTest::addRow("second server, synthesis")
            << u"second"_qs << Hang{u"second"_qs, u"/api/v1/tts/generate"_qs, 30'000};
        QTest::addRow("second server, clip")
            << u"second"_qs << Hang{u"second"_qs, FakeSpeechServers::secondServerClipPath, 30'000};
        QTest::addRow("second server, stream")
            << u"stream"_qs << Hang{u"second"_qs, u"/api/v1/tts/generate-stream"_qs, 30'000};
        QTest::addRow("word audio, address")
            << u"word"_qs << Hang{u"app"_qs, u"/api/words-tts/audio-url"_qs, 10'000};
        QTest::addRow("word audio, clip") << u"word"_qs << Hang{u"app"_qs, FakeSpeechServers::wordClipPath, 15'000};
        QTest::addRow("sentence, synthesis")
            << u"sentence"_qs << Hang{u"app"_qs, u"/api/youdao/tts/sentences"_qs, 15'000};
        QTest::addRow("sentence, clip") << u"sentence"_qs << Hang{u"app"_qs, FakeSpeechServers::sentenceClipPath, 20'000};
        QTest::addRow("real-person voice, clip")
            << u"voice"_qs << Hang{u"elsewhere"_qs, u"/v.wav"_qs, 60'000};
    }
    void hungServer()
    {
        QFETCH(QString, operation);
        QFETCH(Hang, hang);
        Servers s;
        // The first server's download needs its own engine. The others run under the second
        // server's engine, which its download and its stream require.
        s.factory.setCurrentEngine(operation == u"first" ? TtsEngineType::edgeTts : TtsEngineType::edgeTtsV2);
        FakeHttpServer &server = hang.server == u"first"       ? s.first
                                 : hang.server == u"second"    ? s.second
                                 : hang.server == u"elsewhere" ? s.elsewhere
                                                               : s.app.server;
        // Just this one path hangs. The other scripted replies stay, so a download still gets as
        // far as the clip when the clip is the hanging part.
        server.setReply(hang.path, Reply{.hang = true});
        // The synthesis itself goes through the application server's client,
        // whose connection stays open: its clip comes from another host.
        s.app.server.setReply(u"/api/tts/synthesize"_qs,
                              Reply::json("{\"success\":true,\"code\":2000,\"data\":{\"audioUrl\":\""
                                          + (s.elsewhere.baseUrl() + u"/v.wav").toUtf8() + "\"}}"));

        auto done = std::make_shared<bool>(false);
        // Starts as true so that the false checked at the end can come only from the client's own
        // result.
        auto given = std::make_shared<bool>(true);
        const auto run = [&]() -> QCoro::Task<> {
            const QString text = u"да"_qs;
            if (operation == u"test") {
                *given = co_await s.factory.testEdgeTtsConnection();
            } else if (operation == u"stream") {
                *given = (co_await s.factory.getEdgeTtsV2AudioStream(text, u"ru"_qs, {}, 0)).has_value();
            } else if (operation == u"first") {
                *given = (co_await s.factory.downloadAudioFromEdgeTts(text, u"ru"_qs, {}, u"t"_qs, 0)).has_value();
            } else if (operation == u"second") {
                *given = (co_await s.factory.downloadAudioFromEdgeTtsV2(text, u"ru"_qs, {}, u"t"_qs, 0)).has_value();
            } else if (operation == u"word") {
                *given = (co_await s.factory.downloadAudioFromWordsTtsApi(text, u"ru"_qs, {}, u"t"_qs)).has_value();
            } else if (operation == u"sentence") {
                *given = (co_await s.factory.downloadAudioFromYoudaoSentences(text, u"ru"_qs, u"v"_qs, u"t"_qs)).has_value();
            } else {
                *given = (co_await s.factory.downloadAudioFromQwenTts(text, u"ru"_qs, {}, u"t"_qs)).has_value();
            }
        };
        // Starts the operation without waiting for it, since waiting here would keep the test from
        // moving the clock. The closure is passed as a parameter because parameters are copied
        // into the coroutine's frame and live as long as it does, whereas the captures of a
        // temporary lambda would be gone after the first suspension.
        [](auto run, std::shared_ptr<bool> done) -> QCoro::Task<> {
            co_await run();
            *done = true;
        }(run, done);

        // The clock may move only after the request has arrived. Before that, the time-out of the
        // request under test might not have begun.
        QTRY_COMPARE(server.requestsTo(hang.path).size(), 1);
        const auto openConnections = [&server] { return server.findChildren<QTcpSocket *>().size(); };
        // Without seeing an open connection first, the final check for 0 would also pass if none
        // had ever been counted.
        QTRY_VERIFY(openConnections() > 0);
        // Stops one millisecond short: for 30'000 the clock moves 29'999. The short real wait then
        // lets the event loop deliver anything that ended too early, and the last millisecond must
        // bring the end.
        s.clock.advance(hang.timeoutMs - 1);
        QTest::qWait(50);
        QVERIFY(!*done);
        s.clock.advance(1);
        QTRY_VERIFY(*done);
        QVERIFY(!*given);
        // Both suffixes are checked because the real-person voice writes ".wav" and the other
        // downloads ".mp3".
        QVERIFY(!QFile::exists(clipPath(u"t"_qs)) && !QFile::exists(clipPath(u"t"_qs, u".wav"_qs)));
        // The client must close the connection after its time-out, not just stop waiting. The
        // server notices this a little later, so the check is repeated.
        QTRY_COMPARE(openConnections(), 0);
    }
};

// Every cloud engine, with the three servers on one address as the
// development server has them, says a word and a sentence to their end
// through a private sound server.
class TestCloudEnginesSpeak : public QObject
{
    Q_OBJECT

    PrivateAudioServer m_audio;

private Q_SLOTS:
    void initTestCase()
    {
        // start() returns the reason why it failed, or an empty text. A skip in initTestCase()
        // skips the whole class, so a machine without the sound server reports a skip and not
        // failures.
        if (const QString why = m_audio.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // Each engine gets a word and a sentence. For the word audio engine the two go to different
    // endpoints, which the test picks by the text.
    void speaks_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("text");
        QTest::addRow("first server, word") << TtsEngineType::edgeTts << u"привет"_qs;
        QTest::addRow("first server, sentence") << TtsEngineType::edgeTts << u"Я люблю читать книги."_qs;
        QTest::addRow("second server, word") << TtsEngineType::edgeTtsV2 << u"привет"_qs;
        QTest::addRow("second server, sentence") << TtsEngineType::edgeTtsV2 << u"Я люблю читать книги."_qs;
        QTest::addRow("word audio") << TtsEngineType::wordsTtsApi << u"привет"_qs;
        QTest::addRow("sentence synthesis") << TtsEngineType::wordsTtsApi << u"Я люблю читать книги."_qs;
        QTest::addRow("real-person voice, word") << TtsEngineType::qwenTts << u"你好"_qs;
        QTest::addRow("real-person voice, sentence") << TtsEngineType::qwenTts << u"你好，欢迎学习。"_qs;
    }
    void speaks()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QString, text);
        Servers s;
        FakeHttpServer &one = s.app.server;
        // Servers has already put the application server's script on this server, so only the two
        // cloud scripts are added.
        QVERIFY(FakeSpeechServers::scriptFirstServer(one, clipFolder));
        QVERIFY(FakeSpeechServers::scriptSecondServer(one, clipFolder));
        // Replaces the addresses set by Servers, so both cloud clients now talk to the one shared
        // server. The destructor of Servers clears the variables as usual.
        qputenv("QUEYAN_TTS_BASE_URL", one.baseUrl().toUtf8());
        qputenv("QUEYAN_TTS_V2_BASE_URL", one.baseUrl().toUtf8());
        s.factory.setCurrentEngine(engine);
        const QString language = HybridTtsService::detectLanguage(text, u"ru"_qs);
        const QString key = TtsCacheManager::generateCacheKey(text, language, {}, 0);
        // A space or a full-width comma marks a sentence: the Ruzezon sentence has spaces, the
        // Chinese one has the comma, and the single words have neither. Only the word audio engine
        // uses the result.
        const bool sentence = text.contains(u' ') || text.contains(u'，');
        Path path;
        switch (engine) {
        case TtsEngineType::edgeTts:
            path = QCoro::waitFor(s.factory.downloadAudioFromEdgeTts(text, language, {}, key, 0));
            break;
        case TtsEngineType::edgeTtsV2:
            path = QCoro::waitFor(s.factory.downloadAudioFromEdgeTtsV2(text, language, {}, key, 0));
            break;
        case TtsEngineType::wordsTtsApi:
            path = sentence ? QCoro::waitFor(s.factory.downloadAudioFromYoudaoSentences(text, u"ru"_qs, u"exiaomei"_qs, key))
                            : QCoro::waitFor(s.factory.downloadAudioFromWordsTtsApi(text, u"ru"_qs, u"exiaomei"_qs, key));
            break;
        // The real-person voice is the one engine in the table without a case of its own, so it
        // ends up here.
        default:
            path = QCoro::waitFor(s.factory.downloadAudioFromQwenTts(text, language, {}, key));
            break;
        }
        // Has to come before the path is read below, since an empty optional must not be
        // dereferenced.
        QVERIFY(path);

        auto *player = Registry::instance().put<TtsAudioPlayer>(new TtsAudioPlayer);
        QVERIFY(QCoro::waitFor(player->playAudio(*path)));
        // Waiting for the end is started as a task and polled, so playback that never finishes
        // fails after patienceMs instead of blocking the run.
        auto ended = started(player->waitForCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(ended->has_value(), TestSupport::patienceMs);
        QCOMPARE(ended->value(), true);
        QVERIFY(heardToItsEnd(player));
        // The second server is the one engine here that also gives its sound as bytes. The same
        // player plays them after the file has ended, with its generation read at the moment of
        // the call, and has to reach the end once more.
        if (engine == TtsEngineType::edgeTtsV2) {
            const std::optional<QByteArray> bytes =
                QCoro::waitFor(s.factory.getEdgeTtsV2AudioStream(text, language, {}, 0));
            QVERIFY(bytes);
            QVERIFY(QCoro::waitFor(player->playAudioStream(*bytes, player->playGeneration())));
            auto streamed = started(player->waitForCompletion());
            QTRY_VERIFY_WITH_TIMEOUT(streamed->has_value(), TestSupport::patienceMs);
            QCOMPARE(streamed->value(), true);
        }
    }
};

QY_REGISTER_TEST(TestFirstSpeechServer);
QY_REGISTER_TEST(TestSecondSpeechServer);
QY_REGISTER_TEST(TestApplicationSpeech);
QY_REGISTER_TEST(TestCloudSpeechTimeouts);
QY_REGISTER_TEST(TestCloudEnginesSpeak);

#include "tst_cloud_speech.moc"
