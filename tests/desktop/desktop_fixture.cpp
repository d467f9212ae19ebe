/*
 * Builds the surroundings for tests that run the program's services against a fake desktop: a
 * store in a temporary directory, a virtual clock, and the permission source. The destructor takes
 * it down in a fixed order, and waitForAnswers lets bus traffic settle. The other helpers register
 * page services and a feeds controller without a network.
 */
#include "desktop_fixture.h"

#include "base/http_utils.h"
#include "base/session/user_client_session.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "design/font_size_service.h"
#include "design/system_color_scheme.h"
#include "design/theme_service.h"
#include "framework/registry.h"
#include "modules/feeds/feeds_controller.h"
#include "platform/local_notifications.h"
#include "shell/study_reminder_service.h"
#include "shell/user_retention_service.h"
#include "test_support.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>

// setStatusSource hands back the source it replaces; it is kept so that the destructor can put it
// back.
DesktopFixture::DesktopFixture(const QDateTime &now, bool desktopServices)
    : clock(now.toMSecsSinceEpoch()), desktop(desktopServices),
      m_previousSource(NotificationPermission::setStatusSource({}))
{
    m_store = new SpService(m_dir.filePath(QStringLiteral("preferences.sqlite")));
    if (!m_store->init())
        qFatal("store did not open");
    Registry::instance().put<SpService>(m_store);
}

DesktopFixture::~DesktopFixture()
{
    // Schedules would otherwise outlive this clock and fire on the runner's.
    for (int id : {StudyReminderService::dailyId, StudyReminderService::testId, UserRetentionService::notificationId})
        LocalNotifications::instance()->cancel(id);
    TestSupport::resetRegistry();
    // What the program sent before this reaches this test's fake, not the next one's.
    waitForAnswers();
    NotificationPermission::setStatusSource(m_previousSource);
}

void DesktopFixture::waitForAnswers()
{
    // Answers on one connection arrive, and are handed to their callers, in
    // the order they were asked for: once this one is handed over, so are all
    // before it.
    QDBusPendingCallWatcher roundTrip(QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("GetCapabilities")),
        TestSupport::patienceMs));
    // A missing service answers with an error, which finishes the watcher as well. Without an
    // answer the wait ends after patienceMs, and the result is not reported.
    QSignalSpy handedOver(&roundTrip, &QDBusPendingCallWatcher::finished);
    handedOver.wait(TestSupport::patienceMs);
}

namespace {
// It never emits a change, so a theme that follows it stays light.
class LightDesktop : public SystemColorScheme
{
public:
    bool isDark() const override { return false; }
};
} // namespace

void registerPageServices()
{
    Registry::instance().put<ThemeService>(new ThemeService(new LightDesktop));
    Registry::instance().put<FontSizeService>(new FontSizeService);
}

QuietFeeds::QuietFeeds() : m_users(std::make_unique<UserManager>(nullptr, nullptr))
{
    HttpUtils::Options options;
    options.session = std::make_shared<UserClientSession>(m_users.get());
    // Reports no network.
    options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
    m_http = std::make_unique<HttpUtils>(std::move(options));
    Registry::instance().put<FeedsController>(new FeedsController(m_http.get()), {.permanent = true});
}

QuietFeeds::~QuietFeeds()
{
    // The controller was given a plain pointer to m_http, so it must be gone before the members
    // are destroyed. The flush carries out deletions that were only queued.
    Registry::instance().remove<FeedsController>({}, true);
    TestSupport::flushDeferredDeletes();
}
