#include "app/application.h"
#include "base/global.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "broken_stores.h"
#include "platform/paths.h"
#include "base/services/data_service.h"
#include "base/session/session_events.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "global/startup_optimizer.h"
#include "speech/tts_settings_manager.h"
#include "test_support.h"

#include <QFile>
#include <QPointer>
#include <QDir>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

#include <QCoroTask>

#include <algorithm>

namespace {
const QStringList coreOrder{
    "SpService", "WeChatLoginService", "ThemeService", "FontSizeService", "AuthService",
    "GlobalTtsRequestThrottle", "TtsEngineFactory", "TtsCacheManager", "TtsAudioPlayer", "TtsSettingsManager",
    "SherpaOnnxTtsService", "HybridTtsService", "ObservableBool#learning_completed", "NetworkMonitorService",
    "DeviceInfoService", "AppConfigService", "UpdateService",
};
const QStringList nonCriticalOrder{
    "TtsPreloadManager", "BackgroundAudioService", "HapticFeedbackService", "AppBadgeService",
    "StudyReminderService", "UserActivityTracker", "UserRetentionService", "HolidayEggService",
    "LearningRecordSyncService", "LearningMilestoneService", "StudySettingsController", "AppLifecycleService",
    "DeepLinkService",
};

class FailingTtsSettingsManager : public TtsSettingsManager
{
public:
    QCoro::Task<Status> loadSettings() override { co_return Status::failure(QStringLiteral("设置文件损坏")); }
};
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TestSupport::resetRegistry(); }

    void registersInOrder()
    {
        QCoro::waitFor(Global::init());
        QCOMPARE(Registry::instance().keys(), coreOrder); // the rest waits for the next turn of the loop
        QTRY_COMPARE(Registry::instance().keys(), coreOrder + nonCriticalOrder);
        QVERIFY(Registry::instance().find<TtsSettingsManager>());
    }

    void speechFailureStopsCoreAndRootIsStillBuilt()
    {
        Registry &registry = Registry::instance();
        registry.put<TtsSettingsManager>(new FailingTtsSettingsManager);
        QCoro::waitFor(Global::init());
        QTest::qWait(20);
        const QStringList keys = registry.keys();
        QVERIFY(keys.contains(u"HybridTtsService"_qs));
        for (const char *missing : {"ObservableBool#learning_completed", "NetworkMonitorService", "DeviceInfoService",
                                    "AppConfigService", "UpdateService", "TtsPreloadManager", "DeepLinkService"})
            QVERIFY2(!registry.contains(QString::fromLatin1(missing)), missing);
        // Later code looks them up and copes with "missing".
        QCOMPARE(registry.find<DataService>(), nullptr);

        QQmlApplicationEngine engine;
        Application::buildRoot(engine);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QCOMPARE(window->title(), u"雀言坊"_qs);
        QVERIFY(registry.find<DataService>());
        QTRY_VERIFY(registry.find<DataService>()->isReady());
    }

    void anEndedSessionLeadsToSignInButNeverOverIt()
    {
        QQmlApplicationEngine engine;
        Application::buildRoot(engine);
        Navigation &navigation = Navigation::instance();
        SessionEvents *events = SessionEvents::instance();

        Q_EMIT events->sessionExpired();
        QCOMPARE(QUrl(navigation.currentRoute()).path(), u"/login"_qs);
        QCOMPARE(navigation.stack().size(), 1);
        const QPointer<RouteInstance> login = navigation.current();
        // More answers of the burst, or a request in the background: the page stays.
        Q_EMIT events->sessionExpired();
        QCOMPARE(navigation.current(), login.data());

        // The user leaves it; the next action that meets an ended session leads there again.
        navigation.offAllNamed(QStringLiteral("/switchLanguage"));
        QCOMPARE(navigation.currentRoute(), u"/switchLanguage"_qs);
        Q_EMIT events->sessionExpired();
        QCOMPARE(QUrl(navigation.currentRoute()).path(), u"/login"_qs);
        QVERIFY(navigation.current() != login.data());

        navigation.reset();
        Registry::instance().clear();
    }

    void brokenStoreStillStartsEveryService_data()
    {
        BrokenStores::addRows();
    }

    void brokenStoreStillStartsEveryService()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, movedAside);
        const QString store = Paths::preferencesFile();
        QDir folder = QFileInfo(store).absoluteDir();
        folder.mkpath(QStringLiteral("."));
        for (const QString &name : folder.entryList({u"preferences*"_qs}))
            QVERIFY(folder.remove(name));
        QVERIFY(BrokenStores::write(fixture, store));
        // The session of the last run, in the keyring's file (no keyring answers here).
        QFile credentials(Paths::credentialsFile());
        QVERIFY(credentials.open(QIODevice::WriteOnly));
        credentials.write(R"({"sessionToken":"tok-KEPT"})");
        credentials.close();
        QFile::setPermissions(credentials.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        delete UserManager::instance(); // as a new process, which has read no token yet
        const auto cleanup = qScopeGuard([&credentials] { credentials.remove(); });

        QCoro::waitFor(Global::init());
        QTRY_COMPARE(Registry::instance().keys(), coreOrder + nonCriticalOrder);
        QCOMPARE(folder.entryList({u"preferences.broken-*.sqlite"_qs}).size(), movedAside ? 1 : 0);
        QVERIFY(SpService::to()->setBool(QStringLiteral("hasAgreedToTerms"), true));
        QTRY_VERIFY(AuthService::to()->isLoggedIn());
    }

    void optimizerRunsOnceAndJoinsPreloads()
    {
        // The shipped fonts and logo are there to be read.
        const QStringList assets = StartupOptimizer::fontAssets() + StartupOptimizer::imageAssets();
        for (const char *shipped : {"MarckScript-Regular.ttf", "GreatVibes-Regular.ttf", "app_logo_4x.jpg"}) {
            const auto path = std::find_if(assets.begin(), assets.end(),
                                           [&](const QString &p) { return p.endsWith(QLatin1String(shipped)); });
            QVERIFY2(path != assets.end() && QFile::exists(*path), shipped);
        }
        StartupOptimizer &optimizer = StartupOptimizer::instance();
        const TestSupport::LogMark log;
        QCoro::waitFor(optimizer.optimizeStartup());
        QVERIFY(optimizer.isOptimized());
        QVERIFY(optimizer.hasPendingPreloads());
        QCoro::waitFor(optimizer.waitForPreloadCompletion());
        QVERIFY(!optimizer.hasPendingPreloads());
        // Each asset was read, or its failure is in the log.
        for (const QString &asset : assets)
            QCOMPARE(log.text().contains(asset), !QFile::exists(asset));
        QCoro::waitFor(optimizer.optimizeStartup()); // a second call adds nothing
        QVERIFY(!optimizer.hasPendingPreloads());
        QCoro::waitFor(optimizer.waitForPreloadCompletion());
    }

    void orientationsByWidth()
    {
        QCOMPARE(StartupOptimizer::orientationsForWidth(600).size(), 4);
        QCOMPARE(StartupOptimizer::orientationsForWidth(599.9).size(), 2);
    }
};

QY_REGISTER_TEST(TestStartup);
#include "tst_startup.moc"
