/*
 * Drives ProgressiveLearningQuestionService through its public calls and checks the questions it
 * builds from hand-made words. Option lists are compared as sorted copies or through correctIndex,
 * so the tests don't depend on the order in which options come out. Where chance or time matters,
 * a seeded generator or a FakeClock makes each row repeatable. The listening rows build on the
 * variant rows, whose first spellings they reuse as wrong options.
 */
#include "modules/progressive_learning/progressive_learning_question_service.h"
#include "progressive_fixture.h"
#include "test_support.h"

using namespace ProgressiveLearning;

// The three option questions: meanings from the session, spellings from
// confusable letters, the sentence gap and its fallback on the clock.
class TestProgressiveQuestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A one-word session: the meaning and the first three fillers that differ from it.
    void oneWordSessionGetsFillers_data()
    {
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QStringList>("options");
        // The two rows together fix the filler order 单词, 学习, 语言, 翻译: when 学习 is the meaning itself
        // it is passed over and 翻译 moves up, so there are still four different options.
        QTest::addRow("plain") << "房子" << QStringList {"房子", "单词", "学习", "语言"};
        QTest::addRow("meaning is a filler") << "学习" << QStringList {"学习", "单词", "语言", "翻译"};
    }
    void oneWordSessionGetsFillers()
    {
        QFETCH(QString, meaning);
        QFETCH(QStringList, options);
        ProgressiveLearningQuestionService questions;
        const ProgressiveWordPtr word = entry(wordData("a", "дом", meaning, QStringLiteral("n.")));
        const std::optional<MultipleChoiceQuestion> q = questions.prepareMultipleChoiceQuestion(
            word, {std::make_shared<ProgressiveLearningGroup>(ProgressiveWordList {word})});
        QVERIFY(q);
        QCOMPARE(q->word, word);
        QCOMPARE(q->options.at(q->correctIndex), meaning);
        QStringList sorted = q->options;
        std::sort(sorted.begin(), sorted.end());
        std::sort(options.begin(), options.end());
        QCOMPARE(sorted, options);
    }

    // Same-class meanings come first; a word without meaning gets no question.
    void meaningsPreferSameClass()
    {
        ProgressiveLearningQuestionService questions;
        const ProgressiveWordPtr asked = entry(wordData("a", "бежать", "跑", QStringLiteral("v.")));
        // The group offers exactly three other meanings of the verb's class, 快, 走 and 唱, so a noun
        // among the options would mean the preference failed. бег repeats the meaning 跑, which
        // must not appear twice, and стол has an empty meaning, which can't be an option.
        const auto group = std::make_shared<ProgressiveLearningGroup>(
            ProgressiveWordList {asked, entry(wordData("b", "быстро", "快", QStringLiteral("adv."))),
                entry(wordData("c", "дом", "房子", QStringLiteral("n."))),
                entry(wordData("d", "идти", "走", QStringLiteral("vi."))),
                entry(wordData("e", "кот", "猫", QStringLiteral("名词"))),
                entry(wordData("f", "петь", "唱", QStringLiteral("动词"))), entry(wordData("g", "бег", "跑")),
                entry(wordData("h", "стол", ""))});
        const std::optional<MultipleChoiceQuestion> q = questions.prepareMultipleChoiceQuestion(asked, {group});
        QVERIFY(q);
        QStringList sorted = q->options;
        std::sort(sorted.begin(), sorted.end());
        // "adv." holds "v.", so the adverb's meaning is of the verb's class.
        QStringList expected {"跑", "快", "走", "唱"};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
        QCOMPARE(q->options.at(q->correctIndex), QStringLiteral("跑"));
        // The last word is стол with its empty meaning: no question may result, even though the
        // group has other meanings to offer.
        QVERIFY(!questions.prepareMultipleChoiceQuestion(group->words.last(), {group}));
    }

    void samePartOfSpeech_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::addRow("adv. and v.") << "adv."
                                     << "v." << true;
        // The spaces and the capital must not matter, and the English and Chinese names must lead
        // to one class.
        QTest::addRow("alias and Chinese") << " Noun "
                                           << "名词" << true;
        QTest::addRow("pron. counts as noun") << "pron."
                                              << "n." << true;
        // A tag outside the known classes still matches itself, ignoring case.
        QTest::addRow("equal unknown") << "prep"
                                       << "PREP" << true;
        QTest::addRow("noun and adjective") << "n."
                                            << "形容词" << false;
    }
    void samePartOfSpeech()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(ProgressiveLearningQuestionService::isSamePartOfSpeech(a, b), same);
    }

    // Worked out by hand from the two sequences (x and y = (v × 31 + 17) mod 1 000 000).
    void wordVariants_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("variants"); // seeds 1 to 5
        // Seeds 2 and 4 both give дол, so different seeds don't guarantee different variants.
        QTest::addRow("дом") << "дом" << QStringList {"дал", "дол", "дёл", "дол", "дел"};
        QTest::addRow("привет") << "привет" << QStringList {"привит", "привеп", "прифет", "превет", "прифеп"};
        // Seed 4 gives the word itself back, so a variant isn't certain to be a wrong spelling
        // either.
        QTest::addRow("Москва keeps capitals")
            << "Москва" << QStringList {"Мёскфа", "Москве", "Мёсхва", "Москва", "Мосгво"};
        // The empty string means no variant; the listening rows show what stands in for it.
        QTest::addRow("two letters") << "да" << QStringList {"", "", "", "", ""};
    }
    void wordVariants()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, variants);
        QStringList got;
        for (int seed = 1; seed <= 5; ++seed)
            got.append(ProgressiveLearningQuestionService::generateWordVariant(word, seed));
        QCOMPARE(got, variants);
        QCOMPARE(
            ProgressiveLearningQuestionService::generateWordVariant(QStringLiteral("ДОМ"), 1), QStringLiteral("ДАЛ"));
    }

    void listeningOptions_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("options");
        // The wrong options are the variants of seeds 1 to 3 from wordVariants_data. For this word
        // and the next they differ from each other and from the word, so none has to be replaced.
        QTest::addRow("дом") << "дом" << QStringList {"дом", "дал", "дол", "дёл"};
        QTest::addRow("Москва") << "Москва" << QStringList {"Москва", "Мёскфа", "Москве", "Мёсхва"};
        // да has no variants, so а, о and у are appended to it to fill the three wrong places.
        QTest::addRow("two letters take endings") << "да" << QStringList {"да", "даа", "дао", "дау"};
    }
    void listeningOptions()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, options);
        // The generator is passed by address and declared before the service, so it outlives it.
        QRandomGenerator random(3);
        ProgressiveLearningQuestionService questions({}, &random);
        const ProgressiveWordPtr asked = entry(wordData("a", word));
        const std::optional<ProgressiveListeningQuestion> q = questions.prepareListeningQuestion(asked);
        QVERIFY(q);
        QCOMPARE(q->options.at(q->correctIndex), word);
        QStringList sorted = q->options;
        std::sort(sorted.begin(), sorted.end());
        std::sort(options.begin(), options.end());
        QCOMPARE(sorted, options);
    }

    void autoPlaySpeaksAfterDelay()
    {
        FakeClock clock;
        auto speech = std::make_shared<FakeSpeech>();
        ProgressiveLearningQuestionService questions(speech);
        questions.autoPlayListeningQuestion(QStringLiteral("дом"));
        // A second request made before the first is due must not replace it: both are expected
        // below, in the order they were made, each with the language of its text.
        questions.autoPlayListeningQuestion(QStringLiteral("房子"));
        // The two steps pin the delay to 300: nothing at 299, both calls after one more.
        // processEvents lets work that has come due run before each check.
        clock.advance(299);
        QCoreApplication::processEvents();
        QVERIFY(speech->calls.isEmpty());
        clock.advance(1);
        QCoreApplication::processEvents();
        QCOMPARE(speech->calls, (QStringList {"speak дом ru", "speak 房子 zh"}));
    }

    // The gap and the options of the sentence exercise; the fallback's pick is the clock's.
    void sentenceFill_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("right");
        // книги doesn't contain книга, but both begin with книг, so the form in the sentence
        // becomes the gap and the right answer.
        QTest::addRow("книги: common beginning") << "книга"
                                                 << "Я читаю книги каждый день." << qint64(0) << "книги"
                                                 << "книги";
        // книгами does contain книга, followed by ми, so the gap covers just the target. That
        // match wins over the common beginning, which the two words share as well.
        QTest::addRow("книгами: inside the longer form") << "книга"
                                                         << "Он интересуется книгами." << qint64(0) << "книга"
                                                         << "книга";
        QTest::addRow("книгами: common beginning") << "книги"
                                                   << "Он интересуется книгами." << qint64(0) << "книгами"
                                                   << "книгами";
        QTest::addRow("inside a longer word") << "книг"
                                              << "Много книги!" << qint64(0) << "книг"
                                              << "книг";
        // The gap takes the sentence's spelling дом, not the target's Дом.
        QTest::addRow("case-insensitive whole word") << "Дом"
                                                     << "Это мой дом." << qint64(0) << "дом"
                                                     << "дом";
        QTest::addRow("ASCII word between boundaries") << "ok"
                                                       << "It is OK now" << qint64(0) << "OK"
                                                       << "OK";
        // The word в does stand in the sentence, yet a single letter isn't made the gap. The
        // candidates left are живу and Москве, and the clock chooses between them: 4 mod 2 is 0, 5
        // mod 2 is 1.
        QTest::addRow("one letter: clock picks 0") << "в"
                                                   << "Я живу в Москве." << qint64(4) << "живу"
                                                   << "живу";
        QTest::addRow("one letter: clock picks 1") << "в"
                                                   << "Я живу в Москве." << qint64(5) << "Москве"
                                                   << "Москве";
        // Neither Да nor я is long enough for the fallback, so blankWord is empty and the target
        // itself is the right answer.
        QTest::addRow("nothing long enough, shown whole") << "кот"
                                                          << "Да, я." << qint64(0) << QString() << "кот";
    }
    void sentenceFill()
    {
        QFETCH(QString, target);
        QFETCH(QString, sentence);
        QFETCH(qint64, now);
        QFETCH(QString, blank);
        QFETCH(QString, right);
        FakeClock clock(now);
        QRandomGenerator random(11);
        ProgressiveLearningQuestionService questions({}, &random);
        const ProgressiveWordPtr asked = entry(wordData("a", target, "x", std::nullopt, sentence));
        const std::optional<SentenceFillQuestion> q = questions.prepareSentenceFillQuestion(asked);
        QVERIFY(q);
        QCOMPARE(q->blankWord, blank);
        QCOMPARE(q->options.size(), 4);
        QCOMPARE(q->options.at(q->correctIndex), right);
        // Options must differ even without regard to case; Дом beside дом would leave two right
        // answers.
        QStringList lowered;
        for (const QString &option : q->options)
            lowered.append(option.toLower());
        lowered.removeDuplicates();
        QCOMPARE(lowered.size(), 4);
    }

    void noSentenceNoQuestion()
    {
        ProgressiveLearningQuestionService questions;
        // A missing sentence and an empty one must both end without a question.
        QVERIFY(!questions.prepareSentenceFillQuestion(entry(wordData("b", "кот", "猫"))));
        QVERIFY(!questions.prepareSentenceFillQuestion(entry(wordData("c", "кот", "猫", std::nullopt, QString()))));
    }

    void lettersOfSentence()
    {
        // The hyphen splits Кто-то in two, the digit and the punctuation vanish, and the capital
        // stays.
        QCOMPARE(ProgressiveLearningQuestionService::extractWordsFromSentence(QStringLiteral("Кто-то, 2 раза: «да»!")),
            (QStringList {"Кто", "то", "раза", "да"}));
    }
};

QY_REGISTER_TEST(TestProgressiveQuestions);
#include "tst_progressive_questions.moc"
