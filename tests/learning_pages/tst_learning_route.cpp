/*
 * Walks the learning route in a real window: the fake server supplies the words, NavigationFixture
 * opens the page, and taps or keys drive it while the tests read the registered controller and
 * named QML items. Virtual time moves when a test waits or steps, so a timer in the page needs one
 * or the other to fire. The helpers chain as open, answer, next, each leaving the view that the
 * following one expects. The record handed to the completion view is then read, and its callbacks
 * called, from C++.
 */
#include "../traditional_learning/traditional_learning_fixture.h"
#include "domain/learning/learning_completion.h"
#include "learning_pages_support.h"
#include "framework/observable.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "navigation_fixture.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QJSValue>
#include <QQuickItem>

using namespace TraditionalLearning;

namespace {
const QString slashPath = QStringLiteral("/api/learning/slashWords");

using LearningPages::textOf;
using LearningPages::waitFor;

// Uses the fixture's m_clock and gives up after 2000 turns of 20 ms, 40 s of virtual time,
// printing the condition's source text. The bool() lets it take item pointers. Like other QVERIFY
// forms it returns from the enclosing function, so a failure inside a helper ends that helper and
// not the calling test.
#define WAIT_FOR(condition) QVERIFY2(waitFor(*m_clock, [&] { return bool(condition); }), #condition)
} // namespace

// "/traditionalLearning" on the real window, from the fake server's batch
// through questions and results to the completion view.
class TestTraditionalLearningRoute : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<NavigationFixture> m_nav;
    // The flag as registered, set anew by init; wholeRun still reads it after the page has gone.
    ObservableBool *m_completed = nullptr;

    // Looked up on each call because it is absent until the page is open. view() turns that into
    // an empty string, but answer() and next() use the pointer directly and need an open page.
    TraditionalLearningController *controller() const
    {
        return Registry::instance().find<TraditionalLearningController>();
    }
    QString view() const { return controller() ? controller()->view() : QString(); }
    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // Does not wait: an item that appears later needs a WAIT_FOR before the click.
    void click(const QString &name) const
    {
        QQuickItem *found = item(name);
        QVERIFY2(found, qPrintable(name));
        m_nav->click(found);
    }
    void open(const Json &words, bool review)
    {
        // The reply is scripted before navigating, so it is ready when the page asks for its
        // words.
        m_fake->server.setReply(wordsPath, envelope(2000, Json{{"words", words}}));
        m_nav->open(QStringLiteral("/traditionalLearning"),
                    QVariantMap{{u"bookId"_qs, u"b1"_qs}, {u"isReviewMode"_qs, review}});
        WAIT_FOR((view()) == (u"question"_qs));
    }
    // Picks the right option or the next one, submits, and waits for the result.
    void answer(bool right, bool sentence = false)
    {
        // A copy taken before submitting, so the final comparison uses the question that was
        // answered.
        const std::optional<LearningQuestion> q = controller()->session().currentQuestion();
        QVERIFY(q);
        const int correct = q->correctIndex();
        // The wrong pick wraps round: with four options and the right one at 3, (3 + 1) % 4 gives
        // 0. It takes at least two options for this to differ from the right one.
        const int pick = right ? correct : (correct + 1) % int(q->options.size());
        WAIT_FOR(item(u"option_%1"_qs.arg(pick)));
        click(u"option_%1"_qs.arg(pick));
        // The controller must hold the pick before the submit, since submitting with none is
        // ignored.
        WAIT_FOR((controller()->answers().selectedIndex()) == (std::optional(pick)));
        click(u"submitButton"_qs);
        // With the exercise the path is question, sentence, result; skipping is enough to move on.
        // Pass true just when the setting is on and the word has a sentence, or the wait runs out.
        if (sentence) {
            WAIT_FOR((view()) == (u"sentence"_qs));
            WAIT_FOR(item(u"sentenceReconstruction"_qs));
            click(u"skipSentenceButton"_qs);
        }
        WAIT_FOR((view()) == (u"result"_qs));
        WAIT_FOR(item(u"resultTitle"_qs));
        QCOMPARE(textOf(item(u"resultTitle"_qs)), right ? u"答对了!"_qs : u"答错了!"_qs);
        // The right option's text is shown after a wrong pick too.
        QCOMPARE(textOf(item(u"resultTranslation"_qs)), q->options.at(correct).text);
    }
    void step(qint64 ms) const { LearningPages::step(*m_clock, ms); }
    void grab(const QString &name) const { LearningPages::grab(m_nav->window(), name); }
    // `index` counts from 0 and the chip from 1, so next(1, 3) waits for "2/3". Start it from the
    // result view; it returns on the next question.
    void next(int index, int total)
    {
        click(u"resultNextButton"_qs);
        step(400);
        step(400);
        WAIT_FOR((controller()->session().currentIndex()) == (index));
        WAIT_FOR((view()) == (u"question"_qs));
        WAIT_FOR((textOf(item(u"progressChip"_qs))) == (u"%1/%2"_qs.arg(index + 1).arg(total)));
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>(nextStart());
        m_fake = std::make_unique<FakeAppServer>();
        m_fake->serveSharedClient();
        // Finishing a run saves a record, so this reply has to be in place for wholeRun.
        m_fake->server.setReply(recordsPath, envelope(2000, true));
        m_nav = std::make_unique<NavigationFixture>();
        ScreenUtils::instance()->didChangeMetrics(420);
        // Starts false under the tag that LearningCompletion names, so a true seen later was set
        // during the test.
        m_completed = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
        Registry::instance().put<LearningRecordSaveService>(new LearningRecordSaveService);
        // As under the home shell: a save refreshes the word books, not the flag.
        Registry::instance().put<VocabularyController>(new VocabularyController);
        // Starting on another page gives the learning page something to return to when it closes.
        QVERIFY(m_nav->startAt(QStringLiteral("/about")));
    }
    void cleanup()
    {
        // The window and its page go while the server and the clock are still there.
        m_nav.reset();
        m_fake.reset();
        m_clock.reset();
    }

    // Three words, one answered wrong, the first with its sentence exercise;
    // the completion view's record; its main button raises the flag only
    // after new words.
    void wholeRun_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addRow("new words") << false;
        QTest::addRow("review") << true;
    }
    void wholeRun()
    {
        QFETCH(bool, review);
        // Stored under the user's id and set before the page opens; it brings in the sentence
        // stage that answer() is told to expect for the first word.
        m_nav->store()->setBool(UserManager::instance()->getUserid() + u"isSpellingStageEnabled"_qs, true);
        open(threeWords(), review);
        QCOMPARE(textOf(item(u"progressChip"_qs)), u"1/3"_qs);
        grab(u"page-question"_qs);
        answer(false, true);
        QCOMPARE(textOf(item(u"modeChip"_qs)), review ? u"复习模式"_qs : u"新学模式"_qs);
        grab(u"page-result"_qs);
        // No favourites service before the home shell: the heart is disabled.
        QCOMPARE(item(u"favoriteWordButton"_qs)->opacity(), 0.5);
        next(1, 3);
        answer(true);
        next(2, 3);
        answer(true);
        // Not next(): after the last word no question follows, and the button leads to the
        // completion view.
        click(u"resultNextButton"_qs);
        step(400);
        WAIT_FOR((view()) == (u"completion"_qs));
        WAIT_FOR(item(u"learningCompletion"_qs));
        // One save for the whole run, not one per word.
        QCOMPARE(m_fake->server.requestsTo(recordsPath).size(), 1);

        const QJSValue record = item(u"learningCompletion"_qs)->property("completionData").value<QJSValue>();
        QCOMPARE(record.property(u"totalWords"_qs).toInt(), 3);
        QCOMPARE(record.property(u"correctCount"_qs).toInt(), 2);
        QCOMPARE(record.property(u"wrongCount"_qs).toInt(), 1);
        QCOMPARE(record.property(u"studyDuration"_qs).toInt(), 6 * 60000); // two minutes a question
        QVERIFY(qAbs(record.property(u"accuracy"_qs).toNumber() - 200.0 / 3.0) < 1e-9);
        QCOMPARE(record.property(u"isReviewMode"_qs).toBool(), review);
        // The two modes offer opposite callbacks: a review can be reviewed again, new words
        // learned again, never both.
        QCOMPARE(record.property(u"onReviewAgain"_qs).isCallable(), review);
        QCOMPARE(record.property(u"onLearnAgain"_qs).isCallable(), !review);
        QVERIFY(record.property(u"onShare"_qs).isCallable());

        // Reaching the completion view must not raise the flag by itself; the callback below does.
        QVERIFY(!m_completed->value());
        QJSValue finish = record.property(u"onFinish"_qs);
        finish.call();
        QCOMPARE(m_completed->value(), !review);
        WAIT_FOR(!item(u"traditionalLearningPage"_qs));
        QVERIFY(NavigationFixture::settle());
        // Asked again once navigation has settled, so that closing the page cannot change the flag
        // unnoticed.
        QCOMPARE(m_completed->value(), !review);
    }

    // The keys pick as a tap does: an option's number or its letter; the
    // pick can change until it is submitted. Enter submits a pick (none
    // before it) and goes on from the result.
    void keysPickAnOption()
    {
        open(numberedWords(4), false);
        WAIT_FOR(item(u"option_3"_qs));
        // No option is picked yet; the 100 ms that follow give a wrongly accepted submit time to
        // change the view.
        m_nav->key(Qt::Key_Return);
        step(100);
        QCOMPARE(view(), u"question"_qs);
        // Both kinds of key count from one: 2 picks index 1 and C picks index 2.
        m_nav->key(Qt::Key_2);
        WAIT_FOR((controller()->answers().selectedIndex()) == (std::optional(1)));
        m_nav->key(Qt::Key_C);
        WAIT_FOR((controller()->answers().selectedIndex()) == (std::optional(2)));
        m_nav->key(Qt::Key_Return);
        WAIT_FOR((view()) == (u"result"_qs));
        WAIT_FOR(item(u"resultNextButton"_qs));
        // The keypad's Enter, where Key_Return above is the main one, so both are covered.
        m_nav->key(Qt::Key_Enter);
        step(400);
        step(400);
        WAIT_FOR((controller()->session().currentIndex()) == (1));
    }

    // 1/12 on the first question; after slashing the third word, 3/11.
    void progressAfterSlash()
    {
        open(numberedWords(12), false);
        QCOMPARE(textOf(item(u"progressChip"_qs)), u"1/12"_qs);
        answer(true);
        next(1, 12);
        answer(true);
        next(2, 12);
        m_fake->server.setReply(slashPath, envelope(2000, true));
        click(u"slashButton"_qs);
        WAIT_FOR(item(u"confirmDialogConfirm"_qs));
        click(u"confirmDialogConfirm"_qs);
        // Two answers led to 3/12. Slashing shortens the batch to 11 while the position stays, as
        // the following word moves up into the gap.
        WAIT_FOR((textOf(item(u"progressChip"_qs))) == (u"3/11"_qs));
        QCOMPARE(m_fake->server.requestsTo(slashPath).size(), 1);
    }

    // HTTP status and body code are separate inputs: the first row is a 200 carrying 2302, the
    // second a 500 carrying 5000, and each expects its own title.
    void emptyView_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addRow("nothing to review") << true << 200 << 2302 << u"当前没有需要复习的单词"_qs;
        QTest::addRow("server failure") << false << 500 << 5000 << u"学习内容加载失败"_qs;
    }
    void emptyView()
    {
        QFETCH(bool, review);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(QString, title);
        m_fake->server.setReply(wordsPath, envelope(code, Json(), "失败", status));
        // Navigates directly because open() waits for a question, which never comes here.
        m_nav->open(QStringLiteral("/traditionalLearning"),
                    QVariantMap{{u"bookId"_qs, u"b1"_qs}, {u"isReviewMode"_qs, review}});
        WAIT_FOR((view()) == (u"empty"_qs));
        WAIT_FOR((textOf(item(u"emptyStateTitle"_qs))) == (title));
        QJSValue back = item(u"learningEmptyState"_qs)->property("onReturn").value<QJSValue>();
        back.call();
        WAIT_FOR(!item(u"traditionalLearningPage"_qs));
    }
};

QY_REGISTER_TEST(TestTraditionalLearningRoute);
#include "tst_learning_route.moc"
