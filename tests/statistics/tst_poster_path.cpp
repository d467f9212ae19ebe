#include "base/session/user_manager.h"
#include "domain/statistics/learning_milestone_service.h"
#include "domain/statistics/share_poster_painter.h"
#include "domain/statistics/share_poster_service.h"
#include "fake_invite_server.h"
#include "widgets/network_image_cache.h"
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
        SharePosterService::setRenderer({});
        UserManager::instance()->updateLoginUserInfo(UserInfoBean());
        NetworkImageCache::instance().clear();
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
        // A share dialog closed or still open is no share.
        QVERIFY(!m_session->store->getBool(u"share_reward_streak_7"_qs));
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

    // The user's avatar answers only once the window, its engine and the
    // store are gone: the poster's run ends there, nothing is painted, saved
    // or shown after the quit.
    void anAvatarAnsweringAfterTheQuit_data()
    {
        QTest::addColumn<QString>("poster");
        QTest::addRow("the statistics poster") << "statistics";
        QTest::addRow("the milestone's poster") << "milestone";
        QTest::addRow("the check-in poster") << "checkIn";
    }
    void anAvatarAnsweringAfterTheQuit()
    {
        QFETCH(QString, poster);
        FakeHttpServer pictures;
        QVERIFY(pictures.start());
        // Past the quit below on any machine but a stalled one.
        pictures.setReply(u"/avatar.png"_qs, pictureReply(2000));
        const QString address = pictures.baseUrl() + u"/avatar.png";
        UserInfoBean user = userNamed(u"u-1"_qs);
        user.nickname = u"Ива"_qs;
        user.avatar = address;
        UserManager::instance()->updateLoginUserInfo(user);
        // Paints counted once the window is gone; a paint before it (a machine
        // that stalled past the delay) proves nothing either way.
        const auto lateRenders = std::make_shared<int>(0);
        SharePosterService::setRenderer([lateRenders](const SharePosterData &data, const QImage &face,
                                            const QImage &qrCode, const PosterIdentity &identity) {
            if (!Navigation::instance().hasWindow())
                ++*lateRenders;
            return SharePosterPainter::render(data, face, qrCode, identity);
        });
        open();
        QVERIFY(visible(u"statisticsCards"_qs));
        if (poster == u"statistics")
            controller()->share();
        else if (poster == u"milestone")
            controller()->shareMilestoneFromCard(u"streak_7"_qs);
        else
            controller()->shareDailyCheckIn(*controller()->statistics());
        QTRY_COMPARE(pictures.requestsTo(u"/avatar.png"_qs).size(), 1);
        stop();
        // The answer has arrived and been kept: the run would have painted by now.
        QTRY_VERIFY(NetworkImageCache::instance().freshFile(QUrl(address)));
        QCOMPARE(*lateRenders, 0);
    }
};

QY_REGISTER_TEST(TestPosterPath);
#include "tst_poster_path.moc"
