#include "domain/statistics/learning_milestone_service.h"
#include "domain/statistics/share_poster_service.h"
#include "fake_invite_server.h"
#include "modules/invite/invite_controller.h"
#include "statistics_page_fixture.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

#include <functional>

using namespace StatisticsFixture;

namespace PosterPathTests {

// Figures that reach the seven-day milestone, which the device has announced.
Json weekFigures()
{
    return Json {{"totalLearnedWords", 120}, {"totalReviewWords", 30}, {"totalMasteredWords", 60},
        {"todayLearnedWords", 12}, {"totalLearningMinutes", 300}, {"todayLearningMinutes", 20},
        {"continuousLearningDays", 7}};
}

} // namespace PosterPathTests

// The posters one after another on one window, the statistics page's and the
// invite page's, and the program's way out right after: the window and its
// engine go while posters are being drawn, saved or shown. Run under the
// sanitizers (also with detect_stack_use_after_return=1) this is the path of
// a heap found damaged at quit.
class TestPosterPath : public StatisticsPageFixture
{
    Q_OBJECT

    std::unique_ptr<FakeInviteServer> m_invite;

    bool visible(const QString &name)
    {
        return QTest::qWaitFor([this, name] { return shown(name); }, 10000);
    }
    // The share dialogs shown, one more after `share`; closed again when `dismissed`.
    bool posterShown(const std::function<void()> &share, bool dismissed)
    {
        const qsizetype before = m_nav->items(u"shareDialogImage"_qs).size();
        share();
        if (!QTest::qWaitFor([&] { return m_nav->items(u"shareDialogImage"_qs).size() == before + 1; }, 10000))
            return false;
        if (!dismissed)
            return true;
        QTest::keyClick(m_nav->window(), Qt::Key_Escape);
        return QTest::qWaitFor([&] { return m_nav->items(u"shareDialogImage"_qs).size() == before; }, 10000);
    }

private Q_SLOTS:
    void init()
    {
        start(400);
        m_session->app.serveSharedClient();
        m_invite = std::make_unique<FakeInviteServer>(m_session->app.server);
        m_session->app.server.setReply(statisticsPath, envelope(PosterPathTests::weekFigures()));
        auto *milestones = Registry::instance().put<LearningMilestoneService>(
            new LearningMilestoneService(nullptr, m_session->store));
        const Result<LearningStatisticsDto> week = LearningStatisticsDto::fromJson(PosterPathTests::weekFigures());
        QVERIFY(!milestones->detectNewMilestones(week.value()).isEmpty());
    }
    void cleanup()
    {
        if (m_nav)
            stop();
        m_invite.reset();
        TestSupport::resetRegistry();
        QDir(SharePosterService::posterFolder()).removeRecursively();
    }

    void quitAfterThePosters_data()
    {
        QTest::addColumn<QString>("quitAfter");
        QTest::addColumn<bool>("dismissed"); // each share dialog closed before the next poster
        QTest::addRow("the milestone's poster, still drawn") << "milestone" << true;
        QTest::addRow("the statistics posters") << "statistics" << true;
        QTest::addRow("the whole path, the invite poster still drawn") << "invite" << true;
        QTest::addRow("the whole path, every share dialog left open") << "invite" << false;
    }
    void quitAfterThePosters()
    {
        QFETCH(QString, quitAfter);
        QFETCH(bool, dismissed);
        open();
        QVERIFY(visible(u"statisticsCards"_qs));
        QVERIFY(visible(u"milestoneItem-streak_7"_qs));
        // As the card's tap does; the posters are drawn, saved and shown for real.
        const auto milestone = [this] { controller()->shareMilestoneFromCard(u"streak_7"_qs); };
        if (quitAfter == u"milestone") {
            milestone();
            stop(); // at once, as on SIGTERM
            return;
        }
        QVERIFY(posterShown(milestone, dismissed));
        QTRY_VERIFY(!dismissed || m_session->store->getBool(u"share_reward_streak_7"_qs));
        QVERIFY(posterShown([this] { controller()->share(); }, dismissed));
        QVERIFY(posterShown([this] { controller()->shareDailyCheckIn(*controller()->statistics()); }, dismissed));
        if (quitAfter == u"statistics") {
            stop();
            return;
        }
        controller()->switchTab(1);
        QVERIFY(visible(u"leaderboardTabView"_qs));
        m_nav->open(u"/invite"_qs);
        QTRY_VERIFY(Registry::instance().find<InviteController>());
        QTRY_VERIFY(m_nav->items(u"inviteShareButton"_qs).size() == 1);
        Registry::instance().find<InviteController>()->share();
        stop();
    }
};

QY_REGISTER_TEST(TestPosterPath);
#include "tst_poster_path.moc"
