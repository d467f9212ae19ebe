#pragma once

#include "../desktop/desktop_fixture.h"
#include "../statistics/statistics_fixture.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/statistics/leaderboard_service.h"
#include "domain/statistics/learning_statistics_service.h"
#include "fake_app_server.h"
#include "framework/registry.h"
#include "modules/mine/mine_controller.h"
#include "modules/mine/mine_data_coordinator.h"
#include "domain/account/user_profile_service.h"
#include "platform/notification_permission.h"
#include "shell/app_badge_service.h"
#include "test_support.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(MineLoadOptions)

// The Me tab over its own session, a fake application server and the fake
// desktop, whose launcher hears the badge. The store, the badge service and
// the notification permission (granted) are the registered ones.
namespace MeTab {

using StatisticsFixture::boardPath;
using StatisticsFixture::envelope;
using StatisticsFixture::statisticsPath;
using StatisticsFixture::userNamed;

// A loader that answers what the test set, optionally only once released,
// and records what it was asked.
class FakeCoordinator : public MineDataCoordinator
{
    Q_OBJECT

public:
    QList<MineLoadOptions> asked;
    MineLoadResult next {.success = true};
    bool hold = false;
    // Held loads resume on a later turn of the event loop.
    int answered = 0;

    QCoro::Task<MineLoadResult> loadData(MineLoadOptions options) override
    {
        asked.append(options);
        const MineLoadResult answer = next;
        if (hold)
            co_await qCoro(this, &FakeCoordinator::released);
        ++answered;
        co_return answer;
    }
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void released();
};

inline UserProfile profileOf(const QString &id, qint64 wordsToReview)
{
    UserProfile profile;
    profile.id = id;
    profile.username = QStringLiteral("学习者");
    profile.learningStatistics.wordsToReview = wordsToReview;
    return profile;
}

inline LeaderboardUserDto rowRanked(qint64 rank)
{
    LeaderboardUserDto row;
    row.userid = QStringLiteral("u-1");
    row.rank = rank;
    row.isCurrentUser = true;
    return row;
}

// Every case starts a minute after the last, so toasts of an earlier case
// never count as repeats.
inline QDateTime laterStart()
{
    static QDateTime start(QDate(2026, 12, 16), QTime(10, 0));
    start = start.addSecs(60);
    return start;
}

struct Fixture
{
    Fixture() : desktop(laterStart())
    {
        NotificationPermission::setStatusSource([]() -> QCoro::Task<Result<NotificationPermission::Status>> {
            co_return NotificationPermission::Status::granted;
        });
        badge = Registry::instance().put<AppBadgeService>(new AppBadgeService);
    }
    ~Fixture()
    {
        controller.reset();
        TestSupport::flushDeferredDeletes();
    }

    StatisticsSession session() { return StatisticsSession(&users, &auth, desktop.store()); }
    void signIn(const QString &id)
    {
        users.updateLoginUserInfo(userNamed(id));
        auth.login(u"token-" + id);
    }
    QList<FakeLauncher::Badge> &badges() { return desktop.desktop.launcher.badges; }
    qsizetype sent(const QString &path) const { return app.server.requestsTo(path).size(); }

    // The controller over `coordinator` (nullptr: the real one over the fake
    // server), started and ready.
    MineController *start(MineDataCoordinator *coordinator = nullptr)
    {
        if (!coordinator)
            coordinator = new MineDataCoordinator(&profiles, &leaderboard, session());
        controller = std::make_unique<MineController>(MineController::Options {coordinator, session()});
        controller->start();
        if (!QTest::qWaitFor(
                [this] { return controller->isReady() && !controller->isLoading(); }, TestSupport::patienceMs))
            qWarning("the Me tab did not get ready");
        return controller.get();
    }

    DesktopFixture desktop;
    UserManager users {desktop.store(), nullptr};
    AuthService auth {&users};
    FakeAppServer app;
    LearningStatisticsService statistics {app.http.get(), session()};
    LeaderboardService leaderboard {app.http.get(), session()};
    UserProfileService profiles {&statistics, session()};
    AppBadgeService *badge = nullptr;
    std::unique_ptr<MineController> controller;
};

} // namespace MeTab
