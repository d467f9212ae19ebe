/*
 * Drives the stress service against a fake HTTP server and checks three things: the request that
 * went out, the result that came back and what the string store holds afterwards. init() builds a
 * clock, a store and a server for each test row. A test then scripts a reply, calls single() or
 * batch(), which block until the coroutine ends, and inspects the recorded requests. Cache entries
 * are read through SpService::to() or the static functions of StressService, so they need the
 * store that init() has set up. Time moves only when a test advances the fake clock.
 */
#include "fake_clock.h"
#include "store_aside.h"
#include "stress_fixture.h"

#include <QCoroTask>
#include <QTest>

using namespace StressFixture;

namespace {
// The index makes the words distinct, so dropping duplicates could not change the count.
// wordList(2) gives "слово0" and "слово1", and wordList(0) gives the empty list that the "none"
// row needs.
QStringList wordList(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(u"слово" + QString::number(i));
    return words;
}

// Reads the raw stored text instead of calling StressService::cached(), because that call removes
// an expired entry while reading it.
QString cachedText(const QString &word)
{
    return SpService::to()->getString(StressService::cacheKey(word));
}
} // namespace

// The stress server's client: what it sends, what it refuses unsent, how it
// reads answers and failures, and the 7-day cache the single look-ups share.
class TestStressService : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    // Built after the clock and before the server. cleanup() releases the three in the opposite
    // order, so the server goes while the store and clock still exist.
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Server> m_server;

    // A Result without a value is logged and becomes a default StressResult. A test that must tell
    // a failed check from a refused word therefore has to wait on getStress() itself, as
    // aFailingCheckIsNoAnswer() does.
    StressResult single(const QString &word)
    {
        const Result<StressResult> result = waitForResult(m_server->service()->getStress(word));
        if (!result)
            qWarning() << "the check failed:" << result.error();
        return result ? result.value() : StressResult();
    }
    // Folds a failed Result into a default BatchStressResult in the same way, but without a
    // warning.
    BatchStressResult batch(const QStringList &words)
    {
        const Result<BatchStressResult> result = waitForResult(m_server->service()->getBatchStress(words));
        return result ? result.value() : BatchStressResult();
    }

private Q_SLOTS:
    void init()
    {
        // The start is local time. cacheLifetime() looks for this same wall-clock text in the
        // stored entry, so the two have to be changed together.
        m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 1), QTime(10, 0)).toMSecsSinceEpoch());
        // currentTestFunction() leaves out the row's tag, so all rows of a data-driven test pass
        // the same name.
        m_store = std::make_unique<Store>(QString::fromLatin1(QTest::currentTestFunction()));
        m_server = std::make_unique<Server>();
    }
    void cleanup()
    {
        m_server.reset();
        m_store.reset();
        m_clock.reset();
    }

    // The rows stand on both sides of the upper limit and on the empty list. The two refusals
    // carry different texts, so the error also shows which rule applied.
    void batchLimit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("error"); // "": sent
        QTest::addRow("100 words are sent") << 100 << QString();
        QTest::addRow("101 are refused unsent") << 101 << u"批量查询最多支持100个单词"_qs;
        QTest::addRow("none") << 0 << u"单词列表不能为空"_qs;
    }
    void batchLimit()
    {
        QFETCH(int, count);
        QFETCH(QString, error);
        QVERIFY(m_server->loadWords());
        const BatchStressResult result = batch(wordList(count));
        // value_or() makes a missing error and an empty one compare equal, which lets the rows
        // write "sent" as an empty string.
        QCOMPARE(result.error.value_or(QString()), error);
        QCOMPARE(result.success, error.isEmpty());
        // 100 words must leave in exactly one request, so splitting them into smaller batches
        // would fail here.
        QCOMPARE(m_server->batch().size(), error.isEmpty() ? 1 : 0);
        if (error.isEmpty()) {
            // QCOMPARE returns from the test on a mismatch, so constFirst() is reached only when
            // one request was recorded.
            QCOMPARE(int(m_server->bodyOf(m_server->batch().constFirst())["words"].size()), count);
            QCOMPARE(result.results.size(), count);
        }
    }

    // The request and the cache key treat the same input differently. " Привет " is sent as
    // "Привет", while its key is lower-cased but keeps both spaces: "stress_cache_ привет ".
    void singleIsSentTrimmedAndCachedAsGiven()
    {
        m_server->answer(u"Привет"_qs, answerJson(u"Привет"_qs, u"Приве\u0301т"_qs, 0.9));
        const StressResult first = single(u" Привет "_qs);
        QVERIFY(first.isStressed());
        QCOMPARE(first.stressedWord, u"Приве\u0301т"_qs);
        // Comparing the whole body, not just one field, also catches anything extra that is sent.
        QVERIFY(m_server->bodyOf(m_server->single().constFirst()) == Json({{"word", "Привет"}}));
        // The request went to the stress server with the program's headers.
        QVERIFY(m_server->single().constFirst().hasHeader("session-token"));
        QVERIFY(SpService::to()->contains(u"stress_cache_ привет "_qs));
        // The key without spaces must stay free, otherwise the look-up of "привет" below would be
        // answered from the cache.
        QVERIFY(!SpService::to()->contains(u"stress_cache_привет"_qs));

        // The same key in other capitals is answered from the cache.
        QCOMPARE(single(u" ПРИВЕТ "_qs), first);
        // The count is still one, so the result above came without a second request.
        QCOMPARE(m_server->single().size(), 1);
        QCOMPARE(single(u"привет"_qs).success, false); // another key: asked, and the fake knows no such word
        QCOMPARE(m_server->single().size(), 2);
    }

    // The last row has a stored entry and still expects the offline error, which fixes the order:
    // the connection is checked before the cache is consulted.
    void refusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("error");
        QTest::addRow("blank word") << u"  "_qs << true << false << u"单词不能为空"_qs;
        QTest::addRow("offline") << u"дом"_qs << false << false << u"网络连接不可用，请检查网络设置"_qs;
        QTest::addRow("offline, even when cached")
            << u"дом"_qs << false << true << u"网络连接不可用，请检查网络设置"_qs;
    }
    void refusedBeforeAnyRequest()
    {
        QFETCH(QString, word);
        QFETCH(bool, online);
        QFETCH(bool, cached);
        QFETCH(QString, error);
        QVERIFY(m_server->loadWords());
        // The entry is written directly. Fetching it through single() would record a request and
        // break the check that none was made.
        if (cached)
            StressService::saveToCache(
                word, StressResult::fromJson(Json::parse(answerJson(word, word, 1).toStdString())).value());
        // Set only now, after the preparation, and just before the call under test.
        m_server->online = online;
        const StressResult result = single(word);
        QVERIFY(!result.success);
        QCOMPARE(result.error.value_or(QString()), error);
        QCOMPARE(result.originalWord, word); // as given, untrimmed
        QCOMPARE(result.stressedWord, word);
        QVERIFY(m_server->single().isEmpty());
        // Being offline refuses a batch with the same text as a single word.
        if (!online)
            QCOMPARE(batch({word}).error.value_or(QString()), error);
    }

    // A check that itself fails is not the same as being offline. Offline gives a StressResult
    // that carries an error, whereas here the Result has no value and passes on the check's own
    // message.
    void aFailingCheckIsNoAnswer()
    {
        m_server->checkFailure = u"resolver broken"_qs;
        const Result<StressResult> result = waitForResult(m_server->service()->getStress(u"дом"_qs));
        QVERIFY(!result);
        QCOMPARE(result.error(), u"resolver broken"_qs);
        QVERIFY(m_server->single().isEmpty());
    }

    // Each row gives one raw reply and what single() must make of it. The failing rows expect
    // confidence 0 and no alternatives.
    void answers_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        QTest::addColumn<double>("confidence");
        QTest::addColumn<QStringList>("alternatives");
        using R = FakeHttpServer::Reply;
        // The text for JSON that parses but has the wrong shape or a field of the wrong kind. Rows
        // that expect it must not fall back to a default value.
        const QString network = u"网络错误，请检查网络连接"_qs;
        // Confidence 1 is a JSON integer and has to be read as 1.0.
        QTest::addRow("integer confidence, another source") << R::json(
            R"({"success":true,"original_word":"дом","stressed_word":"до́м","has_stress":true,"confidence":1,"source":"other"})")
                                                            << true << QString() << 1.0 << QStringList();
        // This answer has no "original_word" and still counts as a success.
        QTest::addRow("alternatives") << R::json(
            R"({"success":true,"stressed_word":"за́мок","has_stress":true,"confidence":0.5,"alternatives":["замо́к"]})")
                                      << true << QString() << 0.5 << QStringList {u"замо\u0301к"_qs};
        QTest::addRow("the server's own failure")
            << R::json(R"({"success":false,"original_word":"дом","error":"未知单词"})") << false << u"未知单词"_qs
            << 0.0 << QStringList();
        // The message is made from the reason phrase of the status, not from the body.
        QTest::addRow("status 500") << R::json("{}", 500) << false << u"API请求失败: Internal Server Error"_qs << 0.0
                                    << QStringList();
        QTest::addRow("empty body") << R {.body = {}} << false << u"响应数据为空"_qs << 0.0 << QStringList();
        QTest::addRow("null body") << R::json("null") << false << u"响应数据为空"_qs << 0.0 << QStringList();
        QTest::addRow("a list") << R::json("[]") << false << network << 0.0 << QStringList();
        QTest::addRow("confidence as text")
            << R::json(R"({"success":true,"confidence":"0.9"})") << false << network << 0.0 << QStringList();
        // The text "true" is not converted to a boolean, so the whole answer is rejected.
        QTest::addRow("success as text") << R::json(R"({"success":"true"})") << false << network << 0.0
                                         << QStringList();
        QTest::addRow("an alternative not a text")
            << R::json(R"({"success":true,"alternatives":[1]})") << false << network << 0.0 << QStringList();
        // The body alone would be a success, so the failure can only come from the broken
        // transfer, which has a message of its own.
        QTest::addRow("cut off") << R {.body = R"({"success":true})", .cutOff = true} << false
                                 << u"网络或者服务器连接失败，请检查网络设置或稍后重试"_qs << 0.0 << QStringList();
    }
    void answers()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, success);
        QFETCH(QString, error);
        QFETCH(double, confidence);
        QFETCH(QStringList, alternatives);
        m_server->server.setReply(u"/api/stress"_qs, reply);
        const StressResult result = single(u"дом"_qs);
        QCOMPARE(result.success, success);
        QCOMPARE(result.error.value_or(QString()), error);
        QCOMPARE(result.confidence, confidence);
        QCOMPARE(result.alternatives, alternatives);
        // The source is fixed on the client's side: one row sends "other", another sends none, and
        // both must end with this value.
        if (success)
            QCOMPARE(result.source, u"雀言坊"_qs);
        // Only a successful answer is kept.
        QCOMPARE(SpService::to()->contains(StressService::cacheKey(u"дом"_qs)), success);
    }

    // One field or element of the wrong kind rejects the whole batch, even where the rest is well
    // formed. A failure reported by the server keeps the server's text.
    void batchAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addRow("total_count as text")
            << QByteArray(R"({"success":true,"total_count":"5","processed_count":5,"results":[]})")
            << u"网络错误，请检查网络连接"_qs;
        QTest::addRow("the server's failure")
            << QByteArray(R"({"success":false,"total_count":0,"results":[],"error":"服务繁忙"})") << u"服务繁忙"_qs;
        QTest::addRow("a result not an object")
            << QByteArray(R"({"success":true,"results":["дом"]})") << u"网络错误，请检查网络连接"_qs;
    }
    void batchAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_server->server.setReply(u"/api/stress/batch"_qs, FakeHttpServer::Reply::json(body));
        const BatchStressResult result = batch({u"дом"_qs});
        QVERIFY(!result.success);
        QCOMPARE(result.error.value_or(QString()), error);
        // Looks for any key with the prefix, not just the one for "дом", so a rejected batch must
        // leave no entry at all.
        QVERIFY(SpService::to()->keysWithPrefix(StressService::cachePrefix).isEmpty());
    }

    void aBatchFillsTheCache()
    {
        // The reply holds three results for the four words sent below, and the middle one is a
        // failure.
        m_server->server.setReply(u"/api/stress/batch"_qs,
            FakeHttpServer::Reply::json(R"({"success":true,"total_count":3,"processed_count":3,"results":[)"
                + answerJson(u"Молоко"_qs, u"Молоко\u0301"_qs, 0.9) + ","
                + R"({"success":false,"original_word":"ыыы","error":"未知"},)"
                + answerJson(u"мир"_qs, u"ми\u0301р"_qs, 0.8) + "]}"));
        // Every word goes to the server, cached or not, duplicates too.
        const BatchStressResult result = batch({u" Молоко"_qs, u"ыыы"_qs, u"мир"_qs, u"мир"_qs});
        // One failed word does not make the batch a failure.
        QVERIFY(result.success);
        QVERIFY(m_server->bodyOf(m_server->batch().constFirst())["words"]
            == Json::parse(R"(["Молоко","ыыы","мир","мир"])"));
        // "ыыы" failed and gets no entry, and the repeated "мир" needs only one. The key for "
        // Молоко" has lost the leading space, unlike a key from a single look-up. "мир" is
        // expected first although the reply lists "Молоко" first.
        QCOMPARE(SpService::to()->keysWithPrefix(StressService::cachePrefix),
            (QStringList {u"stress_cache_мир"_qs, u"stress_cache_молоко"_qs}));
        // An entry written by a batch also serves single look-ups, so no single request may be
        // recorded.
        QCOMPARE(single(u"молоко"_qs).stressedWord, u"Молоко\u0301"_qs);
        QVERIFY(m_server->single().isEmpty());
        QCOMPARE(batch({u"мир"_qs}).success, true);
        QCOMPARE(m_server->batch().size(), 2); // a batch never reads the cache
    }

    // Seven days are 604800 seconds. An entry aged 604799 is served, while one aged exactly 604800
    // has expired.
    void cacheLifetime_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("served");
        QTest::addRow("6 days") << qint64(6 * 86400) << true;
        QTest::addRow("7 days less 1 s") << qint64(7 * 86400 - 1) << true;
        QTest::addRow("7 days") << qint64(7 * 86400) << false;
        QTest::addRow("7 days and 1 s") << qint64(7 * 86400 + 1) << false;
    }
    void cacheLifetime()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, served);
        // The scripted answer is needed again in the rows where the entry has expired and the word
        // is asked for a second time.
        m_server->answer(u"замок"_qs, answerJson(u"замок"_qs, u"за\u0301мок"_qs, 0.6));
        QCOMPARE(single(u"замок"_qs).stressedWord, u"за\u0301мок"_qs);
        const QString written = cachedText(u"замок"_qs);
        QVERIFY(written.contains(u"\"cacheTime\":\"2026-03-01T10:00:00.000\""_qs));
        // The clock counts milliseconds, the rows seconds.
        m_clock->advance(ageSeconds * 1000);
        QCOMPARE(StressService::cached(u"замок"_qs).has_value(), served);
        if (!served) // the expired entry went with the read
            QVERIFY(!SpService::to()->contains(StressService::cacheKey(u"замок"_qs)));
        // The stressed word is the same from cache or server, so only the request count below
        // tells which of them answered.
        QCOMPARE(single(u"замок"_qs).stressedWord, u"за\u0301мок"_qs);
        QCOMPARE(m_server->single().size(), served ? 1 : 2);
        if (!served) // written anew, with the time of the new answer
            QVERIFY(cachedText(u"замок"_qs) != written);
    }

    void unreadableEntriesAreMissesKeptAside_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addRow("not JSON") << u"{oops"_qs;
        QTest::addRow("no time") << uR"({"result":{"success":true}})"_qs;
        QTest::addRow("a time that is none") << uR"({"result":{"success":true},"cacheTime":"yesterday"})"_qs;
        // The time is one hour before the fake clock's start, so age cannot explain the miss. Only
        // the malformed result can.
        QTest::addRow("result not an object") << uR"({"result":"x","cacheTime":"2026-03-01T09:00:00.000"})"_qs;
    }
    void unreadableEntriesAreMissesKeptAside()
    {
        QFETCH(QString, entry);
        SpService *store = SpService::to();
        const QString key = StressService::cacheKey(u"дом"_qs);
        // Written past saveToCache(), which takes a StressResult and could not be given such text.
        store->setString(key, entry);
        QVERIFY(!StressService::cached(u"дом"_qs));
        QVERIFY(!store->contains(key));
        // Each store of a run keeps its file beside it: one of them holds the entry.
        bool kept = false;
        for (const QString &aside : StoreAside::files(store->databasePath())) {
            const std::optional<StoreAside::Row> row = StoreAside::row(aside, key);
            // Once found, the entry stays found while the remaining files are read. The bytes must
            // equal the original text, so a shortened or rewritten copy does not count.
            kept = kept || (row && QString::fromUtf8(row->bytes) == entry);
        }
        QVERIFY(kept);
    }

    void clearCacheSparesOtherKeys()
    {
        SpService *store = SpService::to();
        // Two keys start with the prefix, one holds it further in, and one shares only "stress_".
        // Clearing by "contains" or by a shorter prefix would remove too much.
        for (const char *key :
            {"stress_cache_дом", "stress_cache_ мир ", "old_stress_cache_дом", "stress_query_history"})
            store->setString(QString::fromUtf8(key), u"1"_qs);
        QCoro::waitFor(StressService::clearCache());
        QVERIFY(store->keysWithPrefix(StressService::cachePrefix).isEmpty());
        QVERIFY(store->contains(u"old_stress_cache_дом"_qs));
        QVERIFY(store->contains(u"stress_query_history"_qs));
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in this .cpp itself.
QY_REGISTER_TEST(TestStressService);
#include "tst_stress_service.moc"
