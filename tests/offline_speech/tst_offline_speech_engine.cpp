/*
 * Takes SherpaOnnxTtsService through the life of a voice pack: download, unpacking, trial, mark
 * and speech, together with the ways in which these can fail. Packs come from servers on the local
 * machine, time-outs follow a FakeClock that a test moves by hand, and files go to a temporary
 * directory made anew for every test. A marker file in the model directory is the sign that a pack
 * was accepted, and the server's request list shows what was really fetched.
 */
#include "fake_clock.h"
#include "fake_http_server.h"
#include "offline_speech_fixture.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <memory>

using namespace OfflineSpeechFixture;

namespace {
// The service asks for these paths below packHost: the first for the key "ru", the second for
// "ru_dmitri". The server answers by path, so they must match exactly.
const QString irinaPath = QStringLiteral("/mx/vits-piper-ru_RU-irina-medium.tar.bz2");
const QString ruslanPath = QStringLiteral("/mx/vits-piper-ru_RU-ruslan-medium.tar.bz2");
constexpr int rate = 22050;

FakeHttpServer::Reply archiveReply(const QString &pack)
{
    FakeHttpServer::Reply reply;
    reply.body = readAll(packPath(pack));
    reply.contentType = "application/x-bzip2";
    return reply;
}

// Answers with a head and a little of the body, then goes quiet.
class StallingServer : public QTcpServer
{
public:
    StallingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so take them until none is
            // left.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    // The head promises 100000 bytes but only the four of "BZh9" follow, so the
                    // client keeps waiting for the rest on an open connection.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nBZh9");
                    answered = true;
                });
            }
        });
        // No port is given, so the system picks a free one; baseUrl() reads it back.
        listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const { return u"http://127.0.0.1:" + QString::number(serverPort()); }
    bool answered = false;
};
} // namespace

class TestOfflineSpeechEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeHttpServer> m_server;
    // The services are owned by this list and deleted in cleanup(); a test must not delete one
    // itself.
    QList<SherpaOnnxTtsService *> m_services;

    SherpaOnnxTtsService *makeService(SherpaOnnxTtsService::Options options = {})
    {
        // Services made in one test share this directory unless told otherwise, so a second one
        // finds the pack that the first installed.
        if (options.baseDir.isEmpty())
            options.baseDir = m_dir->path() + QStringLiteral("/sherpa_tts");
        if (options.packHost.isEmpty())
            options.packHost = m_server->baseUrl();
        // Set for every service, whatever the caller passed.
        options.promptVariants = false;
        auto *service = new SherpaOnnxTtsService(options);
        m_services.append(service);
        service->start();
        return service;
    }
    // Waiting runs an event loop, so servers and signals in this thread go on working until the
    // task is done.
    static bool await(QCoro::Task<bool> task) { return QCoro::waitFor(std::move(task)); }
    static std::optional<QString> speak(SherpaOnnxTtsService *s, const QString &language, const QString &text,
                                        double r = 0)
    {
        return QCoro::waitFor(s->synthesizeToFile(language, text, r));
    }
    static QString marker(SherpaOnnxTtsService *s, const QString &key)
    {
        return s->modelDirectory(key) + u'/' + SherpaOnnxTtsService::markerName;
    }
    // A failed check in here marks the test as failed but returns only from this helper; the
    // calling test goes on.
    void installGood(SherpaOnnxTtsService *service)
    {
        m_server->setReply(irinaPath, archiveReply(u"good.tar.bz2"_qs));
        QVERIFY(await(service->downloadModel(u"ru"_qs)));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // A clock of our own: the helper's and the download's time-outs wait until a test moves it.
        m_clock = std::make_unique<FakeClock>();
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->start());
    }
    void cleanup()
    {
        // The services go first, along with the deletions they put off, while the clock, the
        // server and the directory they work with still exist.
        qDeleteAll(m_services);
        m_services.clear();
        TestSupport::flushDeferredDeletes();
        m_server.reset();
        m_clock.reset();
        m_dir.reset();
    }

    void downloadUnpackMarkAndSpeak()
    {
        SherpaOnnxTtsService *service = makeService();
        QVERIFY(QCoro::waitFor(service->initFuture()).ok());
        QVERIFY(!await(service->isModelReady(u"ru"_qs)));
        QList<double> progress;
        connect(service, &SherpaOnnxTtsService::downloadProgressChanged, this,
                [&] { progress.append(service->downloadProgress()); });
        // Remembers that the state was seen at least once, because isExtracting() is false again
        // by the time the download returns.
        bool sawExtracting = false;
        connect(service, &SherpaOnnxTtsService::isExtractingChanged, this,
                [&] { sawExtracting = sawExtracting || service->isExtracting(); });

        installGood(service);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 1.0);
        // Progress may repeat a value but must not go back.
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QVERIFY(sawExtracting);
        QVERIFY(!service->isDownloading());
        QVERIFY(!service->isExtracting());
        QCOMPARE(service->downloadingModelKey(), QString());
        QCOMPARE(readAll(marker(service, u"ru"_qs)), QByteArray("ok"));
        // The downloaded archive is removed once the pack has been accepted; only its unpacked
        // files and the mark stay.
        QVERIFY(!QFile::exists(service->modelDirectory(u"ru"_qs) + u'/' + SherpaOnnxTtsService::archiveFileName));
        QVERIFY(await(service->isModelReady(u"ru"_qs)));

        const std::optional<QString> clip = speak(service, u"ru-RU"_qs, u"привет"_qs);
        QVERIFY(clip);
        // The region is dropped: "ru-RU" uses the pack installed as "ru" and names its clip after
        // it.
        QVERIFY(clip->startsWith(service->cacheDirectory() + u"/ru_"));
        const QByteArray wav = readAll(*clip);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // In a plain WAV header of 44 bytes the sample rate is at byte 24 and the size of the
        // sound data at byte 40; the samples start at byte 44.
        QCOMPARE(le32(wav, 24), quint32(rate));
        // The fixture's model speaks 256 samples per token; around them: lead 80 ms,
        // protection 500 ms (its tone starts at once), 200 ms after the batch, tail 320 ms.
        const qint64 samples = le32(wav, 40) / 2;
        // The pauses add up to 1.1 s, which is 22050 * 1.1 = 24255 samples. What is left is speech
        // and must be a whole number of tokens.
        const qint64 speech = samples - std::lround(rate * (0.08 + 0.5 + 0.2 + 0.32));
        QVERIFY2(speech > 0 && speech % 256 == 0, qPrintable(QString::number(speech)));
        // Lead and protection take 0.58 s, or 12789 samples. Sample 12788 must still be silent and
        // sample 12790 must sound; the one on the border is not judged, as a tone may begin at
        // zero.
        const qint64 firstSound = std::lround(rate * 0.58);
        QCOMPARE(qint16(le16(wav, 44 + 2 * int(firstSound - 1))), qint16(0));
        QVERIFY(qint16(le16(wav, 44 + 2 * int(firstSound + 1))) != 0);

        // The same prepared text is the same clip; another rate is another one.
        const QDateTime written = QFileInfo(*clip).lastModified();
        QCOMPARE(speak(service, u"ru"_qs, u"привет."_qs), clip);
        // An unchanged time shows that the clip was reused, not written again under the same name.
        QCOMPARE(QFileInfo(*clip).lastModified(), written);
        const std::optional<QString> faster = speak(service, u"ru"_qs, u"привет"_qs, 0.5);
        QVERIFY(faster && *faster != *clip);

        // Several batches become one clip.
        const std::optional<QString> sentences = speak(service, u"ru"_qs, u"Раз. Два. Три."_qs);
        QVERIFY(sentences);
        QVERIFY(le32(readAll(*sentences), 40) / 2 > quint32(rate));

        // No Chinese pack: nothing, and nothing was fetched for it.
        QCOMPARE(speak(service, u"zh-CN"_qs, u"你好"_qs), std::nullopt);
        // Blank text gives no clip, even though the pack is ready.
        QCOMPARE(speak(service, u"ru"_qs, u"   "_qs), std::nullopt);
        // The single request is the download in installGood(); speaking never asked the server for
        // anything.
        QCOMPARE(m_server->requests().size(), 1);

        QCoro::waitFor(service->clearCache());
        QVERIFY(QDir(service->cacheDirectory()).isEmpty());
        // Clearing the cache removes the clips but leaves the installed pack usable.
        QVERIFY(QFile::exists(marker(service, u"ru"_qs)));
    }

    void malformedPackIsRefusedAndFetchedAgain()
    {
        SherpaOnnxTtsService *service = makeService();
        // The replies are used in turn: the first download gets the malformed pack, the second the
        // good one.
        m_server->setReplies(irinaPath, {archiveReply(u"malformed.tar.bz2"_qs), archiveReply(u"good.tar.bz2"_qs)});
        // The library gives up on the model and ends the helper, not us.
        QVERIFY(!await(service->downloadModel(u"ru"_qs)));
        QVERIFY(!QFile::exists(marker(service, u"ru"_qs)));
        QVERIFY(!service->isDownloading());
        QVERIFY(!service->isExtracting());
        QCOMPARE(service->downloadingModelKey(), QString());
        // Without the mark there is no clip, and speaking does not fetch the pack by itself: the
        // count below has one request for each downloadModel().
        QCOMPARE(speak(service, u"ru"_qs, u"привет"_qs), std::nullopt);

        QVERIFY(await(service->downloadModel(u"ru"_qs)));
        QCOMPARE(m_server->requestsTo(irinaPath).size(), 2);
        QVERIFY(speak(service, u"ru"_qs, u"привет"_qs));
    }

    void packBrokenOnDiskLosesItsMark()
    {
        SherpaOnnxTtsService *first = makeService();
        installGood(first);
        const QString dir = first->modelDirectory(u"ru"_qs);
        // checkPack() also reports where the model lies, so the test need not know the folders
        // inside the archive.
        const SherpaOnnxTtsService::PackCheck check = SherpaOnnxTtsService::checkPack(dir);
        QVERIFY2(check.error.isEmpty(), qPrintable(check.error));
        QFile model(check.files.model);
        // Only the model is overwritten. The mark stays, so the next service believes the pack is
        // ready until it tries to load it.
        QVERIFY(model.open(QIODevice::WriteOnly | QIODevice::Truncate));
        model.write("garbage, not a graph");
        // Closed before anyone else reads it, so that the new content has left the buffer.
        model.close();

        // A later start reads the pack again: the helper dies on it, the program does not.
        SherpaOnnxTtsService *later = makeService();
        QCOMPARE(speak(later, u"ru"_qs, u"привет"_qs), std::nullopt);
        QVERIFY(!QFile::exists(marker(later, u"ru"_qs)));
        QVERIFY(!await(later->isModelReady(u"ru"_qs)));
    }

    void packWithoutTheEngineFilesIsNotReady_data()
    {
        QTest::addColumn<QByteArray>("missing");
        QTest::addColumn<QString>("error");
        QTest::addRow("model") << QByteArray("voice.onnx") << u"模型文件缺失"_qs;
        QTest::addRow("tokens") << QByteArray("tokens.txt") << u"模型文件缺失"_qs;
        QTest::addRow("espeak phoneme data") << QByteArray("espeak-ng-data/phondata") << u"语音数据不完整"_qs;
        // Here phontab alone is absent. The message differs from the one for a missing phondata,
        // although the other espeak-ng-data files are packed.
        QTest::addRow("any pronunciation data") << QByteArray("espeak-ng-data/phontab") << u"发音数据"_qs;
    }
    void packWithoutTheEngineFilesIsNotReady()
    {
        QFETCH(QByteArray, missing);
        QFETCH(QString, error);
        std::vector<Entry> entries;
        for (const QByteArray name : {"voice.onnx", "tokens.txt", "espeak-ng-data/phontab", "espeak-ng-data/phondata",
                                      "espeak-ng-data/phonindex", "espeak-ng-data/intonations"}) {
            // Leaves out just the file of this row. The others hold a single "x", enough for a
            // check that looks for the files but not for a working model.
            if (name != missing)
                entries.push_back({Entry::File, "pack/" + name, "x"});
        }
        const QString archive = m_dir->path() + QStringLiteral("/incomplete.tar.bz2");
        QVERIFY(writeTarBz2(archive, entries));
        FakeHttpServer::Reply reply;
        reply.body = readAll(archive);
        m_server->setReply(irinaPath, reply);
        SherpaOnnxTtsService *service = makeService();
        QVERIFY(!await(service->downloadModel(u"ru"_qs)));
        QVERIFY(!QFile::exists(marker(service, u"ru"_qs)));
        // downloadModel() tells only yes or no, so the reason is read by running the check on the
        // directory it left behind.
        const SherpaOnnxTtsService::PackCheck check = SherpaOnnxTtsService::checkPack(service->modelDirectory(u"ru"_qs));
        QVERIFY2(check.error.contains(error), qPrintable(check.error));
    }

    void downloadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QString>("error");
        QTest::addRow("not found") << 404 << false << u"下载失败: HTTP 404"_qs;
        QTest::addRow("server error") << 500 << false << u"下载失败: HTTP 500"_qs;
        QTest::addRow("connection dropped") << 200 << true << u"下载失败: "_qs;
    }
    void downloadFailures()
    {
        QFETCH(int, status);
        QFETCH(bool, cutOff);
        QFETCH(QString, error);
        // The body is a good pack in every row, so only the status or the broken connection can
        // make the download fail.
        FakeHttpServer::Reply reply = archiveReply(u"good.tar.bz2"_qs);
        reply.status = status;
        reply.cutOff = cutOff;
        m_server->setReply(irinaPath, reply);
        SherpaOnnxTtsService *service = makeService();
        // Called directly first because it returns the error text; downloadModel() below shows
        // that the same failure also resets the service's state.
        const Status result = QCoro::waitFor(service->downloadWithProgress(
            QUrl(m_server->baseUrl() + irinaPath), m_dir->path() + QStringLiteral("/a.tar.bz2"), {}));
        QVERIFY(!result.ok());
        QVERIFY2(result.error().startsWith(error), qPrintable(result.error()));

        QVERIFY(!await(service->downloadModel(u"ru"_qs)));
        QVERIFY(!service->isDownloading());
        QCOMPARE(service->downloadingModelKey(), QString());
        QVERIFY(!QFile::exists(marker(service, u"ru"_qs)));
    }

    void silentServerTimesOut_data()
    {
        QTest::addColumn<bool>("headArrives");
        QTest::addColumn<qint64>("waitMs");
        QTest::addColumn<QString>("error");
        // The limits differ: 600,000 ms, ten minutes, for the head to arrive, but 60,000 ms, one
        // minute, between pieces of the body.
        QTest::addRow("no head") << false << qint64(600'000) << u"服务器没有响应"_qs;
        QTest::addRow("body stops") << true << qint64(60'000) << u"长时间没有收到数据"_qs;
    }
    void silentServerTimesOut()
    {
        QFETCH(bool, headArrives);
        QFETCH(qint64, waitMs);
        StallingServer stalling;
        FakeHttpServer::Reply hang;
        hang.hang = true;
        m_server->setReply(irinaPath, hang);
        const QString host = headArrives ? stalling.baseUrl() : m_server->baseUrl();
        SherpaOnnxTtsService *service = makeService({.packHost = host});
        std::optional<Status> result;
        // Starts the download without waiting for it, since the clock has to move meanwhile. The
        // lambda captures nothing: it is gone after this statement, whereas parameters are copied
        // into the coroutine and last as long as it does.
        [](SherpaOnnxTtsService *s, QUrl url, QString path, std::optional<Status> *out) -> QCoro::Task<> {
            *out = co_await s->downloadWithProgress(url, path, {});
        }(service, QUrl(host + irinaPath), m_dir->path() + QStringLiteral("/a.tar.bz2"), &result);
        if (!headArrives) {
            // The head's timer runs from the request on.
            QTest::qWait(100);
            // Stops 1 ms short of the limit, at 599,999 ms. The real wait that follows gives a
            // time-out that came too early the chance to show itself.
            m_clock->advance(waitMs - 1);
            QTest::qWait(50);
            QVERIFY(!result);
            m_clock->advance(1);
            QTRY_VERIFY(result);
        } else {
            // The pause is counted from the last data, once the head is in.
            QTRY_VERIFY(stalling.answered);
            QTest::qWait(100);
            const qint64 start = m_clock->nowMs();
            // Goes in steps of one second with a short real wait after each, so that the event
            // loop can handle what came due. 200 steps make 200 s, well over the 60 s needed.
            for (int i = 0; i < 200 && !result; ++i) {
                m_clock->advance(1000);
                QTest::qWait(5);
            }
            QVERIFY(result);
            // The data had arrived before `start` was taken, so the limit cannot end sooner than
            // this; the coarse steps allow no exact upper bound.
            QVERIFY(m_clock->nowMs() - start >= waitMs);
        }
        QVERIFY(!result->ok());
        QFETCH(QString, error);
        QVERIFY2(result->error().contains(error), qPrintable(result->error()));
    }

    void oneInstallPerKey()
    {
        m_server->setReply(irinaPath, archiveReply(u"good.tar.bz2"_qs));
        SherpaOnnxTtsService *service = makeService();
        std::optional<bool> a, b;
        // This lambda captures the service, so it must outlive the coroutines it starts; as a
        // named local it stays until the test ends.
        const auto run = [service](std::optional<bool> *out) -> QCoro::Task<> {
            *out = co_await service->downloadModel(u"ru"_qs);
        };
        run(&a);
        // Starts while the first call is still under way. Both must succeed on one and the same
        // download.
        run(&b);
        QTRY_VERIFY_WITH_TIMEOUT(a && b, 30000);
        QVERIFY(*a && *b);
        QCOMPARE(m_server->requestsTo(irinaPath).size(), 1);
    }

    void variantSharesTheRuslanArchive()
    {
        m_server->setReply(ruslanPath, archiveReply(u"good.tar.bz2"_qs));
        SherpaOnnxTtsService *service = makeService();
        QVERIFY(await(service->downloadModel(u"ru_dmitri"_qs)));
        QVERIFY(QFile::exists(marker(service, u"ru_dmitri"_qs)));
        // The archive is shared but the installation is not: each key has its own directory and
        // its own mark.
        QVERIFY(!QFile::exists(marker(service, u"ru_ruslan"_qs)));
        // Ready at once the second time, without a request.
        QVERIFY(await(service->downloadModel(u"ru_dmitri"_qs)));
        QCOMPARE(m_server->requests().size(), 1);

        // Only the pack of the chosen variant speaks.
        service->setRuModelVariant(u"ruslan"_qs);
        QCOMPARE(service->ruModelVariant(), u"ruslan"_qs);
        // The ruslan pack was never installed, and the dmitri pack must not stand in for it.
        QCOMPARE(speak(service, u"ru"_qs, u"да"_qs), std::nullopt);
        service->setRuModelVariant(u"dmitri"_qs);
        QVERIFY(speak(service, u"ru"_qs, u"да"_qs));
        // An unknown name is ignored and the earlier choice stays.
        service->setRuModelVariant(u"nobody"_qs);
        QCOMPARE(service->ruModelVariant(), u"dmitri"_qs);
    }

    void engineUnavailable_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("libraryDir");
        // Each row spoils one location and keeps the real other one, so the two causes are tested
        // apart.
        const OfflineSpeechHelper::Locations real = OfflineSpeechHelper::defaultLocations();
        QTest::addRow("library missing") << real.helper << u"/nonexistent/sherpa"_qs;
        QTest::addRow("helper missing") << u"/nonexistent/queyan-tts-helper"_qs << real.libraryDir;
    }
    void engineUnavailable()
    {
        QFETCH(QString, helper);
        QFETCH(QString, libraryDir);
        m_server->setReply(irinaPath, archiveReply(u"good.tar.bz2"_qs));
        SherpaOnnxTtsService *service = makeService({.helper = {helper, libraryDir}});
        QVERIFY(QCoro::waitFor(service->initFuture()).ok());
        QVERIFY(!service->helper()->checkLocations().ok());
        QVERIFY(!await(service->downloadModel(u"ru"_qs)));
        QVERIFY(service->helper()->unavailable());
        // The missing engine is noticed before the download, so no pack is fetched that could not
        // be tried out.
        QCOMPARE(m_server->requests().size(), 0);

        // A pack marked ready keeps its mark: the pack is not what failed.
        QVERIFY(QDir().mkpath(service->modelDirectory(u"ru"_qs)));
        QFile mark(marker(service, u"ru"_qs));
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.write("ok");
        mark.close();
        QVERIFY(QDir().mkpath(service->modelDirectory(u"ru"_qs) + QStringLiteral("/p/espeak-ng-data")));
        // Creates, as empty files, the same set that the test for incomplete packs varies, so that
        // no missing file explains the failure below.
        for (const QString name : {u"p/a.onnx"_qs, u"p/tokens.txt"_qs, u"p/espeak-ng-data/phontab"_qs,
                                   u"p/espeak-ng-data/phondata"_qs, u"p/espeak-ng-data/phonindex"_qs,
                                   u"p/espeak-ng-data/intonations"_qs}) {
            QFile f(service->modelDirectory(u"ru"_qs) + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(speak(service, u"ru"_qs, u"привет"_qs), std::nullopt);
        // Unlike in packBrokenOnDiskLosesItsMark(), speaking failed for want of the engine, so the
        // mark must survive.
        QVERIFY(QFile::exists(marker(service, u"ru"_qs)));
    }
};

QY_REGISTER_TEST(TestOfflineSpeechEngine);
#include "tst_offline_speech_engine.moc"
