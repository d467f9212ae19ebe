#include "domain/learning/distractor_generator_service.h"
#include "domain/learning/learning_options_builder_service.h"
#include "domain/learning/pos_classified_distractor_pool.h"
#include "learning_fixture.h"
#include "test_support.h"

#include <QTest>

#include <memory>

using namespace LearningFixture;
using Pool = PosClassifiedDistractorPool::Pool;

namespace {
LearningWordData plainWord(const QString &translation, const std::optional<QString> &kind,
                           const QStringList &wrong = {})
{
    LearningWordData w;
    w.id = translation;
    w.translation = translation;
    w.partOfSpeech = kind;
    w.options = {w.correctOption()};
    for (const QString &text : wrong)
        w.options.append({text, false, u"来自批次"_qs, std::nullopt});
    return w;
}

// A session's generator and builder on a fixed seed.
struct Session
{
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
        QTest::addRow("a noun for a noun") << u"书"_qs << u"noun"_qs << true;
        QTest::addRow("the first word of a meaning counts") << u"书"_qs << u"v."_qs << false;
        QTest::addRow("a verb for an adverb") << u"跑"_qs << u"adv."_qs << true;
        QTest::addRow("a tag for its class") << u"跑"_qs << u"infn"_qs << true;
        QTest::addRow("a word without a part of speech") << u"好"_qs << u"adj."_qs << false;
        QTest::addRow("no session word") << u"学生"_qs << u"n."_qs << false;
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
                QCOMPARE(option.explanation, std::optional<QString>(QString())); // generated here
            }
        }
        const QStringList wrong = wrongTextsOf(options);
        QCOMPARE(s.generator.usedDistractorTexts(), QSet<QString>(wrong.begin(), wrong.end()));
    }

    // No part of speech: the batch's options stand, fillers included.
    void noPartOfSpeechKeepsBatchOptions()
    {
        Session s;
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(
            parse(R"([{"wordId":"1","translation":"书"},{"wordId":"2","translation":"桌子"}])"), s.random);
        const LearningWordData &w = batch.words.at(0);
        QStringList texts = textsOf(s.builder.buildOptionsForWord(batch.words, w));
        texts.sort();
        QCOMPARE(texts, (QStringList{"书", "桌子", "选项2", "选项3"}));
    }

    // Four usable options: kept as they are, the generator not asked.
    void fourKeptWithoutGenerating()
    {
        Session s;
        const QList<LearningWordData> words{plainWord(u"桌子"_qs, u"n."_qs, {u"椅子"_qs, u"窗户"_qs, u"门口"_qs}),
                                            plainWord(u"椅子"_qs, u"noun"_qs), plainWord(u"窗户"_qs, u"名词"_qs),
                                            plainWord(u"门口"_qs, u"NOUN"_qs)};
        const QList<LearningOption> options = s.builder.buildOptionsForWord(words, words.at(0));
        verifyFour(words.at(0), options);
        for (const LearningOption &option : options) {
            if (!option.isCorrect)
                QCOMPARE(option.explanation, std::optional<QString>(u"来自批次"_qs));
        }
        QCOMPARE(s.generator.usedDistractorTexts(), (QSet<QString>{u"椅子"_qs, u"窗户"_qs, u"门口"_qs}));
    }

    // Wrong options of another part of speech, pool words, repeats and empty
    // texts are dropped and made up by the generator.
    void filtersBatchOptions()
    {
        Session s;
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
        s.generator.registerUsedDistractors(PosClassifiedDistractorPool::distinctTexts());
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
        QStringList others = PosClassifiedDistractorPool::distinctTexts();
        for (const char *left : {"了", "着", "过", "的"})
            others.removeAll(QString::fromUtf8(left));
        s.generator.registerUsedDistractors(others);
        const LearningWordData w = plainWord(u"的"_qs, u"prcl"_qs);
        QStringList got = s.generator.generateDistractors({w}, {u"了"_qs}, 3, w);
        got.sort();
        QCOMPARE(got, (QStringList{"着", "过"}));
        QVERIFY(s.generator.usedDistractorTexts().contains(u"着"_qs));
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
        QTest::addRow("past every pool") << 1500 << QStringList{"intj"};
    }
    void noRepeatWithinASession()
    {
        QFETCH(int, count);
        QFETCH(QStringList, kinds);
        Session s;
        const LearningWordsResponse batch = LearningWordsResponse::fromJson(words(count, kinds), s.random);
        for (int round = 0; round < 2; ++round) {
            QSet<QString> seen;
            for (const LearningWordData &w : batch.words) {
                const QList<LearningOption> options = s.builder.buildOptionsForWord(batch.words, w);
                verifyFour(w, options);
                if (QTest::currentTestFailed())
                    return;
                for (const QString &text : wrongTextsOf(options)) {
                    if (isFiller(text))
                        continue;
                    QVERIFY2(!seen.contains(text), qPrintable(text));
                    seen.insert(text);
                }
            }
            QVERIFY(!seen.isEmpty());
            s.generator.clearSessionDistractors();
            QVERIFY(s.generator.usedDistractorTexts().isEmpty());
        }
    }

    // The session's words may change between questions: the new list counts.
    void changedSessionWords()
    {
        Session s;
        QList<LearningWordData> words{plainWord(u"释义一"_qs, u"n."_qs)};
        s.generator.registerUsedDistractors(PosClassifiedDistractorPool::distinctTexts());
        QVERIFY(s.generator.generateDistractors(words, {}, 3, words.at(0)).isEmpty());
        words.append(plainWord(u"释义二"_qs, u"noun"_qs));
        QCOMPARE(s.generator.generateDistractors(words, {}, 3, words.at(0)), QStringList{u"释义二"_qs});
        words[1] = plainWord(u"释义三"_qs, u"noun"_qs);
        QCOMPARE(s.generator.generateDistractors(words, {}, 3, words.at(0)), QStringList{u"释义三"_qs});
    }
};
QY_REGISTER_TEST(TestOptionBuilder);

#include "tst_option_builder.moc"
