/*
 * Checks pure functions against tables: the column choice for the question card and the result
 * view, the figures shown on completion, and the texts and icons of the empty view. Each test is a
 * _data slot paired with a slot that fetches one row and compares, with no window, clock or shared
 * state, so rows can be added or reordered freely. Widths become tablet and desktop flags through
 * two helpers here, which keeps the tables independent of the real screen.
 */
#include "modules/traditional_learning/learning_layout.h"
#include "domain/learning/learning_view_records.h"
#include "test_support.h"

#include <QTest>

namespace {
// The size classes the screen flags follow: tablet from 600, desktop from 1200.
bool tabletAt(qreal width) { return width >= 600 && width < 1200; }
// The ranges meet at 1200 without overlap, so the two flags are never set together. Below 600 both
// are false, which is how a phone reaches the layout functions.
bool desktopAt(qreal width) { return width >= 1200; }
} // namespace

// The four-choice views' pure parts: the layout choice, the completion
// figures and the empty view of each reason.
class TestLearningPageState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two columns need both a wide enough class and a width greater than the height. 1300x1400 has
    // the class but not the shape, 599x400 the shape but not the class, and 800x800 shows that a
    // square does not count as landscape. The single-column rows expect a maxWidth of 0.
    void questionLayout_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("twoColumn");
        QTest::addColumn<int>("maxWidth");
        QTest::addRow("1300x800 desktop landscape") << 1300.0 << 800.0 << true << 1200;
        QTest::addRow("700x500 tablet landscape") << 700.0 << 500.0 << true << 1000;
        QTest::addRow("1300x1400 portrait") << 1300.0 << 1400.0 << false << 0;
        QTest::addRow("599x400 phone") << 599.0 << 400.0 << false << 0;
        QTest::addRow("800x800 square") << 800.0 << 800.0 << false << 0;
    }
    void questionLayout()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(bool, twoColumn);
        QFETCH(int, maxWidth);
        const LearningLayout::Choice choice
            = LearningLayout::questionCard(width, height, tabletAt(width), desktopAt(width));
        QCOMPARE(choice.twoColumn, twoColumn);
        QCOMPARE(choice.maxWidth, maxWidth);
    }

    // The result view ignores the orientation.
    void resultLayout_data()
    {
        // Takes both sides of each threshold, 599/600 and 1199/1200. The caps are smaller than the
        // question card's: 800 against 1000 on a tablet, 1000 against 1200 on a desktop.
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("twoColumn");
        QTest::addColumn<int>("maxWidth");
        QTest::addRow("599") << 599.0 << false << 0;
        QTest::addRow("600") << 600.0 << true << 800;
        QTest::addRow("1199") << 1199.0 << true << 800;
        QTest::addRow("1200") << 1200.0 << true << 1000;
    }
    void resultLayout()
    {
        QFETCH(qreal, width);
        QFETCH(bool, twoColumn);
        QFETCH(int, maxWidth);
        const LearningLayout::Choice choice = LearningLayout::resultView(tabletAt(width), desktopAt(width));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(choice, (LearningLayout::Choice{twoColumn, maxWidth}));
        // The step from 16 to 20 lies at exactly 300, inclusive. It does not depend on the row and
        // is merely repeated with each.
        QCOMPARE(LearningLayout::wordFontSize(299.5), 16);
        QCOMPARE(LearningLayout::wordFontSize(300), 20);
    }

    // Accuracy is a percentage of the answers given, not of the questions asked: 1 right of 4
    // answered out of 10 is 25.0, not 10.0, and wrong is 4 - 1 = 3. With nothing answered it is
    // 0.0, where a plain division would be 0 / 0.
    void completionFigures_data()
    {
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<double>("accuracy");
        QTest::addRow("none answered") << 0 << 0 << 5 << 0 << 0.0;
        QTest::addRow("two of three") << 3 << 2 << 3 << 1 << 200.0 / 3.0;
        QTest::addRow("all right") << 12 << 12 << 12 << 0 << 100.0;
        QTest::addRow("fewer answered than asked") << 4 << 1 << 10 << 3 << 25.0;
    }
    void completionFigures()
    {
        QFETCH(int, answered);
        QFETCH(int, correct);
        QFETCH(int, questions);
        QFETCH(int, wrong);
        QFETCH(double, accuracy);
        const LearningStatistics statistics {.totalAnswered = answered, .correctCount = correct};
        const LearningCompletionFigures figures = LearningCompletionFigures::from(statistics, questions);
        QCOMPARE(figures.correctCount, correct);
        QCOMPARE(figures.totalAnswered, answered);
        QCOMPARE(figures.wrongCount, wrong);
        // QCOMPARE allows doubles a small relative difference, so 200.0 / 3.0 need not match to
        // the last bit.
        QCOMPARE(figures.accuracy, accuracy);
        QCOMPARE(figures.totalWords, questions);
        // Follows the number of questions, not of answers: the row with 4 of 10 answered still
        // expects 20 minutes.
        QCOMPARE(figures.studyDurationMinutes, questions * 2);
    }

    void emptyState_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("adjustTarget");
        QTest::addRow("goal done") << int(LearningEmptyReason::dailyGoalCompleted) << u"completed"_qs
                                   << u"今日学习目标已完成"_qs << u"flag_circle"_qs << true;
        QTest::addRow("no review") << int(LearningEmptyReason::noReviewContent) << u"noReview"_qs
                                   << u"当前没有需要复习的单词"_qs << u"calendar_today"_qs << false;
        QTest::addRow("no content") << int(LearningEmptyReason::noLearningContent) << u"noContent"_qs
                                    << u"暂无新的学习内容"_qs << u"menu_book"_qs << false;
        // Shares its type "noContent" with the row above; title and icon are what set a failed
        // load apart from a lack of new words.
        QTest::addRow("unknown") << int(LearningEmptyReason::unknown) << u"noContent"_qs << u"学习内容加载失败"_qs
                                 << u"wifi_off"_qs << false;
    }
    void emptyState()
    {
        QFETCH(int, reason);
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(bool, adjustTarget);
        // The reason travels through the table as an int and is cast back to the enum here.
        const LearningEmptyView state = LearningEmptyView::of(LearningEmptyReason(reason));
        QCOMPARE(state.type, type);
        QCOMPARE(state.title, title);
        QCOMPARE(state.icon, icon);
        QCOMPARE(state.adjustTarget, adjustTarget);
        // Only the reached goal names its own primary button.
        QCOMPARE(state.primaryButtonText, adjustTarget ? u"先去复习"_qs : QString());
        QCOMPARE(state.primaryButtonIcon, adjustTarget ? u"home"_qs : QString());
        // Matched as a part, so the rest of the subtitle may change without touching this test.
        if (adjustTarget)
            QVERIFY(state.subtitle.contains(u"可前往学习设置调整每日学习目标💗"_qs));
    }
};

QY_REGISTER_TEST(TestLearningPageState);
#include "tst_learning_page_state.moc"
