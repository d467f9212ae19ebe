/*
 * Checks learning milestones from the rules up to the dialogs: which figures reach a milestone,
 * how detection stores a flag that keeps it from being announced again, and what a share records.
 * One class works on a store and a clock the test can advance, with a presenter that writes down
 * what would be shown; the other drives the real dialogs in a window by key and click. In both, a
 * LearningMilestoneService has to be in the registry before a check or a share runs.
 */
#include "domain/statistics/learning_milestone_service.h"
#include "domain/statistics/milestone_checker.h"
#include "domain/statistics/share_poster_service.h"
#include "navigation_fixture.h"
#include "statistics_fixture.h"
#include "test_support.h"

#include <QCoroTask>
#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace StatisticsFixture;

namespace MilestoneTests {

LearningStatisticsDto figures(qint64 learned, qint64 mastered, qint64 streak)
{
    LearningStatisticsDto statistics;
    statistics.totalLearnedWords = learned;
    statistics.totalMasteredWords = mastered;
    statistics.continuousLearningDays = streak;
    return statistics;
}

QStringList idsOf(const QList<LearningMilestone> &milestones)
{
    QStringList ids;
    for (const LearningMilestone &milestone : milestones)
        ids.append(milestone.id);
    return ids;
}

// Mastered words stay at 0, so no mastery milestone can be reached from this answer. With 120
// learned and a streak of 8 it reaches streak_7 and words_100.
Json statisticsAnswer(qint64 learned, qint64 streak)
{
    return Json {{"totalLearnedWords", learned}, {"totalMasteredWords", 0}, {"continuousLearningDays", streak},
                 {"totalReviewWords", 3}, {"totalLearningMinutes", 90}};
}

// A store of its own registered for the program's services, with the
// milestone service over it; the registry is reset after each test.
struct MilestoneSession
{
    MilestoneSession() : s(true)
    {
        milestones = Registry::instance().put<LearningMilestoneService>(new LearningMilestoneService(nullptr, s.store));
        // Takes the place of the dialog: notes the id and the clock's time and ends at once, so
        // the time between two entries is the checker's own delay. The lambda holds this, so the
        // session must stay where it was built.
        MilestoneChecker::setPresenter([this](LearningMilestone milestone, LearningStatisticsDto) -> QCoro::Task<> {
            shown.append({milestone.id, Clock::current().nowMs()});
            co_return;
        });
    }
    // The presenter points into this object; left in place, a later check would write into a
    // destroyed list.
    ~MilestoneSession() { MilestoneChecker::setPresenter({}); }

    Session s;
    LearningMilestoneService *milestones = nullptr;
    QList<QPair<QString, qint64>> shown;
};

// Gives the dialog's void task a value, so that a test can tell from has_value() that the dialog
// has closed. The parameters are taken by value because they live on in the coroutine while the
// dialog is open, after the caller's temporaries are gone.
QCoro::Task<bool> closedDialog(LearningMilestone milestone, LearningStatisticsDto statistics)
{
    co_await MilestoneUnlockDialog::show(std::move(milestone), std::move(statistics));
    co_return true;
}

} // namespace MilestoneTests

using namespace MilestoneTests;

class TestMilestones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void tableKeepsItsOrder()
    {
        // Other tests pick milestones by position: first() is streak_7 and at(4) is words_100.
        // After four streaks and four word counts, index 8 is mastery_60.
        const QStringList expected {u"streak_7"_qs, u"streak_30"_qs, u"streak_100"_qs, u"streak_365"_qs,
                                    u"words_100"_qs, u"words_500"_qs, u"words_1000"_qs, u"words_5000"_qs,
                                    u"mastery_60"_qs, u"mastery_80"_qs, u"mastery_95"_qs};
        QCOMPARE(idsOf(LearningMilestones::all()), expected);
        const LearningMilestone &gold = LearningMilestones::all().at(8);
        QCOMPARE(gold.title, u"掌握新手"_qs);
        QCOMPARE(gold.description, u"掌握率达到60%"_qs);
        QCOMPARE(gold.color, 0xFFFFD54Fu);
        QCOMPARE(gold.iconGlyph(), u"star"_qs);
        LearningMilestone unknown = gold;
        unknown.iconName = u"rocket"_qs;
        QCOMPARE(unknown.iconGlyph(), u"emoji_events"_qs);
    }

    void reached_data()
    {
        QTest::addColumn<LearningStatisticsDto>("statistics");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("reached");
        QTest::addRow("7 days reach the week") << figures(0, 0, 7) << u"streak_7"_qs << true;
        QTest::addRow("6 days do not") << figures(0, 0, 6) << u"streak_7"_qs << false;
        QTest::addRow("100 words") << figures(100, 0, 0) << u"words_100"_qs << true;
        // The percentage is rounded before it is compared: 119 of 200 is 59.5, which becomes 60
        // and reaches the milestone, while 118 of 200 is exactly 59 and does not.
        QTest::addRow("119 of 200 rounds to 60") << figures(200, 119, 0) << u"mastery_60"_qs << true;
        QTest::addRow("118 of 200 is 59") << figures(200, 118, 0) << u"mastery_60"_qs << false;
        // The learned count is the divisor of the percentage, so zero has to come out as not
        // reached whatever the mastered count.
        QTest::addRow("nothing learned, however much mastered") << figures(0, 50, 0) << u"mastery_60"_qs << false;
        QTest::addRow("all mastered") << figures(40, 40, 0) << u"mastery_95"_qs << true;
    }
    void reached()
    {
        QFETCH(LearningStatisticsDto, statistics);
        QFETCH(QString, id);
        QFETCH(bool, reached);
        const auto &all = LearningMilestones::all();
        const auto milestone = std::find_if(all.begin(), all.end(), [&](const auto &m) { return m.id == id; });
        QVERIFY(milestone != all.end());
        QCOMPARE(LearningMilestones::isReached(*milestone, statistics), reached);
    }

    void levelText_data()
    {
        QTest::addColumn<qint64>("learned");
        QTest::addColumn<QString>("level");
        // The cast is needed: streaming into a test row checks the value's type against the
        // column's, and a plain literal is an int.
        QTest::addRow("10000") << qint64(10000) << u"学习大师"_qs;
        QTest::addRow("9999") << qint64(9999) << u"学习专家"_qs;
        QTest::addRow("2000") << qint64(2000) << u"学习达人"_qs;
        QTest::addRow("1000") << qint64(1000) << u"学习新手"_qs;
        QTest::addRow("999") << qint64(999) << u"学习初学者"_qs;
    }
    void levelText()
    {
        QFETCH(qint64, learned);
        QFETCH(QString, level);
        QCOMPARE(LearningMilestones::levelText(learned), level);
    }

    // Announced once per device: the flags are set by the detection itself.
    void detectionMarksAndOrders()
    {
        MilestoneSession m;
        const LearningStatisticsDto statistics = figures(120, 0, 8);
        // 120 words pass 100 but not 500, 8 days pass 7 but not 30, and the ids come in the
        // table's order. The call also stores the flags, so the same figures yield nothing the
        // next time.
        QCOMPARE(idsOf(m.milestones->detectNewMilestones(statistics)), (QStringList {u"streak_7"_qs, u"words_100"_qs}));
        QVERIFY(m.s.store->getBool(u"learning_milestone_streak_7"_qs));
        QVERIFY(m.milestones->detectNewMilestones(statistics).isEmpty());

        // Reached follows from the figures passed in, unlocked from the stored flags. With 30
        // days, streak_30 is therefore reached but not unlocked, because no detection has seen a
        // streak that long.
        const QList<MilestoneStatus> statuses = m.milestones->getMilestoneStatuses(figures(120, 0, 30));
        QCOMPARE(statuses.size(), LearningMilestones::all().size());
        QVERIFY(statuses[0].isReached && statuses[0].isUnlocked && !statuses[0].isShared);
        QVERIFY(statuses[1].isReached && !statuses[1].isUnlocked);
        m.milestones->markMilestoneShared(u"streak_7"_qs);
        QVERIFY(m.milestones->getMilestoneStatuses(statistics)[0].isShared);

        // Another account on the device sees the same flags.
        m.s.signIn(u"u-2"_qs);
        QVERIFY(m.milestones->detectNewMilestones(statistics).isEmpty());
    }

    void sharedToday()
    {
        MilestoneSession m;
        QVERIFY(!m.milestones->hasSharedToday());
        m.milestones->markSharedToday();
        QCOMPARE(m.s.store->getString(u"daily_share_date"_qs), u"2026-12-16"_qs);
        QVERIFY(m.milestones->hasSharedToday());
        // One full day ahead the stored date no longer matches the clock's, so the day's share is
        // open again without anything being cleared.
        m.s.clock.advance(24 * 60 * 60 * 1000);
        QVERIFY(!m.milestones->hasSharedToday());
    }

    // 800 ms after the fetch the first dialog, 300 ms after it closed the next.
    void checkShowsEachNewMilestoneOnce()
    {
        MilestoneSession m;
        m.s.app.server.setReply(statisticsPath, envelope(statisticsAnswer(120, 8)));
        LearningStatisticsService service(m.s.app.http.get(), m.s.session());
        const qint64 start = m.s.clock.nowMs();
        QCoro::waitFor(MilestoneChecker::checkAndShowMilestones(&service));
        QCOMPARE(m.shown.size(), 2);
        QCOMPARE(m.shown[0].first, u"streak_7"_qs);
        QCOMPARE(m.shown[1].first, u"words_100"_qs);
        QCOMPARE(m.shown[0].second - start, MilestoneChecker::firstDialogDelayMs);
        QCOMPARE(m.shown[1].second - m.shown[0].second, MilestoneChecker::betweenDialogsMs);

        m.shown.clear();
        // The flags stored by the first check remain, so the same answer brings up nothing.
        QCoro::waitFor(MilestoneChecker::checkAndShowMilestones(&service));
        QVERIFY(m.shown.isEmpty());
    }

    void failedFetchTouchesNoFlag()
    {
        MilestoneSession m;
        m.s.app.server.setReply(statisticsPath, envelope(Json(), 5000));
        LearningStatisticsService service(m.s.app.http.get(), m.s.session());
        QCoro::waitFor(MilestoneChecker::checkAndShowMilestones(&service));
        QVERIFY(m.shown.isEmpty());
        // contains() also rules out a stored false, which getBool() would not tell from a missing
        // key.
        QVERIFY(!m.s.store->contains(u"learning_milestone_streak_7"_qs));
    }

    // Without a window the share dialog counts as done at once.
    void shareRecordsTheMilestoneAndTheDay()
    {
        MilestoneSession m;
        const LearningMilestone week = LearningMilestones::all().first();
        QCoro::waitFor(MilestoneUnlockDialog::shareMilestone(week, figures(120, 30, 8)));
        QVERIFY(m.s.store->getBool(u"share_reward_streak_7"_qs));
        QCOMPARE(m.s.store->getString(u"daily_share_date"_qs), u"2026-12-16"_qs);
        QVERIFY(m.s.store->getBool(u"daily_first_share"_qs));

        m.s.clock.advance(60 * 60 * 1000);
        m.s.store->setString(u"daily_share_date"_qs, u"2026-12-16"_qs);
        // A second share on the same day, now of words_100, still sets that milestone's own flag;
        // the stored date stays the same.
        QCoro::waitFor(MilestoneUnlockDialog::shareMilestone(LearningMilestones::all().at(4), figures(120, 30, 8)));
        QVERIFY(m.s.store->getBool(u"share_reward_words_100"_qs));
        QCOMPARE(m.s.store->getString(u"daily_share_date"_qs), u"2026-12-16"_qs);
    }
};

// The unlock dialog in the real window.
class TestMilestoneDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;
    LearningMilestoneService *m_milestones = nullptr;

    // Waits until the named item exists and is visible, or gives up after patienceMs. The item is
    // looked up again at each poll, since it may not have been created when the wait starts.
    bool dialogOpen(const QString &objectName)
    {
        return QTest::qWaitFor(
            [this, objectName] {
                QQuickItem *item = m_fixture->item(objectName);
                return item && item->isVisible();
            },
            TestSupport::patienceMs);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<NavigationFixture>();
        m_milestones = Registry::instance().put<LearningMilestoneService>(
            new LearningMilestoneService(nullptr, m_fixture->store()));
    }
    void cleanup()
    {
        m_fixture.reset();
        TestSupport::resetRegistry();
        // The posters lie on disk, where neither reset reaches them, so the folder is removed
        // before the next test.
        QDir(SharePosterService::posterFolder()).removeRecursively();
    }

    void laterClosesWithoutSharing()
    {
        const LearningMilestone week = LearningMilestones::all().first();
        // The result is not awaited here: the test has to go on and work the window, and closed
        // gets its value when the task ends.
        const Awaited<bool> closed = resultOf(closedDialog(week, figures(10, 0, 7)));
        QVERIFY(dialogOpen(u"milestoneUnlockDialog"_qs));
        QCOMPARE(m_fixture->item(u"milestoneTitle"_qs)->property("text").toString(), u"七日坚持"_qs);
        QCOMPARE(m_fixture->item(u"milestoneDescription"_qs)->property("text").toString(), u"连续学习7天"_qs);
        // A tap beside the dialog does not close it.
        m_fixture->clickAt(QPointF(3, 3));
        // Lets events run for a moment, so that a closing set off by the tap would have happened
        // before the check.
        QTest::qWait(50);
        QVERIFY(!closed->has_value());
        QTest::keyClick(m_fixture->window(), Qt::Key_Return);
        QTRY_VERIFY(closed->has_value());
        QVERIFY(!m_fixture->store()->getBool(u"share_reward_streak_7"_qs));
    }

    // "立即分享" closes the dialog and opens the share dialog with the poster;
    // closing that dialog is no share: nothing is marked (the success toast
    // follows the mark).
    void shareOpensTheShareDialog()
    {
        const LearningMilestone week = LearningMilestones::all().first();
        // Leaves the share dialog open for the caller. The unlock dialog's task ends after the
        // click without waiting for the share, so closed says nothing about whether one took
        // place.
        const auto shareFromDialog = [&] {
            const Awaited<bool> closed = resultOf(closedDialog(week, figures(120, 30, 7)));
            QVERIFY(dialogOpen(u"milestoneShare"_qs));
            m_fixture->click(m_fixture->item(u"milestoneShare"_qs));
            QTRY_VERIFY(closed->has_value());
            QVERIFY(dialogOpen(u"shareDialogImage"_qs));
        };
        const auto shareDialogShown = [&] { return !m_fixture->items(u"shareDialogImage"_qs).isEmpty(); };

        shareFromDialog();
        QCOMPARE(m_fixture->item(u"shareDialogTitle"_qs)->property("text").toString(), u"我的学习统计"_qs);
        QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        QTRY_VERIFY(!shareDialogShown());
        QTest::qWait(50);
        QVERIFY(!m_fixture->store()->getBool(u"share_reward_streak_7"_qs));
        QVERIFY(!m_milestones->hasSharedToday());

        shareFromDialog();
        m_fixture->click(m_fixture->item(u"shareDialogCopy"_qs));
        // Copying the poster counts as a share. The flag is awaited but the day is checked
        // straight after, so the day must be stored by the time the flag is seen.
        QTRY_VERIFY(m_fixture->store()->getBool(u"share_reward_streak_7"_qs));
        QVERIFY(m_milestones->hasSharedToday());
    }
};

QY_REGISTER_TEST(TestMilestones);
QY_REGISTER_TEST(TestMilestoneDialog);
#include "tst_milestones.moc"
