/*
 * Tests for how a question gets its four options: the builder filters what the batch brought, the
 * generator makes up wrong texts from the session's words and fixed pools, and numbered fillers
 * close the remaining gaps. Builder and generator share a record of used wrong texts, so the order
 * of questions within a session matters until that record is cleared. Many tests use up the pools
 * beforehand to leave a small, known set of candidates. The last part checks how a meaning is
 * split into senses and that no wrong option shares a sense with its word.
 */
#include "domain/learning/distractor_generator_service.h"
#include "domain/learning/learning_options_builder_service.h"
#include "domain/learning/pos_classified_distractor_pool.h"
#include "domain/learning/word_senses.h"
#include "learning_fixture.h"
#include "test_support.h"

#include <QTest>

#include <array>
#include <memory>

using namespace LearningFixture;
using Pool = PosClassifiedDistractorPool::Pool;

namespace {
// Makes a word by hand, without the parsing that adds options of its own. The id is the
// translation, so two words with the same translation also share their id.
LearningWordData plainWord(const QString &translation, const std::optional<QString> &kind,
                           const QStringList &wrong = {})
{
    LearningWordData w;
    w.id = translation;
    w.translation = translation;
    w.partOfSpeech = kind;
    w.options = {w.correctOption()};
    // The explanation marks an option as coming from the batch. Generated options and fillers have
    // an empty one, which is how the tests tell them apart.
    for (const QString &text : wrong)
        w.options.append({text, false, u"来自批次"_qs, std::nullopt});
    return w;
}

// A session's generator and builder on a fixed seed.
struct Session
{
    // The order of these members matters: they are initialised top to bottom, and the generator
    // and builder are handed the ones above them. The test reads the used texts from the same
    // generator the builder works with.
    QRandomGenerator random{23};
    DistractorGeneratorService generator{&random};
    LearningOptionsBuilderService builder{generator, &random};
};
} // namespace

// The options of each question of a session.
class TestOptionBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionMatching_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("matches");
        // Part-of-speech tags are compared by class and without regard to case, so "N." fits
        // "noun".
        QTest::addRow("a noun for a noun") << u"书"_qs << u"noun"_qs << true;
        // The text occurs twice in the list, first as "N." and last as "v.". The first entry
        // decides, so a verb is not matched.
        QTest::addRow("the first word of a meaning counts") << u"书"_qs << u"v."_qs << false;
        // The match is wider than equal classes: a word tagged "V." is accepted where "adv." is
        // asked.
        QTest::addRow("a verb for an adverb") << u"跑"_qs << u"adv."_qs << true;
        QTest::addRow("a tag for its class") << u"跑"_qs << u"infn"_qs << true;
        QTest::addRow("a word without a part of speech") << u"好"_qs << u"adj."_qs << false;
        QTest::addRow("no session word") << u"学生"_qs << u"n."_qs << false;
        // With no part of speech asked every text passes, even one that is no session word, which
        // the row above refuses for "n.".
        QTest::addRow("no part of speech asked") << u"学生"_qs << QString() << true;
    }
    void optionMatching()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(bool, matches);
        const QList<LearningWordData> words{plainWord(u"书"_qs, u"N."_qs), plainWord(u"跑"_qs, u"V."_qs),
                                            plainWord(u"好"_qs, std::nullopt), plainWord(u"书"_qs, u"v."_qs)};
        DistractorGeneratorService generator;
        QCOMPARE(generator.isOptionMatchingPartOfSpeech(words, text, kind), matches);
    }

    // One noun alone: nothing of the batch is kept, three pool nouns come in.
    void oneNoun()
    {
        Session s;
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(
            parse(R"([{"wordId":"1","translation":"书本","partOfSpeech":"n."}])"), s.random);
        const LearningWordData &w = batch.words.at(0);
        const QList<LearningOption> options = s.builder.buildOptionsForWord(batch.words, w);
        verifyFour(w, options);
        for (const LearningOption &option : options) {
            if (option.isCorrect) {
                QCOMPARE(option.explanation, std::optional<QString>(u"词性: n."_qs));
            } else {
                QVERIFY(PosClassifiedDistractorPool::pool(Pool::Nouns).contains(option.text));
                // The optional holds an empty string, which differs from an optional without a
                // value.
                QCOMPARE(option.explanation, std::optional<QString>(QString())); // generated here
            }
        }
        const QStringList wrong = wrongTextsOf(options);
        // The wrong texts are recorded as used, the correct one is not.
        QCOMPARE(s.generator.usedDistractorTexts(), QSet<QString>(wrong.begin(), wrong.end()));
    }

    // No part of speech: the batch's options stand, fillers included.
    void noPartOfSpeechKeepsBatchOptions()
    {
        Session s;
        // Parsing already gives each word its options, with the other word's translation among
        // them and fillers for the rest.
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(
            parse(R"([{"wordId":"1","translation":"书"},{"wordId":"2","translation":"桌子"}])"), s.random);
        const LearningWordData &w = batch.words.at(0);
        QStringList texts = textsOf(s.builder.buildOptionsForWord(batch.words, w));
        texts.sort();
        // The filler numbers go on from the options before them: two real ones are followed by 2
        // and 3. In fillersWhenNothingFits only the correct one stands before them, so they run
        // from 1 to 3.
        QCOMPARE(texts, (QStringList{"书", "桌子", "选项2", "选项3"}));
    }

    // Four usable options: kept as they are, the generator not asked.
    void fourKeptWithoutGenerating()
    {
        Session s;
        // Each wrong option is also a session word, and "noun", "名词" and "NOUN" all count as the
        // class of "n.". So all three pass the filter and none has to be generated.
        const QList<LearningWordData> words{plainWord(u"桌子"_qs, u"n."_qs, {u"椅子"_qs, u"窗户"_qs, u"门口"_qs}),
                                            plainWord(u"椅子"_qs, u"noun"_qs), plainWord(u"窗户"_qs, u"名词"_qs),
                                            plainWord(u"门口"_qs, u"NOUN"_qs)};
        const QList<LearningOption> options = s.builder.buildOptionsForWord(words, words.at(0));
        verifyFour(words.at(0), options);
        for (const LearningOption &option : options) {
            if (!option.isCorrect)
                QCOMPARE(option.explanation, std::optional<QString>(u"来自批次"_qs));
        }
        // Kept batch options are used up like generated ones, so later questions of the session do
        // not offer them again.
        QCOMPARE(s.generator.usedDistractorTexts(), (QSet<QString>{u"椅子"_qs, u"窗户"_qs, u"门口"_qs}));
    }

    // Wrong options of another part of speech, pool words, repeats and empty
    // texts are dropped and made up by the generator.
    void filtersBatchOptions()
    {
        Session s;
        // Of the six wrong texts one stays: "跑" is a verb, "学生" is no session word, the second
        // "椅子" repeats, then comes an empty text, and "桌子" equals the correct answer. The
        // generator has to supply the other two.
        LearningWordData w = plainWord(u"桌子"_qs, u"n."_qs, {u"跑"_qs, u"椅子"_qs, u"学生"_qs, u"椅子"_qs, QString(), u"桌子"_qs});
        const QList<LearningWordData> words{w, plainWord(u"跑"_qs, u"v."_qs), plainWord(u"椅子"_qs, u"n."_qs)};
        const QList<LearningOption> options = s.builder.buildOptionsForWord(words, w);
        verifyFour(w, options);
        const QStringList wrong = wrongTextsOf(options);
        QCOMPARE(wrong.count(u"椅子"_qs), 1);
        QVERIFY(!wrong.contains(u"跑"_qs));
        // Only the kept one and the generated ones are used up.
        QCOMPARE(s.generator.usedDistractorTexts(), QSet<QString>(wrong.begin(), wrong.end()));
    }

    // A word that brought no correct option gets one.
    void correctOptionAdded()
    {
        Session s;
        LearningWordData w = plainWord(u"书"_qs, u"n."_qs);
        // The only option has the word's own text but is flagged wrong. It must not stand in for
        // the correct option, nor remain beside it as a wrong one.
        w.options = {{u"书"_qs, false, std::nullopt, std::nullopt}};
        const QList<LearningOption> options = s.builder.buildOptionsForWord({w}, w);
        verifyFour(w, options);
    }

    // Nothing left anywhere: fillers with an empty explanation.
    void fillersWhenNothingFits_data()
    {
        QTest::addColumn<QString>("kind"); // null: none
        QTest::addRow("a noun") << u"n."_qs;
        QTest::addRow("no part of speech") << QString();
    }
    void fillersWhenNothingFits()
    {
        QFETCH(QString, kind);
        Session s;
        // Uses up every pool text. The session's only word is the one asked about, so the
        // generator has nothing to give and the builder falls back to fillers.
        s.generator.registerUsedDistractors(PosClassifiedDistractorPool::distinctTexts());
        // A null cell stands for a word without a part of speech.
        const LearningWordData w = plainWord(u"书"_qs, kind.isNull() ? std::nullopt : std::optional<QString>(kind));
        const QList<LearningOption> options = s.builder.buildOptionsForWord({w}, w);
        verifyFour(w, options);
        QStringList wrong = wrongTextsOf(options);
        wrong.sort();
        QCOMPARE(wrong, (QStringList{"选项1", "选项2", "选项3"}));
        for (const LearningOption &option : options) {
            if (!option.isCorrect)
                QCOMPARE(option.explanation, std::optional<QString>(QString()));
        }
    }

    // Texts of the question and of the session stay out; what is left comes.
    void generatorExclusions()
    {
        Session s;
        // Marks all pool texts but four particles as used, so only those four can still be handed
        // out.
        QStringList others = PosClassifiedDistractorPool::distinctTexts();
        for (const char *left : {"了", "着", "过", "的"})
            others.removeAll(QString::fromUtf8(left));
        s.generator.registerUsedDistractors(others);
        const LearningWordData w = plainWord(u"的"_qs, u"prcl"_qs);
        // Of the four, "的" is the word itself and "了" is excluded by the second argument. Three
        // are asked for but two are left, and the shorter list is returned without fillers, which
        // are the builder's task.
        QStringList got = s.generator.generateDistractors({w}, {u"了"_qs}, 3, w);
        got.sort();
        QCOMPARE(got, (QStringList{"着", "过"}));
        QVERIFY(s.generator.usedDistractorTexts().contains(u"着"_qs));
        // Being excluded does not use a text up, so "了" comes once the exclusion is gone. Each
        // call records what it returns, which is why the next one finds nothing; the order of
        // these calls must stay.
        QVERIFY(s.generator.generateDistractors({w}, {}, 3, w) == QStringList{u"了"_qs});
        QVERIFY(s.generator.generateDistractors({w}, {}, 3, w).isEmpty());
        QVERIFY(s.generator.generateDistractors({w}, {}, 0, w).isEmpty());
    }

    // Across one session a wrong text is handed out once, whether it came
    // from a pool or from the session's words; a clear starts over.
    void noRepeatWithinASession_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("kinds");
        QTest::addRow("nouns") << 60 << QStringList{"n."};
        QTest::addRow("mixed") << 400 << QStringList{"n.", "vt.", "ADJF", "adv.", QString(), "NPRO", "prep", "xyz"};
        // 1500 questions have room for 4500 wrong options. When texts run out fillers take their
        // place, and the check below lets them through.
        QTest::addRow("past every pool") << 1500 << QStringList{"intj"};
    }
    void noRepeatWithinASession()
    {
        QFETCH(int, count);
        QFETCH(QStringList, kinds);
        Session s;
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(words(count, kinds), s.random);
        // The second round asks the same questions again after the clear, so texts from the first
        // round must be allowed once more.
        for (int round = 0; round < 2; ++round) {
            QSet<QString> seen;
            for (const LearningWordData &w : batch.words) {
                const QList<LearningOption> options = s.builder.buildOptionsForWord(batch.words, w);
                verifyFour(w, options);
                // A failed check inside a helper returns only from the helper, so the loop has to
                // stop by itself.
                if (QTest::currentTestFailed())
                    return;
                for (const QString &text : wrongTextsOf(options)) {
                    // Fillers may repeat between questions, as their numbers start over with each
                    // one.
                    if (isFiller(text))
                        continue;
                    QVERIFY2(!seen.contains(text), qPrintable(text));
                    seen.insert(text);
                }
            }
            // Without this, a round that offered nothing but fillers would pass without having
            // compared any text.
            QVERIFY(!seen.isEmpty());
            s.generator.clearSessionDistractors();
            QVERIFY(s.generator.usedDistractorTexts().isEmpty());
        }
    }

    // A meaning is cut at separators and at sense numbers. A plain digit counts as a sense number
    // only with a mark behind it, as in "1." or "3)", while circled numbers need none. So "第2课"
    // and "3D打印" stay whole.
    void senses_data()
    {
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QStringList>("senses");
        QTest::addRow("one") << u"学习"_qs << QStringList{u"学习"_qs};
        QTest::addRow("numbered") << u"1.学习 2.研究"_qs << QStringList{u"学习"_qs, u"研究"_qs};
        QTest::addRow("numbered without blank") << u"1.学习；2.研究"_qs << QStringList{u"学习"_qs, u"研究"_qs};
        // The mark "、" ends a number here, while between two words, as in the separators row, it
        // divides senses.
        QTest::addRow("wide marks") << u"1．学习 2、研究 3)读书"_qs
                                    << QStringList{u"学习"_qs, u"研究"_qs, u"读书"_qs};
        QTest::addRow("circled") << u"①学习②研究"_qs << QStringList{u"学习"_qs, u"研究"_qs};
        QTest::addRow("separators") << u"学习；研究，读书、念书"_qs
                                    << QStringList{u"学习"_qs, u"研究"_qs, u"读书"_qs, u"念书"_qs};
        QTest::addRow("a number inside") << u"第2课"_qs << QStringList{u"第2课"_qs};
        QTest::addRow("a number without mark") << u"3D打印"_qs << QStringList{u"3D打印"_qs};
        // The full stop is dropped and the two equal senses become one.
        QTest::addRow("repeated, full stop") << u"学习。 学习"_qs << QStringList{u"学习"_qs};
        QTest::addRow("nothing") << u" ； "_qs << QStringList{};
    }
    void senses()
    {
        QFETCH(QString, meaning);
        QFETCH(QStringList, senses);
        QCOMPARE(WordSenses::split(meaning), senses);
    }

    // Both sides are split into senses, and one equal sense is enough. Senses are compared whole:
    // "1.学生 2.学习者" shares "学习者" with "1.学习者 2.读者", but nothing with "学习", which is only the start
    // of it.
    void sharedSense_data()
    {
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shared");
        QTest::addRow("one of two senses") << u"学习"_qs << u"1.学习 2.研究"_qs << true;
        QTest::addRow("the other way round") << u"1.学习 2.研究"_qs << u"研究"_qs << true;
        QTest::addRow("two numbered meanings") << u"1.学生 2.学习者"_qs << u"1.学习者 2.读者"_qs << true;
        QTest::addRow("a longer word is another sense") << u"学习"_qs << u"1.学生 2.学习者"_qs << false;
        QTest::addRow("the same text") << u"学习"_qs << u"学习"_qs << true;
        QTest::addRow("nothing shared") << u"学习"_qs << u"1.工作 2.职业"_qs << false;
        QTest::addRow("an empty meaning") << QString() << u"学习"_qs << false;
    }
    void sharedSense()
    {
        QFETCH(QString, meaning);
        QFETCH(QString, text);
        QFETCH(bool, shared);
        QCOMPARE(WordSenses(meaning).sharedWith(text), shared);
    }

    // Every pool text is a word of one large batch: no question, from the
    // batch or from the builder, offers a wrong answer that shares a sense
    // with its word ("学习" was offered "1.学习 2.研究").
    void noWrongOptionSharesASense()
    {
        // One tag per pool, in the order of the Pool values, since the loop below uses the pool
        // number as index. A new pool without a tag here would still compile and leave a null
        // entry at the end.
        static const std::array<const char *, PosClassifiedDistractorPool::PoolCount> kinds{
            "n.", "v.", "adj.", "adv.", "pron", "num", "prep", "conj", "intj", "prcl"};
        Json list = Json::array();
        for (int pool = 0; pool < PosClassifiedDistractorPool::PoolCount; ++pool) {
            for (const QString &text : PosClassifiedDistractorPool::pool(Pool(pool)))
                list.push_back(word(QString::number(list.size()), text, QString::fromLatin1(kinds.at(pool))));
        }
        Session s;
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(list, s.random);
        // Makes sure parsing dropped no word, or the loops below would check fewer than all pool
        // texts.
        QCOMPARE(batch.words.size(), qsizetype(list.size()));
        const auto verifyNoShared = [](const LearningWordData &w, const QList<LearningOption> &options) {
            const WordSenses senses(w.translation);
            for (const QString &text : wrongTextsOf(options))
                QVERIFY2(!senses.sharedWith(text), qPrintable(w.translation + u" ← " + text));
        };
        // Checks the options set by parsing and those from the builder separately. The used texts
        // are not cleared in between, so later questions draw on what earlier ones left.
        for (const LearningWordData &w : batch.words) {
            verifyNoShared(w, w.options);
            verifyNoShared(w, s.builder.buildOptionsForWord(batch.words, w));
            // The lambda's check returns only from the lambda, so a failure has to be noticed
            // here.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The session's words may change between questions: the new list counts.
    void changedSessionWords()
    {
        Session s;
        QList<LearningWordData> words{plainWord(u"释义一"_qs, u"n."_qs)};
        // With the pools used up, only words of the session can be offered. The list holds just
        // the word asked about, so the first call gives nothing.
        s.generator.registerUsedDistractors(PosClassifiedDistractorPool::distinctTexts());
        QVERIFY(s.generator.generateDistractors(words, {}, 3, words.at(0)).isEmpty());
        words.append(plainWord(u"释义二"_qs, u"noun"_qs));
        QCOMPARE(s.generator.generateDistractors(words, {}, 3, words.at(0)), QStringList{u"释义二"_qs});
        // Replaces a word while the list keeps its length, so anything the generator remembers
        // about the list must not rely on its size alone. "释义二" was used by the call before and is
        // no longer in the list.
        words[1] = plainWord(u"释义三"_qs, u"noun"_qs);
        QCOMPARE(s.generator.generateDistractors(words, {}, 3, words.at(0)), QStringList{u"释义三"_qs});
    }
};
QY_REGISTER_TEST(TestOptionBuilder);

#include "tst_option_builder.moc"
