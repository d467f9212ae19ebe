#include "modules/progressive_learning/progressive_page_view.h"
#include "progressive_fixture.h"
#include "test_support.h"

using namespace ProgressiveLearning;

namespace ProgressivePageRulesTest {
using Stage = LearningStage;

// One word's answers: the rating, then the tests it took (1 right, 0 wrong, -1 not taken).
struct Answers
{
    // Empty means the word was never rated, which is a different case from the rating
    // `UserChoice::unknown`. The rows below fill this struct by position, so the order of the
    // fields matters: `{UserChoice::vague, 1, 0, 1}` sets four-choice, spelling and matching and
    // leaves the last two at -1.
    std::optional<UserChoice> choice;
    int multipleChoice = -1;
    int spelling = -1;
    int matching = -1;
    int listening = -1;
    int sentenceFill = -1;
};

// Turns the compact row value into the three-way result a word stores: a negative value gives no
// result, 1 gives true, and 0 gives false.
std::optional<bool> pageRulesTaken(int value)
{
    return value < 0 ? std::nullopt : std::optional<bool>(value == 1);
}

// Sets only the rating and the five test results. The word data stays at its default, so this
// suits rules that look at answers alone, such as `isMastered` and `completionFigures`.
ProgressiveLearningWord pageRulesWord(const Answers &answers)
{
    ProgressiveLearningWord word;
    word.userChoice = answers.choice;
    word.multipleChoiceCorrect = pageRulesTaken(answers.multipleChoice);
    word.spellingCorrect = pageRulesTaken(answers.spelling);
    word.matchingCorrect = pageRulesTaken(answers.matching);
    word.listeningCorrect = pageRulesTaken(answers.listening);
    word.sentenceFillCorrect = pageRulesTaken(answers.sentenceFill);
    return word;
}
} // namespace ProgressivePageRulesTest

using namespace ProgressivePageRulesTest;
// Lets `Answers` serve as a test data column in `mastered_data`. The macro specializes a Qt
// template, so it has to stand outside the namespace and name the type in full.
Q_DECLARE_METATYPE(ProgressivePageRulesTest::Answers)

// The progressive page's rules without a window: which body shows, the
// layout, the empty rows, the completion figures, swipes, the explanation
// box and the looks of a lettered option; then the page's face of a
// running session (feedback context, guards, swipes per stage).
class TestProgressivePageRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_fx;

    // Ten rounds, each long enough for one settle time plus one cooldown, so that a swipe has
    // taken effect and the next one is not held back by it. It can be const because stepping
    // changes the session behind the pointer, not the pointer.
    void settleMove() const
    {
        for (int i = 0; i < 10; ++i)
            m_fx->step(ProgressiveLearningController::moveSettleMs + ProgressiveLearningController::moveCooldownMs);
    }

private Q_SLOTS:
    // Runs after each test and after each data row, so no session carries over into the next one.
    // For tests that never open a session it resets an empty pointer, which does nothing.
    void cleanup() { m_fx.reset(); }

    // Pins the precedence loading, empty, completed, groups. The rows leave lower-ranked flags set
    // as well: with empty, completed and groups all true, the result must still be `empty`. With
    // no flag set the body is `done`, not a stage.
    void body_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<QString>("body");
        QTest::addRow("loading over an empty state") << true << true << false << false << u"loading"_qs;
        QTest::addRow("loading over everything") << true << true << true << true << u"loading"_qs;
        QTest::addRow("empty state over completion") << false << true << true << true << u"empty"_qs;
        QTest::addRow("completion over the groups") << false << false << true << true << u"completed"_qs;
        QTest::addRow("no groups") << false << false << false << false << u"done"_qs;
        QTest::addRow("a stage") << false << false << false << true << u"stage"_qs;
    }
    void body()
    {
        QFETCH(bool, loading);
        QFETCH(bool, empty);
        QFETCH(bool, completed);
        QFETCH(bool, groups);
        QFETCH(QString, body);
        QCOMPARE(ProgressivePage::bodyOf(loading, empty, completed, groups), body);
    }

    // The wide layout needs a width above 600 and also greater than the height. So 600 by 400
    // fails on the first condition, 900 by 1000 and 800 by 800 on the second. Between widths 1200
    // and 1300 the measures step up from 1200/24/280 to 1400/32/320. When the layout is not wide,
    // all three measures are expected to be 0.
    void layout_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("side");
        QTest::addRow("1300 by 800") << QSizeF(1300, 800) << true << 1400 << 32 << 320;
        QTest::addRow("1200 by 800, not very wide") << QSizeF(1200, 800) << true << 1200 << 24 << 280;
        QTest::addRow("900 by 1000, taller than wide") << QSizeF(900, 1000) << false << 0 << 0 << 0;
        QTest::addRow("600 by 400, not above 600") << QSizeF(600, 400) << false << 0 << 0 << 0;
        QTest::addRow("800 by 800, square") << QSizeF(800, 800) << false << 0 << 0 << 0;
    }
    void layout()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, wide);
        QFETCH(int, maxWidth);
        QFETCH(int, inset);
        QFETCH(int, side);
        const ProgressivePageLayout layout = ProgressivePage::layout(size.width(), size.height());
        QCOMPARE(layout.wide, wide);
        QCOMPARE(layout.maxWidth, maxWidth);
        QCOMPARE(layout.inset, inset);
        QCOMPARE(layout.sideWidth, side);
    }

    // A missing reason must give the same view as `unknown`, the failed load. Only the reached
    // daily goal offers to adjust the target and has a primary button. The reasons are wrapped in
    // `std::optional` because a streamed value must have exactly the column's type.
    void emptyRows_data()
    {
        QTest::addColumn<std::optional<LearningEmptyReason>>("reason");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<QString>("primary");
        using R = LearningEmptyReason;
        QTest::addRow("goal reached") << std::optional(R::dailyGoalCompleted) << u"completed"_qs
                                      << u"今日学习目标已达上限"_qs << u"flag_circle"_qs << true << u"先去复习"_qs;
        QTest::addRow("nothing to review")
            << std::optional(R::noReviewContent) << u"noReview"_qs << u"当前没有需要复习的内容"_qs
            << u"calendar_today"_qs << false << QString();
        QTest::addRow("nothing to learn") << std::optional(R::noLearningContent) << u"noContent"_qs
                                          << u"暂无新的学习内容"_qs << u"menu_book"_qs << false << QString();
        QTest::addRow("failed load") << std::optional(R::unknown) << u"noContent"_qs << u"学习内容加载失败"_qs
                                     << u"wifi_off"_qs << false << QString();
        QTest::addRow("no reason") << std::optional<R>() << u"noContent"_qs << u"学习内容加载失败"_qs << u"wifi_off"_qs
                                   << false << QString();
    }
    void emptyRows()
    {
        QFETCH(std::optional<LearningEmptyReason>, reason);
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(bool, adjust);
        QFETCH(QString, primary);
        const LearningEmptyView view = ProgressivePage::emptyView(reason);
        QCOMPARE(view.type, type);
        QCOMPARE(view.title, title);
        QCOMPARE(view.icon, icon);
        QCOMPARE(view.adjustTarget, adjust);
        QCOMPARE(view.primaryButtonText, primary);
        // The subtitle's wording is left free; it only has to be there for each reason.
        QVERIFY(!view.subtitle.isEmpty());
    }

    // A `know` rating settles the matter, even with three wrong tests. Otherwise the four-choice,
    // spelling and matching results decide, and at least one of them must have been taken. One
    // right out of one is enough, two out of three is not. Listening and sentence fill do not
    // count: in `{unknown, 1, 1, 0, 1, 1}` the last two right answers leave the word at two of
    // three, so it is not mastered. A rating is not required, as the last row shows.
    void mastered_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("mastered");
        QTest::addRow("vague, 2 of 3 right") << Answers {UserChoice::vague, 1, 0, 1} << false;
        QTest::addRow("vague, the one test right") << Answers {UserChoice::vague, 1} << true;
        QTest::addRow("unknown, no test") << Answers {UserChoice::unknown} << false;
        QTest::addRow("known, every test wrong") << Answers {UserChoice::know, 0, 0, 0} << true;
        QTest::addRow("2 of the 3 that count") << Answers {UserChoice::unknown, 1, 1, 0, 1, 1} << false;
        QTest::addRow("listening and sentence fill alone") << Answers {UserChoice::vague, -1, -1, -1, 1, 1} << false;
        QTest::addRow("unrated, spelling right") << Answers {std::nullopt, -1, 1} << true;
    }
    void mastered()
    {
        QFETCH(Answers, answers);
        QFETCH(bool, mastered);
        QCOMPARE(ProgressivePage::isMastered(pageRulesWord(answers)), mastered);
    }

    // Figures over all groups: 10 words in two groups, 4 mastered; and none.
    void completionFigures()
    {
        // The first group gets words 0 to 4, of which 0 to 3 are known, and the second gets 5 to
        // 9, none of them mastered. Counting a single group would give 5 words instead of 10.
        ProgressiveWordList first;
        ProgressiveWordList second;
        for (int i = 0; i < 10; ++i) {
            // Word 5 has a wrong four-choice answer, while words 4 and 6 to 9 took no test. All
            // six must land in `wrongCount`, so an untested word that is not known counts as
            // wrong.
            const Answers answers {i < 4 ? UserChoice::know : UserChoice::unknown, i == 5 ? 0 : -1};
            (i < 5 ? first : second).append(std::make_shared<ProgressiveLearningWord>(pageRulesWord(answers)));
        }
        const ProgressiveGroupList groups {
            std::make_shared<ProgressiveLearningGroup>(first), std::make_shared<ProgressiveLearningGroup>(second)};
        const LearningCompletionFigures figures = ProgressivePage::completionFigures(groups);
        QCOMPARE(figures.totalWords, 10);
        QCOMPARE(figures.correctCount, 4);
        QCOMPARE(figures.wrongCount, 6);
        // Accuracy is a percentage, 4 of 10 giving 40.0, not a fraction of 1. The duration that
        // follows is figured from the word count: 20 minutes for 10 words, 0 for none.
        QCOMPARE(figures.accuracy, 40.0);
        QCOMPARE(figures.studyDurationMinutes, 20);

        // With no words the accuracy must be 0.0 rather than the result of dividing zero by zero.
        // That holds for an empty list of groups and equally for a group that has no words in it.
        const LearningCompletionFigures none = ProgressivePage::completionFigures({});
        QCOMPARE(none.totalWords, 0);
        QCOMPARE(none.accuracy, 0.0);
        QCOMPARE(none.studyDurationMinutes, 0);
        const LearningCompletionFigures emptyGroup
            = ProgressivePage::completionFigures({std::make_shared<ProgressiveLearningGroup>()});
        QCOMPARE(emptyGroup.accuracy, 0.0);
    }

    // Preview, four-choice and spelling refuse swipes; the two review stages, listening, sentence
    // fill and matching accept them. `swipeAndSlashGuards` shows the same rule at work in a
    // session.
    void swipes_data()
    {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<bool>("swipes");
        QTest::addRow("preview") << Stage::wordDetail << false;
        QTest::addRow("listening") << Stage::listening << true;
        QTest::addRow("four-choice") << Stage::multipleChoice << false;
        QTest::addRow("review") << Stage::reviewWrong << true;
        QTest::addRow("spelling") << Stage::spelling << false;
        QTest::addRow("spelling review") << Stage::reviewSpellingWrong << true;
        QTest::addRow("sentence fill") << Stage::sentenceFill << true;
        QTest::addRow("matching") << Stage::matching << true;
    }
    void swipes()
    {
        QFETCH(Stage, stage);
        QFETCH(bool, swipes);
        QCOMPARE(ProgressivePage::swipes(stage), swipes);
        // Only the sign of the value counts, so -0.5 is as good as a long swipe. Positive means
        // ahead to the next word, negative means back, and zero is no swipe at all.
        QCOMPARE(ProgressivePage::swipeDirection(480), 1);
        QCOMPARE(ProgressivePage::swipeDirection(-0.5), -1);
        QCOMPARE(ProgressivePage::swipeDirection(0), 0);
    }

    // The index counts from 0 and the chip from 1, so index 1 of 4 reads as group 2 of 4. An index
    // equal to the count points at no group and gives empty text, which covers both 0 of 0 and 4
    // of 4.
    void groupChip()
    {
        QCOMPARE(ProgressivePage::groupChip(1, 4), u"第2/4组"_qs);
        QCOMPARE(ProgressivePage::groupChip(0, 1), u"第1/1组"_qs);
        // Loading, an empty state, and the end of the session.
        QCOMPARE(ProgressivePage::groupChip(0, 0), QString());
        QCOMPARE(ProgressivePage::groupChip(4, 4), QString());
    }

    void progressCard()
    {
        QVERIFY(!ProgressiveProgressView::of(nullptr, 0).hasGroup);
        auto empty = std::make_shared<ProgressiveLearningGroup>();
        // A group without words still counts as a group, and its bar is full: 1.0 instead of zero
        // divided by zero. The index 2 becomes group number 3.
        const ProgressiveProgressView none = ProgressiveProgressView::of(empty, 2);
        QVERIFY(none.hasGroup);
        QCOMPARE(none.position, 0);
        QCOMPARE(none.total, 0);
        QCOMPARE(none.fraction, 1.0);
        QCOMPARE(none.groupNumber, 3);

        ProgressiveWordList words;
        for (const LearningWordData &data : numberedData(4))
            words.append(entry(data));
        auto group = std::make_shared<ProgressiveLearningGroup>(words);
        // One step ahead makes one word done: position 1 of 4, a fraction of 0.25.
        group->moveToNextWord();
        const ProgressiveProgressView one = ProgressiveProgressView::of(group, 0);
        QCOMPARE(one.position, 1);
        QCOMPARE(one.total, 4);
        QCOMPARE(one.fraction, 0.25);

        // The matching game walks no words: its pairs matched right count,
        // a wrong pair not.
        MatchingGameData game;
        for (const LearningWordData &data : numberedData(4))
            game.pairs.append({data.word, data.translation, nullptr});
        // Pairs 0 and 3 are matched with themselves and count; pair 1 was joined to 2 and does
        // not. That makes 2 of 4, or 0.5.
        game.matches = {{0, 0}, {1, 2}, {3, 3}};
        // Outside the matching stage the game must be ignored, so the position stays at the 1
        // reached by walking. The two right pairs would give 2, which is how the test tells both
        // sources apart.
        QCOMPARE(ProgressiveProgressView::of(group, 0, game).position, 1);
        group->currentStage = LearningStage::matching;
        const ProgressiveProgressView matching = ProgressiveProgressView::of(group, 0, game);
        QCOMPARE(matching.position, 2);
        QCOMPARE(matching.total, 4);
        QCOMPARE(matching.fraction, 0.5);
    }

    // The limit is 100 characters, and a text of exactly 100 stays whole. At 101 the collapsed
    // text is the first 100 characters plus three dots, 103 in all, which is why the test takes 3
    // off the length before comparing.
    void explanation_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("ellipsis");
        QTest::addRow("100, collapsed, whole") << 100 << false << 100 << false;
        QTest::addRow("101, collapsed, cut") << 101 << false << 100 << true;
        QTest::addRow("101, expanded, whole") << 101 << true << 101 << false;
        QTest::addRow("short") << 12 << false << 12 << false;
    }
    void explanation()
    {
        QFETCH(int, length);
        QFETCH(bool, expanded);
        QFETCH(int, shown);
        QFETCH(bool, ellipsis);
        const QString text = QString(length, u'释');
        const QString out = ProgressivePage::explanationText(text, expanded);
        QCOMPARE(out.endsWith(u"..."_qs), ellipsis);
        QCOMPARE(out.size() - (ellipsis ? 3 : 0), shown);
        QVERIFY(text.startsWith(out.left(shown)));
        // Whether a text can collapse depends on its length alone, so the expanded row with 101
        // characters still answers true.
        QCOMPARE(ProgressivePage::explanationCollapses(text), length > 100);
    }

    // A word record: the description before the explanation, blank texts absent.
    void wordView()
    {
        // The part of speech is empty and the example holds two spaces; both must read as null, so
        // whitespace alone does not count as text. With no description set, the explanation is
        // used.
        LearningWordData data = wordData(u"w1"_qs, u"hello"_qs, u"你好"_qs, u""_qs, u"  "_qs);
        data.explanation = u"解释"_qs;
        ProgressiveWordView view = ProgressiveWordView::of(data);
        QVERIFY(!view.ruzezon);
        QCOMPARE(view.language, u"zh"_qs);
        QCOMPARE(view.explanation, u"解释"_qs);
        QVERIFY(view.partOfSpeechValue().isNull());
        QVERIFY(view.exampleSentenceValue().isNull());

        data = wordData(u"w2"_qs, u"Ёлка"_qs, u"枞树"_qs, u"名词"_qs, u"Это ёлка."_qs);
        // Both texts are set now, and the description must win.
        data.description = u"描述"_qs;
        data.explanation = u"解释"_qs;
        view = ProgressiveWordView::of(data);
        QVERIFY(view.ruzezon);
        QCOMPARE(view.language, u"ru"_qs);
        QCOMPARE(view.exampleLanguage, u"ru"_qs);
        QCOMPARE(view.explanation, u"描述"_qs);
        QCOMPARE(view.partOfSpeechValue().toString(), u"名词"_qs);
    }

    // The sheet's context, in its order, for each mode and a word without a part of speech.
    void feedbackContext_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addRow("new words") << false;
        QTest::addRow("review") << true;
    }
    void feedbackContext()
    {
        QFETCH(bool, review);
        m_fx = std::make_unique<Session>();
        // Only the first word carries a part of speech. The second is built by hand without that
        // key, to reach the fallback text after the first rating.
        Json words = Json::array();
        words.push_back(TraditionalLearning::word("w0", "слово", "词"));
        words[0]["partOfSpeech"] = "名词";
        words.push_back(Json {{"id", "w1"}, {"word", "дом"}, {"translation", "房子"}});
        ProgressiveLearningController *session = m_fx->open(words, review);
        const FeedbackInfo first = session->feedbackContext();
        QCOMPARE(first.size(), 3);
        QCOMPARE(first.at(0).label, u"学习模式"_qs);
        QCOMPARE(first.at(0).value, review ? u"复习模式"_qs : u"新学模式"_qs);
        QCOMPARE(first.at(1).label, u"学习阶段"_qs);
        QCOMPARE(first.at(1).value, u"单词预览"_qs);
        QCOMPARE(first.at(2).label, u"词性"_qs);
        QCOMPARE(first.at(2).value, u"名词"_qs);
        // Rating the first word in the preview moves the session on to the second, so the context
        // must be read again. The entry at index 2 stays in the list and shows the "unknown" text
        // instead of being dropped.
        m_fx->rate(u"k"_qs);
        QCOMPARE(session->feedbackContext().at(2).value, u"未知"_qs);
    }

    // Swipes act only where the stage lets them; the slash waits for a session.
    void swipeAndSlashGuards()
    {
        m_fx = std::make_unique<Session>();
        ProgressiveLearningController *session = m_fx->open(wordsWithExamples(3));
        // The session starts in the preview, which refuses swipes, so the index must still be 0
        // after the move has had time to settle.
        session->swipe(900);
        settleMove();
        QCOMPARE(session->currentWordIndex(), 0);
        // Three ratings for three words finish the preview and lead to listening, a stage that
        // accepts swipes.
        m_fx->rate(u"uuu"_qs);
        QCOMPARE(session->currentStage(), Stage::listening);
        session->swipe(900);
        settleMove();
        QCOMPARE(session->currentWordIndex(), 1);
        session->swipe(-900);
        settleMove();
        QCOMPARE(session->currentWordIndex(), 0);
        // A swipe without direction moves nothing. The index is already 0 here, so this shows that
        // it does not go ahead.
        session->swipe(0);
        settleMove();
        QCOMPARE(session->currentWordIndex(), 0);

        // Once the session has been played to its end there is no current word to ask about, so
        // the slash request must be dropped. Time is stepped before the check so that a delayed
        // request would have shown up.
        m_fx->playToEnd(u"k"_qs);
        session->requestSlash();
        m_fx->step(50);
        QVERIFY(m_fx->slashAsked.isEmpty());
    }

    // An empty batch leaves no group and no word. Both requests are made in that state and must
    // get through without a word to work on, and no slash may be asked for.
    void slashWithoutGroups()
    {
        m_fx = std::make_unique<Session>();
        ProgressiveLearningController *session = m_fx->open(Json::array());
        QCOMPARE(session->body(), u"empty"_qs);
        session->requestSlash();
        session->openFeedback();
        m_fx->step(50);
        QVERIFY(m_fx->slashAsked.isEmpty());
    }
};

// The moc include that follows is needed because this Q_OBJECT class is declared in a .cpp file
// instead of a header.
QY_REGISTER_TEST(TestProgressivePageRules);
#include "tst_progressive_page_rules.moc"
