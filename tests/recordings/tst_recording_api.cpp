/*
 * Calls WordPronunciationApi directly and compares both ends: the request as the fake server
 * recorded it and the ApiResult handed back. await() runs each coroutine to its end on the event
 * loop, so the tests read as plain sequences. The upload tests use a fixed success reply, which
 * means that any other status was made on the client; requestBodies() needs the stateful
 * FakeRecordingsServer, and unreachableServer() brings an HTTP client of its own that is told
 * there is no network.
 */
#include "domain/recordings/word_pronunciation_api.h"
#include "recordings_fixture.h"

#include <QTemporaryDir>

using Recordings::started;
#include <QTest>

namespace {
// The constant copied here is an inline variable defined earlier through the header, so it is
// initialised before this one.
const QString uploadPath = FakeRecordingsServer::uploadPath;
const QByteArray uploaded = R"({"success":true,"message":"上传成功","code":2000,"data":"/uploads/1.m4a"})";

// The part named "file" of a multipart body: its headers, then its bytes.
std::pair<QByteArray, QByteArray> filePartOf(const FakeHttpServer::Request &request)
{
    // Takes the first part of the body whatever its name; uploadChecks() confirms from the
    // returned headers that it is "file". The CRLF before the next delimiter is left out, so the
    // byte count can be compared exactly.
    const QByteArray type = request.header("content-type");
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9);
    const qsizetype start = request.body.indexOf(boundary) + boundary.size() + 2;
    const qsizetype end = request.body.indexOf(QByteArray("\r\n" + boundary), start);
    const QByteArray part = request.body.mid(start, end - start);
    const qsizetype split = part.indexOf("\r\n\r\n");
    return {part.left(split), part.mid(split + 4)};
}
} // namespace

// The endpoints against a fake server: what each request carries, what an
// upload refuses before sending anything, and the local answers for a
// server that cannot be reached.
class TestPronunciationApi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // Sets the size without writing data; the file reads as zeros. Opening for writing empties a
    // file left by an earlier test under the same name, and an empty path reports failure.
    QString fileOf(const QString &name, qint64 size)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return {};
        return path;
    }

    template<typename T>
    static T await(QCoro::Task<T> task)
    {
        // A task that does not end in time gives a warning and a default T, so the checks after it
        // fail and the run goes on.
        auto result = started(std::move(task));
        if (!QTest::qWaitFor([&] { return result->has_value(); }, TestSupport::patienceMs))
            qWarning() << "no answer";
        return result->value_or(T());
    }

private Q_SLOTS:
    void uploadChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type");
        // This is 10 * 1024 * 1024 bytes and the limit itself is allowed: 10,485,760 bytes are
        // sent, 10,485,761 give 2201. An empty "type" column marks the rows where nothing may be
        // sent.
        constexpr qint64 limit = 10'485'760;
        QTest::addRow("exactly 10 MiB") << u"a.m4a"_qs << limit << 200 << u"上传成功"_qs << u"audio/mp4"_qs;
        QTest::addRow("one byte more") << u"a.m4a"_qs << limit + 1 << 2201 << u"文件大小不能超过10MB"_qs << QString();
        QTest::addRow("extension in capitals") << u"Word.MP3"_qs << qint64(10) << 200 << u"上传成功"_qs
                                               << u"audio/mpeg"_qs;
        QTest::addRow("wav") << u"b.wav"_qs << qint64(10) << 200 << u"上传成功"_qs << u"audio/x-wav"_qs;
        // The last extension decides, so the ".mp3" in the middle does not help and the file is
        // refused with 2202.
        QTest::addRow("a .tmp after .mp3") << u"a.mp3.tmp"_qs << qint64(10) << 2202
                                           << u"仅支持 MP3、WAV、M4A、AAC、OGG 格式"_qs << QString();
        QTest::addRow("no dot") << u"recording"_qs << qint64(10) << 2202 << u"仅支持 MP3、WAV、M4A、AAC、OGG 格式"_qs
                                << QString();
    }
    void uploadChecks()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, type);
        FakeAppServer fake;
        fake.server.setReply(uploadPath, FakeHttpServer::Reply::json(uploaded));
        const QString path = fileOf(name, size);
        QVERIFY(!path.isEmpty());

        // The api object is a temporary that lives to the end of this full expression, and so
        // through the wait inside await(). Keeping the task in a variable and awaiting it later
        // would leave the coroutine without its object.
        const ApiResult<QString> answer =
            await(WordPronunciationApi(fake.http.get()).uploadPronunciation(path, Recordings::wordId, std::nullopt));
        QTEST(answer.statusCode.value_or(0), "status");
        QTEST(answer.message(), "text");
        const QList<FakeHttpServer::Request> sent = fake.server.requestsTo(uploadPath);
        QCOMPARE(sent.size(), type.isEmpty() ? 0 : 1);
        // A refusal made before sending has neither response headers nor a code from a body.
        if (type.isEmpty()) {
            QVERIFY(answer.headers.isEmpty());
            QVERIFY(!answer.code());
            return;
        }
        const auto [head, bytes] = filePartOf(sent.first());
        // The file name goes out unchanged: "Word.MP3" keeps its capitals although its type was
        // found without regard to case.
        QVERIFY2(head.contains(QByteArray("name=\"file\"; filename=\"" + name.toUtf8() + '"')), head.constData());
        QVERIFY2(head.contains(QByteArray("content-type: " + type.toUtf8())), head.constData());
        QCOMPARE(bytes.size(), size);
    }

    void uploadAddress_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<std::optional<qint64>>("duration");
        QTest::addColumn<QString>("query");
        QTest::addRow("without a duration") << Recordings::wordId << std::optional<qint64>()
                                            << u"wordId="_qs + Recordings::wordId;
        QTest::addRow("with a duration") << Recordings::wordId << std::optional<qint64>(3)
                                         << u"wordId="_qs + Recordings::wordId + u"&duration=3";
        // Only the value the server reads back is fixed here.
        QTest::addRow("values encoded") << u"a&b=c d#e"_qs << std::optional<qint64>(1) << QString();
    }
    void uploadAddress()
    {
        QFETCH(QString, word);
        QFETCH(std::optional<qint64>, duration);
        FakeAppServer fake;
        fake.server.setReply(uploadPath, FakeHttpServer::Reply::json(uploaded));
        QList<int> progress;
        const ApiResult<QString> answer = await(WordPronunciationApi(fake.http.get())
                                                    .uploadPronunciation(fileOf(u"r.m4a"_qs, 4096), word, duration,
                                                                         [&progress](int percent) { progress << percent; }));
        QVERIFY(answer.isSuccess());
        const QList<FakeHttpServer::Request> sent = fake.server.requestsTo(uploadPath);
        QCOMPARE(sent.size(), 1);
        QFETCH(QString, query);
        if (!query.isEmpty())
            QCOMPARE(sent.first().query.toString(QUrl::FullyEncoded), query);
        QCOMPARE(sent.first().query.queryItemValue(u"wordId"_qs, QUrl::FullyDecoded), word);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 100);
    }

    void requestBodies()
    {
        FakeAppServer fake;
        FakeRecordingsServer recordings(fake.server);
        const WordPronunciationApi api(fake.http.get());
        QVERIFY(await(api.getMyPronunciations(u"65f1"_qs)).isSuccess());
        QVERIFY(await(api.getWordPronunciations(u"65f2"_qs)).isSuccess());
        QVERIFY(await(api.getMyAllPronunciations()).isSuccess());
        await(api.deletePronunciation(12));
        QCOMPARE(QString::fromStdString(fake.lastBody(FakeRecordingsServer::myPath).dump()), u"{\"wordId\":\"65f1\"}"_qs);
        QCOMPARE(QString::fromStdString(fake.lastBody(FakeRecordingsServer::wordPath).dump()), u"{\"wordId\":\"65f2\"}"_qs);
        QCOMPARE(fake.server.requestsTo(FakeRecordingsServer::listPath).first().body, QByteArray());
        QCOMPARE(QString::fromStdString(fake.lastBody(FakeRecordingsServer::deletePath).dump()),
                 u"{\"pronunciationId\":12}"_qs);
    }

    // Nothing listens: every operation answers locally, without raising.
    void unreachableServer()
    {
        FakeAppServer fake;
        HttpUtils::Options options;
        options.applicationServer = QStringLiteral("http://127.0.0.1:9");
        options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
        HttpUtils http(std::move(options));
        const WordPronunciationApi api(&http);

        const ApiResult<WordPronunciationListResponse> list = await(api.getWordPronunciations(Recordings::wordId));
        QCOMPARE(list.statusCode, std::optional<int>(500));
        QVERIFY(!list.statusText.isEmpty());
        QCOMPARE(list.message(), list.statusText);
        QVERIFY(list.hasCode(500));
        QVERIFY(list.data() && list.data()->pronunciations.isEmpty());

        const ApiResult<QString> upload =
            await(api.uploadPronunciation(fileOf(u"r.m4a"_qs, 10), Recordings::wordId, std::nullopt));
        QCOMPARE(upload.statusCode, std::optional<int>(2200));
        QCOMPARE(upload.statusText, u"上传失败"_qs);
        QVERIFY(!upload.message().isEmpty());

        const ApiResult<QString> removed = await(api.deletePronunciation(3));
        QCOMPARE(removed.statusCode, std::optional<int>(500));
        QCOMPARE(removed.statusText, u"删除失败"_qs);

        const ApiResult<QString> missing =
            await(api.uploadPronunciation(m_files.filePath(u"none.m4a"_qs), Recordings::wordId, std::nullopt));
        QCOMPARE(missing.statusCode, std::optional<int>(2200));
    }

    // A record the list cannot read fails a bare list as a local 500, and
    // only empties the data inside an envelope.
    void unreadableRecords()
    {
        FakeAppServer fake;
        const WordPronunciationApi api(fake.http.get());
        fake.server.setReply(FakeRecordingsServer::myPath, FakeHttpServer::Reply::json(R"([{"userId":7}])"));
        fake.server.setReply(FakeRecordingsServer::listPath,
                             FakeHttpServer::Reply::json(R"({"code":2000,"data":[{"userId":7}]})"));
        const ApiResult<WordPronunciationListResponse> bare = await(api.getMyPronunciations(Recordings::wordId));
        QCOMPARE(bare.statusCode, std::optional<int>(500));
        QVERIFY(!bare.isSuccess());
        const ApiResult<WordPronunciationListResponse> wrapped = await(api.getMyAllPronunciations());
        QCOMPARE(wrapped.statusCode, std::optional<int>(200));
        QVERIFY(wrapped.hasCode(2000));
        QVERIFY(!wrapped.data());
    }
};

QY_REGISTER_TEST(TestPronunciationApi);

#include "tst_recording_api.moc"
