/*
 * Feeds JSON to the decoders of a learning batch and checks which words survive, what the counters
 * become and which answer options each word is given. Qt Test runs a slot once for each row of the
 * slot with the same name plus "_data", so a new case is mostly a new row. Most tests decode text
 * in memory with LearningWordsResponse::fromJson; the last one sends the same kind of batch
 * through a fake HTTP server and VocabularyApi. A bad value inside a word costs that word, while a
 * bad counter or word list costs the whole batch, and the expected values rest on that split.
 * Option tests compare sets or sorted texts, so they don't depend on the order of the options.
 */
#include "base/model/model_factories.h"
#include "domain/learning/distractor_generator_service.h"
#include "domain/learning/learning_decoders.h"
#include "domain/learning/learning_words_response.h"
#include "domain/learning/pos_classified_distractor_pool.h"
#include "domain/learning/vocabulary_api.h"
#include "fake_app_server.h"
#include "learning_fixture.h"
#include "test_support.h"

#include <QTest>

using namespace LearningFixture;

namespace {
// Keeps the order of the batch, so comparing the result with a list checks both which words were
// kept and that they were not reordered.
QStringList idsOf(const LearningWordsResponse &batch)
{
    QStringList ids;
    for (const LearningWordData &w : batch.words)
        ids << w.id;
    return ids;
}

// Neither word has a part of speech or any counter, so rows built on it show the defaults unless
// they add keys themselves.
const QByteArray two = R"([{"wordId":"a","translation":"书"},{"wordId":"b","translation":"桌子"}])";

// The JSON text with its "@" replaced by the two words above.
QByteArray withTwo(const char *json)
{
    // replace() swaps every "@" in the text, so a template must not contain that sign for any
    // other purpose.
    return QByteArray(json).replace("@", two);
}
} // namespace

// What the server sends for a learning session, in every shape it uses.
class TestLearningBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs one JSON shape with the batch it must give. Without a usable total the number
    // of kept words stands in, which is why rows holding the two words and no count expect 2; the
    // other counters fall back to 0.
    void shapes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("learned");
        QTest::addColumn<qint64>("review");
        QTest::addColumn<double>("progress");
        const QStringList ab{"a", "b"};
        // A bare array has no place for counters, so the total of 2 comes from counting the words.
        QTest::addRow("an array") << two << ab << qint64(2) << qint64(0) << qint64(0) << 0.0;
        QTest::addRow("{words} with counters")
            << withTwo(R"({"words":@,"totalCount":40,"learnedCount":3,"reviewCount":4,"progressPercentage":12.5})")
            << ab << qint64(40) << qint64(3) << qint64(4) << 12.5;
        QTest::addRow("aliases") << withTwo(R"({"words":@,"total":7,"learned":1,"review":2,"progress":50})") << ab
                                 << qint64(7) << qint64(1) << qint64(2) << 50.0;
        // Both keys are present with different values, so the row tells them apart: 3 from
        // totalCount beats 9 from total, and 1 beats 2 for the progress.
        QTest::addRow("the first key wins over its alias")
            << withTwo(R"({"words":@,"totalCount":3,"total":9,"progressPercentage":1,"progress":2})") << ab
            << qint64(3) << qint64(0) << qint64(0) << 1.0;
        // A null counts as absent here, so the search goes on to total and finds 9 instead of
        // stopping or falling back to the word count of 2.
        QTest::addRow("a null key gives way to its alias")
            << withTwo(R"({"words":@,"totalCount":null,"total":9})") << ab << qint64(9) << qint64(0) << qint64(0)
            << 0.0;
        // The two totals differ on purpose: 5 beside data is taken and 9 inside it is not.
        QTest::addRow("{data:{words}}: counters of the outer object")
            << withTwo(R"({"data":{"words":@,"totalCount":9},"totalCount":5})") << ab << qint64(5) << qint64(0)
            << qint64(0) << 0.0;
        // With the outer count gone the inner 9 is still ignored, and the total falls back to the
        // 2 words.
        QTest::addRow("{data:{words}}: a count inside data is not read")
            << withTwo(R"({"data":{"words":@,"totalCount":9}})") << ab << qint64(2) << qint64(0) << qint64(0)
            << 0.0;
        QTest::addRow("null words, words in data") << withTwo(R"({"words":null,"data":{"words":@}})") << ab
                                                   << qint64(2) << qint64(0) << qint64(0) << 0.0;
        // A stated total stands even when no word came with it: 4, not 0.
        QTest::addRow("no words") << QByteArray(R"({"totalCount":4})") << QStringList() << qint64(4) << qint64(0)
                                  << qint64(0) << 0.0;
        QTest::addRow("data without words") << QByteArray(R"({"data":{"list":[]}})") << QStringList() << qint64(0)
                                            << qint64(0) << qint64(0) << 0.0;
        QTest::addRow("null") << QByteArray("null") << QStringList() << qint64(0) << qint64(0) << qint64(0) << 0.0;
        QTest::addRow("a text") << QByteArray(R"("words")") << QStringList() << qint64(0) << qint64(0) << qint64(0)
                                << 0.0;
        // The total is counted after the skip: two elements came in, one was kept, so it is 1.
        QTest::addRow("a numeric word id skips that word")
            << QByteArray(R"([{"wordId":17,"translation":"书"},{"wordId":"b","translation":"桌子"}])")
            << QStringList{"b"} << qint64(1) << qint64(0) << qint64(0) << 0.0;
        QTest::addRow("a numeric id alias skips that word")
            << QByteArray(R"([{"id":17,"translation":"书"},{"id":"b","translation":"桌子"}])") << QStringList{"b"}
            << qint64(1) << qint64(0) << qint64(0) << 0.0;
        // Three cases in one list: id alone gives x, a null wordId gives way to id y, and with
        // both present wordId z wins over id q.
        QTest::addRow("the id alias") << QByteArray(R"([{"id":"x"},{"wordId":null,"id":"y"},{"wordId":"z","id":"q"}])")
                                      << QStringList{"x", "y", "z"} << qint64(3) << qint64(0) << qint64(0) << 0.0;
        QTest::addRow("elements that are no objects are skipped")
            << QByteArray(R"([1,"a",null,[],{"wordId":"b"}])") << QStringList{"b"} << qint64(1) << qint64(0)
            << qint64(0) << 0.0;
        // A bad counter is not replaced by its default. Both words are valid, yet the list is
        // empty and the total is 0 rather than 2.
        QTest::addRow("a real where an integer is required empties the batch")
            << withTwo(R"({"words":@,"totalCount":12.5})") << QStringList() << qint64(0) << qint64(0) << qint64(0)
            << 0.0;
        // The value is whole, but the JSON parser keeps 1.0 as a real number, and a counter
        // accepts integers only.
        QTest::addRow("a real alias count empties the batch")
            << withTwo(R"({"words":@,"learned":1.0})") << QStringList() << qint64(0) << qint64(0) << qint64(0)
            << 0.0;
        QTest::addRow("a text count empties the batch")
            << withTwo(R"({"words":@,"reviewCount":"4"})") << QStringList() << qint64(0) << qint64(0) << qint64(0)
            << 0.0;
        QTest::addRow("a progress text empties the batch")
            << withTwo(R"({"words":@,"progressPercentage":"5"})") << QStringList() << qint64(0) << qint64(0)
            << qint64(0) << 0.0;
        // The valid totalCount of 3 is lost too, so nothing of a failed batch leaks into the
        // result.
        QTest::addRow("words that are no list empty the batch")
            << QByteArray(R"({"words":{"wordId":"a"},"totalCount":3})") << QStringList() << qint64(0) << qint64(0)
            << qint64(0) << 0.0;
        QTest::addRow("data words that are no list empty the batch")
            << QByteArray(R"({"data":{"words":"a"}})") << QStringList() << qint64(0) << qint64(0) << qint64(0) << 0.0;
        // The conversion goes one way: an integer 5 is accepted where a real is wanted and becomes
        // 5.0, while the counters above refuse reals.
        QTest::addRow("an integer progress is a real") << withTwo(R"({"words":@,"progressPercentage":5})") << ab
                                                       << qint64(2) << qint64(0) << qint64(0) << 5.0;
    }
    // fromJson hands back a batch rather than a Result, so a failed decode can be seen only as an
    // empty list with zero counters.
    void shapes()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        QFETCH(qint64, total);
        QFETCH(qint64, learned);
        QFETCH(qint64, review);
        QFETCH(double, progress);
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(idsOf(batch), ids);
        QCOMPARE(batch.totalCount, total);
        QCOMPARE(batch.learnedCount, learned);
        QCOMPARE(batch.reviewCount, review);
        QCOMPARE(batch.progressPercentage, progress);
        // Every kept word must have its full set of options, whichever shape it came in. For the
        // empty batches the loop has nothing to check.
        for (const LearningWordData &w : batch.words)
            verifyFour(w, w.options);
    }

    // One value of the wrong kind costs that word only.
    void strictWordValues_data()
    {
        // Holds a piece of an object, one or more "key":value pairs without braces, which the test
        // splices into its first word.
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<bool>("kept");
        QTest::addRow("translation as a number") << QByteArray(R"("translation":5)") << false;
        QTest::addRow("word as a list") << QByteArray(R"("word":["a"])") << false;
        QTest::addRow("partOfSpeech as a number") << QByteArray(R"("partOfSpeech":1)") << false;
        QTest::addRow("examples as an object") << QByteArray(R"("examples":{})") << false;
        QTest::addRow("imageUrl as a number") << QByteArray(R"("imageUrl":3)") << false;
        QTest::addRow("isLearned as a text") << QByteArray(R"("isLearned":"true")") << false;
        QTest::addRow("isLearned as a number") << QByteArray(R"("isLearned":1)") << false;
        // As with the batch counters, 2.0 is refused although it is whole.
        QTest::addRow("reviewCount as a real") << QByteArray(R"("reviewCount":2.0)") << false;
        QTest::addRow("reviewCount as a text") << QByteArray(R"("reviewCount":"2")") << false;
        QTest::addRow("lastReviewTime not a date") << QByteArray(R"("lastReviewTime":"soon")") << false;
        QTest::addRow("lastReviewTime as a number") << QByteArray(R"("lastReviewTime":1700000000)") << false;
        // A null is not a wrong kind: the word stays and the field counts as not sent.
        QTest::addRow("nulls are absent")
            << QByteArray(R"("pronunciation":null,"isLearned":null,"reviewCount":null,"lastReviewTime":null)") << true;
        QTest::addRow("an ISO date") << QByteArray(R"("lastReviewTime":"2024-03-01T08:30:00Z")") << true;
    }
    void strictWordValues()
    {
        QFETCH(QByteArray, fields);
        QFETCH(bool, kept);
        // Word b is valid in every row and proves that the damage stays within word a. In the
        // translation row the key appears twice in the object; the expected drop relies on the
        // later value, 5, being the one read.
        const QByteArray json = QByteArray(R"([{"wordId":"a","translation":"书",@},{"wordId":"b"}])").replace("@", fields);
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(idsOf(batch), kept ? QStringList({"a", "b"}) : QStringList({"b"}));
    }

    void wordFieldsAndWrittenForm()
    {
        // The first word uses the incoming names examples and imageUrl, which are stored and
        // written back under other names. The second has only an id and two URLs, to show the
        // absent fields and which URL wins.
        const Json json = parse(R"([{"wordId":"w1","word":"книга","translation":"书","pronunciation":"ˈknʲiɡə",
            "partOfSpeech":"n.","explanation":"阴性名词","description":"常用词","examples":"Это книга.",
            "exampleTranslation":"这是一本书。","imageUrl":"img/a.png","isLearned":true,
            "reviewCount":3,"lastReviewTime":"2024-03-01T08:30:00.000Z"},
            {"id":"w2","audioUrl":"a.mp3","imageUrl":"b.png"}])");
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(json);
        QCOMPARE(batch.words.size(), 2);
        const LearningWordData &w = batch.words.at(0);
        QCOMPARE(w.word, u"книга"_qs);
        QCOMPARE(w.pronunciation, std::optional<QString>(u"ˈknʲiɡə"_qs));
        QCOMPARE(w.partOfSpeech, std::optional<QString>(u"n."_qs));
        QCOMPARE(w.exampleSentence, std::optional<QString>(u"Это книга."_qs));
        // With no audioUrl sent, imageUrl fills the field. The second word sends both, and there
        // audioUrl wins with a.mp3.
        QCOMPARE(w.audioUrl, std::optional<QString>(u"img/a.png"_qs));
        QVERIFY(w.isLearned);
        QCOMPARE(w.reviewCount, 3);
        // Compared as a moment in UTC, so the result doesn't depend on the time zone of the
        // machine.
        QCOMPARE(w.lastReviewTime, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 1), QTime(8, 30), Qt::UTC)));
        QCOMPARE(batch.words.at(1).audioUrl, std::optional<QString>(u"a.mp3"_qs));
        QCOMPARE(batch.words.at(1).pronunciation, std::nullopt);
        QVERIFY(!batch.words.at(1).isLearned);

        // Writing is not the mirror of reading: the keys are id, exampleSentence and audioUrl,
        // whatever alias the value arrived under.
        const Json written = w.toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The compare is on an ordered list, so it fixes the order in which toJson writes the keys
        // as well as their names. A new field has to be added here at its place.
        QCOMPARE(keys, (QStringList{"id", "word", "translation", "pronunciation", "partOfSpeech", "explanation",
                                    "description", "exampleSentence", "exampleTranslation", "audioUrl", "options",
                                    "isLearned", "reviewCount", "lastReviewTime"}));
        QVERIFY(written.at("id") == "w1");
        QVERIFY(written.at("exampleSentence") == "Это книга.");
        // The milliseconds and the Z are part of the written form, so the text comes back exactly
        // as it was sent.
        QVERIFY(written.at("lastReviewTime") == "2024-03-01T08:30:00.000Z");
        QCOMPARE(written.at("options").size(), 4u);
        // Absent values are written as null rather than left out: at() throws for a missing key,
        // so these checks also prove that the key is there.
        const Json absent = batch.words.at(1).toJson();
        QVERIFY(absent.at("pronunciation").is_null());
        QVERIFY(absent.at("lastReviewTime").is_null());
        for (const Json &option : absent.at("options")) {
            QCOMPARE(option.size(), 4u);
            QVERIFY(option.at("audioUrl").is_null());
            QVERIFY(option.at("explanation").is_null()); // no part of speech: nothing to explain
        }
        // The input was a bare array, so the total of 2 is the word count. The progress must be
        // written as a real even though it is zero here.
        const Json whole = batch.toJson();
        QCOMPARE(whole.at("words").size(), 2u);
        QVERIFY(whole.at("totalCount") == 2);
        QVERIFY(whole.at("progressPercentage").is_number_float());
    }

    // The record of one word alone carries only its correct option.
    void singleWordRecord()
    {
        // A single record has no neighbours to draw wrong texts from, and no draw is made. The
        // explanation is the fixed prefix followed by the part of speech as sent.
        const Result<LearningWordData> w =
            LearningWordData::fromJson(parse(R"({"wordId":"a","translation":"书","partOfSpeech":"名词"})"));
        QVERIFY(w.ok());
        QCOMPARE(w.value().options,
                 (QList<LearningOption>{{u"书"_qs, true, std::optional<QString>(u"词性: 名词"_qs), std::nullopt}}));
        // Here a numeric id comes back as a failed Result, while the batch decoder skips such a
        // word and carries on.
        QVERIFY(!LearningWordData::fromJson(parse(R"({"wordId":17})")).ok());
    }

    void oneWordOptions_data()
    {
        // Holds a whole JSON value, so texts carry their own quotes and null can stand for no part
        // of speech.
        QTest::addColumn<QByteArray>("kind");
        // An int rather than the enum, so that -1 can mean that no pool applies.
        QTest::addColumn<int>("pool");
        QTest::addRow("a noun draws from the noun pool") << QByteArray(R"("n.")") << int(PosClassifiedDistractorPool::Nouns);
        QTest::addRow("a particle tag") << QByteArray(R"("PRCL")") << int(PosClassifiedDistractorPool::Particles);
        QTest::addRow("no part of speech gets fillers") << QByteArray("null") << -1;
    }
    void oneWordOptions()
    {
        QFETCH(QByteArray, kind);
        QFETCH(int, pool);
        // The batch has a single word, so no neighbour can lend its meaning and the wrong texts
        // must come from a pool or be fillers.
        const Json json = Json::parse(QByteArray(R"([{"wordId":"a","translation":"书本","partOfSpeech":@}])").replace("@", kind).toStdString());
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(json);
        QCOMPARE(batch.words.size(), 1);
        const LearningWordData &w = batch.words.at(0);
        verifyFour(w, w.options);
        QStringList wrong = wrongTextsOf(w.options);
        if (pool < 0) {
            // Sorted so that the check doesn't depend on where each filler landed among the
            // options.
            wrong.sort();
            QCOMPARE(wrong, (QStringList{"选项1", "选项2", "选项3"}));
        } else {
            // Which texts are drawn is random, so only membership of the pool can be checked; a
            // failure prints the text that didn't belong.
            for (const QString &text : wrong)
                QVERIFY2(PosClassifiedDistractorPool::pool(PosClassifiedDistractorPool::Pool(pool)).contains(text),
                         qPrintable(text));
        }
        // Only the correct option is explained, and only when there is a part of speech: "n."
        // gives "词性: n.", null gives nothing.
        for (const LearningOption &option : w.options) {
            if (option.isCorrect)
                QCOMPARE(option.explanation, pool < 0 ? std::nullopt : std::optional<QString>(u"词性: " + w.partOfSpeech.value()));
            else
                QCOMPARE(option.explanation, std::nullopt);
        }
    }

    // Batch words of the same part of speech come before the pools.
    void batchWordsFirst()
    {
        const Json json = parse(R"([{"wordId":"1","translation":"桌子","partOfSpeech":"n."},
            {"wordId":"2","translation":"椅子","partOfSpeech":"noun"},
            {"wordId":"3","translation":"窗户","partOfSpeech":"名词"},
            {"wordId":"4","translation":"门口","partOfSpeech":"N."},
            {"wordId":"5","translation":"跑步","partOfSpeech":"v."}])");
        // A fixed seed makes the draw repeat from run to run.
        QRandomGenerator random(7);
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(json, random);
        QStringList wrong = wrongTextsOf(batch.words.at(0).options);
        wrong.sort();
        // The labels n., noun, 名词 and N. all count as nouns, so word 1 has exactly three fellow
        // nouns and takes all of them, leaving no slot for a pool text. The verb's meaning must
        // not appear.
        QCOMPARE(wrong, (QStringList{"椅子", "窗户", "门口"}));
        // The others are used up now: the second noun gets the first one's
        // meaning (a correct answer, never used up) and two pool nouns.
        const QStringList second = wrongTextsOf(batch.words.at(1).options);
        QVERIFY(second.contains(u"桌子"_qs));
        for (const QString &text : second) {
            if (text != u"桌子")
                QVERIFY(PosClassifiedDistractorPool::pool(PosClassifiedDistractorPool::Nouns).contains(text));
        }
        // The only verb has no fellow in the batch, and a noun's meaning must not be lent to it in
        // place of one.
        QVERIFY(!wrongTextsOf(batch.words.at(4).options).contains(u"桌子"_qs));
    }

    void sameTranslationIsNoDistractor()
    {
        // Offering word 2's meaning to word 1 would show the correct text twice, once marked
        // wrong. With no part of speech there is no pool either, so both words get the same three
        // fillers.
        const Json json = parse(R"([{"wordId":"1","translation":"书"},{"wordId":"2","translation":"书"}])");
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(json);
        for (const LearningWordData &w : batch.words) {
            QStringList wrong = wrongTextsOf(w.options);
            wrong.sort();
            QCOMPARE(wrong, (QStringList{"选项1", "选项2", "选项3"}));
        }
    }

    // A wrong text serves one word of a batch only, from the batch or a pool,
    // however many words share one small pool; past every pool come fillers.
    void noDistractorTwiceInABatch_data()
    {
        // The number of words to build; the kinds column gives the parts of speech they are built
        // with, an empty text meaning none.
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("kinds");
        QTest::addRow("nouns") << 40 << QStringList{"n."};
        QTest::addRow("mixed") << 300 << QStringList{"n.", "v.", "adj.", "adv.", QString(), "PRON", "xyz"};
        QTest::addRow("more particles than every pool holds") << 1500 << QStringList{"prcl"};
        QTest::addRow("no part of speech") << 50 << QStringList{QString()};
    }
    void noDistractorTwiceInABatch()
    {
        QFETCH(int, count);
        QFETCH(QStringList, kinds);
        QRandomGenerator random(11);
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(words(count, kinds), random);
        QCOMPARE(batch.words.size(), count);
        // Lives across the whole batch and is never cleared between words, since the rule is about
        // sharing between words and not just within one.
        QSet<QString> seen;
        int fillers = 0;
        for (const LearningWordData &w : batch.words) {
            verifyFour(w, w.options);
            // A failed check inside a helper returns from that helper only, so the loop has to ask
            // for itself; otherwise one fault would be reported again for word after word.
            if (QTest::currentTestFailed())
                return;
            for (const QString &text : wrongTextsOf(w.options)) {
                // Fillers are few and come back for many words, so they are counted but kept out
                // of the uniqueness check.
                if (isFiller(text)) {
                    ++fillers;
                    continue;
                }
                QVERIFY2(!seen.contains(text), qPrintable(text));
                seen.insert(text);
            }
        }
        // 1,500 words need 4,500 wrong texts: past their 1,500 meanings and
        // the 2,026 pool texts only fillers are left.
        if (count == 1500)
            QVERIFY(fillers > 0);
    }

    // Two rules are compared on the same labels: basic is the one of LearningWordsResponse, full
    // the one of DistractorGeneratorService. In these rows full accepts everything basic does and
    // adds more tags.
    void partOfSpeechEquality_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("basic");
        QTest::addColumn<bool>("full");
        // The shorter label occurs inside the longer one, and both rules are expected to answer
        // true for that.
        QTest::addRow("adv. holds v.") << u"adv."_qs << u"v."_qs << true << true;
        QTest::addRow("adverb holds verb") << u"adverb"_qs << u"verb"_qs << true << true;
        QTest::addRow("pronoun holds noun") << u"pronoun"_qs << u"noun"_qs << true << true;
        QTest::addRow("adv. and vt.") << u"adv."_qs << u"vt."_qs << true << true;
        QTest::addRow("Chinese and English") << u"名词"_qs << u"noun"_qs << true << true;
        // Surrounding spaces and letter case don't count, so " NOUN " falls in with n.
        QTest::addRow("case and spaces") << u" NOUN "_qs << u"n."_qs << true << true;
        QTest::addRow("equal labels of no class") << u"XYZ "_qs << u"xyz"_qs << true << true;
        // The second label is only spaces and becomes empty once trimmed, so the two are equal; an
        // empty label against a noun is not.
        QTest::addRow("two empty labels") << QString() << u"  "_qs << true << true;
        QTest::addRow("noun and verb") << u"n."_qs << u"v."_qs << false << false;
        QTest::addRow("adj. and a.") << u"adj."_qs << u"a."_qs << true << true;
        QTest::addRow("adj. and adv.") << u"adj."_qs << u"adv."_qs << false << false;
        QTest::addRow("empty and noun") << QString() << u"n."_qs << false << false;
        // From here to the end basic is false in each row; where full is true, the match rests on
        // a tag or name that only the wider rule knows.
        QTest::addRow("infn and verb") << u"infn"_qs << u"verb"_qs << false << true;
        QTest::addRow("adjf and adjs") << u"ADJF"_qs << u"adjs"_qs << false << true;
        QTest::addRow("advb and adverb") << u"advb"_qs << u"adverb"_qs << false << true;
        QTest::addRow("pron and npro") << u"pron."_qs << u"NPRO"_qs << false << true;
        // Unlike pronoun, the short form pron doesn't contain the text noun, so neither rule
        // matches it.
        QTest::addRow("pron and noun") << u"pron"_qs << u"noun"_qs << false << false;
        QTest::addRow("numeral and numr") << u"数词"_qs << u"numr"_qs << false << true;
        QTest::addRow("prep and preposition") << u"prep"_qs << u"介词"_qs << false << true;
        QTest::addRow("conj and conjunction") << u"CONJ"_qs << u"conjunction"_qs << false << true;
        QTest::addRow("intj and 感叹词") << u"intj"_qs << u"感叹词"_qs << false << true;
        QTest::addRow("prcl and particle") << u"prcl"_qs << u"语气词"_qs << false << true;
        QTest::addRow("prep and conj") << u"prep"_qs << u"conj"_qs << false << false;
        QTest::addRow("prtf is no class") << u"prtf"_qs << u"adjf"_qs << false << false;
    }
    void partOfSpeechEquality()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, basic);
        QFETCH(bool, full);
        // Each pair is asked both ways round, because the answer must not depend on which label
        // comes first.
        QCOMPARE(LearningWordsResponse::isSamePartOfSpeech(a, b), basic);
        QCOMPARE(LearningWordsResponse::isSamePartOfSpeech(b, a), basic);
        QCOMPARE(DistractorGeneratorService::isSamePartOfSpeech(a, b), full);
        QCOMPARE(DistractorGeneratorService::isSamePartOfSpeech(b, a), full);
    }

    void envelope_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("hasData");
        QTest::addRow("data with words") << withTwo(R"({"success":true,"code":2000,"data":{"words":@}})")
                                         << QStringList{"a", "b"} << true;
        QTest::addRow("data as a list") << withTwo(R"({"success":true,"code":2000,"data":@})") << QStringList{"a", "b"}
                                        << true;
        // A null data doesn't leave the field empty: the envelope itself is decoded as a batch,
        // has no words, and gives an empty but present batch.
        QTest::addRow("null data: the envelope is read, no words")
            << QByteArray(R"({"success":true,"code":2000,"data":null})") << QStringList() << true;
        QTest::addRow("no data: words of the envelope itself")
            << withTwo(R"({"success":true,"code":2000,"words":@})") << QStringList{"a", "b"} << true;
    }
    void envelope()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, ids);
        QFETCH(bool, hasData);
        const auto decoded = LearningWordsModelFactory::fromJson(Json::parse(answer.toStdString()));
        // Must come before value() is used, and the has_value compare before the dereference: a
        // failed check returns from the test, so neither is reached on an empty result.
        QVERIFY(decoded.ok());
        QCOMPARE(decoded.value().data.has_value(), hasData);
        QCOMPARE(idsOf(*decoded.value().data), ids);
        // The code is optional, so a default JsonNumber stands in if it is missing, and the
        // compare then fails in the normal way instead of throwing.
        QCOMPARE(decoded.value().code.value_or(JsonNumber()).toDouble(), 2000.0);
    }

    // A canned batch of the fake server: four options for every word, whatever the size.
    void fromTheServer_data()
    {
        QTest::addColumn<int>("count");
        // The small sizes matter as much as the large: with 0 to 2 words the batch cannot supply
        // three wrong texts by itself, while 2000 words put the pools under load.
        for (int count : {0, 1, 2, 5, 120, 2000})
            QTest::addRow("%d words", count) << count;
    }
    void fromTheServer()
    {
        QFETCH(int, count);
        FakeAppServer fake;
        // 9999 differs from every word count in the rows, so the later check proves that the
        // server's own total is passed on rather than recounted. The kinds mix abbreviations, a
        // Chinese name, tags and an empty label.
        Json data{{"words", words(count, {"n.", "v.", "形容词", "ADVB", QString(), "NUMR"})}, {"totalCount", 9999}};
        Json answer{{"success", true}, {"message", "操作成功"}, {"code", 2000}, {"data", data}};
        // The reply has to be in place before the request goes out.
        fake.server.setReply(u"/api/learning/words"_qs, FakeHttpServer::Reply::json(QByteArray::fromStdString(answer.dump())));
        // waitFor runs an event loop until the coroutine ends, and the temporary VocabularyApi
        // lives until the full expression is done, so it outlasts the request. The reply is
        // canned, so the 20 passed here doesn't limit the words that come back.
        const ApiResult<LearningWordsResponse> result = QCoro::waitFor(
            VocabularyApi(fake.http.get()).getLearningWords(20, QStringLiteral("traditional"), false, QStringLiteral("book")));
        // Checked before data() is dereferenced below.
        QVERIFY(result.isSuccess());
        QCOMPARE(result.data()->words.size(), count);
        QCOMPARE(result.data()->totalCount, 9999);
        for (const LearningWordData &w : result.data()->words) {
            verifyFour(w, w.options);
            if (QTest::currentTestFailed())
                return;
        }
    }
};
QY_REGISTER_TEST(TestLearningBatch);

#include "tst_learning_batch.moc"
