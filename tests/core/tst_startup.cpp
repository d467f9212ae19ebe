/*
 * Runs the start-up sequence inside the test process and checks which services it registers, in
 * what order, and how far it gets when a step fails. Startup::init() fills the Registry with the
 * core services, and the non-critical ones follow from the event loop, so checks on those poll
 * instead of looking once. The failure tests plant a failing service, a damaged store or a folder
 * where the store belongs, then look at the registry, the window and the log. Registry,
 * Navigation, UserManager and StartupOptimizer are shared by the whole process, so each test
 * depends on the resets made before it.
 */
#include "app/application.h"
#include "app/startup.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "broken_stores.h"
#include "base/services/data_service.h"
#include "base/session/session_events.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_write_utils.h"
#include "platform/paths.h"
#include "shell/startup_optimizer.h"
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
// Registry keys in the order of registration. The lists are compared whole, so adding, dropping or
// moving a service in the start-up means the same change here. The part after # keeps the two
// ObservableBool entries apart.
const QStringList coreOrder{
    "SpService", "WeChatLoginService", "ThemeService", "FontSizeService", "AuthService",
    "GlobalTtsRequestThrottle", "TtsEngineFactory", "TtsCacheManager", "TtsAudioPlayer", "TtsSettingsManager",
    "SherpaOnnxTtsService", "HybridTtsService", "ObservableBool#learning_completed",
    "ObservableBool#custom_wordbook_changed", "NetworkMonitorService", "DeviceInfoService", "AppConfigService",
    "UpdateService",
};
// These keys come after coreOrder, and tests compare the joined list of 18 + 15 = 33 keys.
const QStringList nonCriticalOrder{
    "TtsPreloadManager", "BackgroundAudioService", "HapticFeedbackService", "AppBadgeService",
    "StudyReminderService", "UserActivityTracker", "UserRetentionService", "HolidayEggService",
    "LearningRecordSyncService", "LearningRecordSaveService", "LearningMilestoneService", "BookResourceDownloads",
    "StudySettingsController",
    "AppLifecycleService", "DeepLinkService",
};

// Keeps the order of the assets, so the result can be compared directly with the list of what was
// read.
QStringList resourcesOf(const QList<StartupOptimizer::Asset> &assets)
{
    QStringList resources;
    for (const StartupOptimizer::Asset &asset : assets)
        resources.append(asset.resource);
    return resources;
}

// Fails at a known point of the core registration without any settings file having to be damaged.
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
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the services of the one before.
    void init() { TestSupport::resetRegistry(); }

    // First: the splash of a root built by a later test runs the optimizer,
    // which runs once per process.
    void optimizerRunsOnceAndJoinsPreloads()
    {
        StartupOptimizer &optimizer = StartupOptimizer::instance();
        QCoro::waitFor(optimizer.optimizeStartup());
        QVERIFY(optimizer.isOptimized());
        // optimizeStartup() comes back while its preloads are still pending. The list of read
        // assets is complete only after waitForPreloadCompletion().
        QVERIFY(optimizer.hasPendingPreloads());
        QCoro::waitFor(optimizer.waitForPreloadCompletion());
        QVERIFY(!optimizer.hasPendingPreloads());
        // Every asset it reads ahead is shipped and was read through.
        const QStringList shipped = resourcesOf(StartupOptimizer::fontAssets() + StartupOptimizer::imageAssets());
        QCOMPARE(shipped, (QStringList{":/lib/assets/fonts/MarckScript-Regular.ttf",
                                       ":/lib/assets/fonts/GreatVibes-Regular.ttf",
                                       ":/lib/assets/images/app_logo_4x.jpg", ":/lib/assets/images/mask_head.png"}));
        QCOMPARE(optimizer.readAssets(), shipped);
        QCoro::waitFor(optimizer.optimizeStartup()); // a second call adds nothing
        QVERIFY(!optimizer.hasPendingPreloads());
        QCoro::waitFor(optimizer.waitForPreloadCompletion());
        QCOMPARE(optimizer.readAssets(), shipped);
    }

    void registersInOrder()
    {
        QCoro::waitFor(Startup::init());
        QCOMPARE(Registry::instance().keys(), coreOrder); // the rest waits for the next turn of the loop
        QTRY_COMPARE(Registry::instance().keys(), coreOrder + nonCriticalOrder);
        QVERIFY(Registry::instance().find<TtsSettingsManager>());
        // Registering is not making: a service that does nothing by itself
        // waits for its first ask, the others run from their place.
        const QStringList onDemand{"WeChatLoginService", "DeviceInfoService", "UpdateService", "TtsPreloadManager",
                                   "BackgroundAudioService", "HapticFeedbackService", "AppBadgeService",
                                   "UserActivityTracker", "LearningMilestoneService", "BookResourceDownloads"};
        QStringList running = coreOrder + nonCriticalOrder;
        // Takes the 10 on-demand names out of the 33 and leaves 23. The comparison that follows
        // also fixes the order in which those services are made.
        running.removeIf([&](const QString &key) { return onDemand.contains(key); });
        QStringList made = Registry::instance().madeKeys();
        QCOMPARE(made, running);
        // This lookup is the first ask and creates the service; the next one must return the same
        // object. The QPointer would turn null if the object were deleted in between.
        QPointer<QObject> badge = Registry::instance().find(u"AppBadgeService"_qs);
        QVERIFY(badge);
        QCOMPARE(Registry::instance().find(u"AppBadgeService"_qs), badge.data());
        QVERIFY(Registry::instance().madeKeys().contains(u"AppBadgeService"_qs));
    }

    // A non-critical step that fails is logged and ends the registration;
    // the steps before it stay registered.
    void nonCriticalFailureIsLogged()
    {
        QStringList started;
        // The name is recorded before the result is returned, so the list tells which steps ran
        // and not which succeeded. Name and result are captured by value because the step runs
        // after this helper has returned.
        const auto step = [&started](const QString &name, Status result) {
            return AppService{StartupSlot::nonCritical(10), [&started, name, result]() -> QCoro::Task<Status> {
                                  started.append(name);
                                  co_return result;
                              }};
        };
        const TestSupport::LogMark mark;
        QCoro::waitFor(Startup::runNonCriticalServices(
            {step(u"first"_qs, Status::success()), step(u"broken"_qs, Status::failure(u"提醒通道不可用"_qs)),
             step(u"after"_qs, Status::success())}));
        QCOMPARE(started, (QStringList{u"first"_qs, u"broken"_qs}));
        QTRY_VERIFY(mark.text().contains(u"关键服务初始化失败: 提醒通道不可用"_qs));
    }

    void speechFailureStopsCoreAndRootIsStillBuilt()
    {
        Registry &registry = Registry::instance();
        // Has to be registered before Startup::init(), since the failure must come from this
        // object's loadSettings() while the core services are being set up.
        registry.put<TtsSettingsManager>(new FailingTtsSettingsManager);
        QCoro::waitFor(Startup::init());
        // Gives the event loop time in which the non-critical services would register. Without it,
        // a missing TtsPreloadManager could simply mean that its turn had not come yet.
        QTest::qWait(20);
        const QStringList keys = registry.keys();
        // HybridTtsService stands after TtsSettingsManager in coreOrder and is still registered,
        // so the failure takes effect only after the speech services. The next key in the order,
        // ObservableBool#learning_completed, is the first one missing.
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
        // The lookup gave null before buildRoot(), so building the root is what brings DataService
        // in. It becomes ready later, hence the polling.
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
        // No turn of the event loop lies between the signal and this check, so the route has to
        // change during the emit itself. Taking the path alone ignores a query the route may
        // carry.
        QCOMPARE(QUrl(navigation.currentRoute()).path(), u"/login"_qs);
        // Sign-in replaces the whole stack, which leaves no page of the ended session to go back
        // to.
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
        // If the first sign-in page has been deleted, the QPointer is null by now, so a new page
        // that happens to get the same address is not mistaken for the old one.
        QVERIFY(navigation.current() != login.data());

        // Pages and services would otherwise reach into the next test. Both calls run while the
        // engine is still alive, as it is destroyed only when the function ends.
        navigation.reset();
        Registry::instance().clear();
    }

    // Each row names a damaged store and says whether the start is expected to move that file
    // aside.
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
        // The pattern also matches a left-over -wal file and earlier preferences.broken-* copies,
        // which would upset the count of moved files below.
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
        // Runs on every way out, including the early return of a failed check, so the token does
        // not sign in a later test.
        const auto cleanup = qScopeGuard([&credentials] { credentials.remove(); });

        QCoro::waitFor(Startup::init());
        QTRY_COMPARE(Registry::instance().keys(), coreOrder + nonCriticalOrder);
        QCOMPARE(folder.entryList({u"preferences.broken-*.sqlite"_qs}).size(), movedAside ? 1 : 0);
        QVERIFY(SpService::to()->setBool(QStringLiteral("hasAgreedToTerms"), true));
        // The token was written to the credentials file and not to the store, so being logged in
        // shows that it outlived the trouble with the store.
        QTRY_VERIFY(AuthService::to()->isLoggedIn());
    }

    // A store that cannot be opened stops the start in the open: the user sees
    // where, the log says so, and nothing of the session is lost.
    void storeThatCannotBeOpenedIsShown()
    {
        const QString store = Paths::preferencesFile();
        QDir folder = QFileInfo(store).absoluteDir();
        folder.mkpath(QStringLiteral("."));
        for (const QString &name : folder.entryList({u"preferences*"_qs}))
            QVERIFY(QFile::remove(folder.filePath(name)));
        // SQLite cannot open a directory as a database whatever its permissions are, so the
        // failure does not depend on the user running the test.
        QVERIFY(QDir().mkpath(store)); // a folder in its place
        QFile credentials(Paths::credentialsFile());
        QVERIFY(credentials.open(QIODevice::WriteOnly));
        credentials.write(R"({"sessionToken":"tok-KEPT"})");
        credentials.close();
        QFile::setPermissions(credentials.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        delete UserManager::instance();
        const auto cleanup = qScopeGuard([&credentials, store] {
            credentials.remove();
            // Removes the folder if a check fails early. After a full run the path holds a
            // database file again, which QDir does not count as an existing directory, so the call
            // then does nothing.
            QDir(store).removeRecursively();
        });

        const TestSupport::LogMark mark;
        const Status started = QCoro::waitFor(Startup::init());
        QVERIFY(!started);
        // The start ends at the very first core service, so nothing that reads the session gets
        // registered.
        QCOMPARE(SpService::to(), nullptr);
        QVERIFY(!Registry::instance().contains(u"AuthService"_qs));
        {
            // The inner scope destroys the engine and its window before the store is put back and
            // the start is tried again.
            QQmlApplicationEngine engine;
            Application::showStoreFailure(engine, started.error());
            QCOMPARE(engine.rootObjects().size(), 1);
            QObject *window = engine.rootObjects().constFirst();
            QCOMPARE(window->objectName(), u"storeErrorWindow"_qs);
            auto *shown = window->findChild<QObject *>(u"storeErrorFolder"_qs);
            QVERIFY(shown);
            QCOMPARE(shown->property("text").toString(), u"数据目录：" + folder.absolutePath());
            QVERIFY(window->findChild<QObject *>(u"storeErrorQuit"_qs)->property("focus").toBool());
        }
        QTRY_VERIFY(mark.text().contains(u"无法打开数据存储（" + folder.absolutePath() + u"）"));
        // The failed start must leave the file exactly as written; a token cleared or rewritten
        // here would sign the user out.
        QCOMPARE(TestSupport::readFile(credentials.fileName()), u"{\"sessionToken\":\"tok-KEPT\"}"_qs);

        // The store is back: the next start is signed in as before.
        QVERIFY(QDir(store).removeRecursively());
        // Dropping the registry and the user manager imitates a new process, so the second start
        // cannot lean on anything left by the failed one.
        TestSupport::resetRegistry();
        delete UserManager::instance();
        QVERIFY(QCoro::waitFor(Startup::init()));
        QVERIFY(SpService::to()->setBool(QStringLiteral("hasAgreedToTerms"), true));
        QTRY_VERIFY(AuthService::to()->isLoggedIn());
    }

    void failedPreReadIsLoggedAndTheRestRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource"); // "": an empty file
        QTest::addColumn<bool>("first");
        QTest::addRow("missing, before the others") << "lib/assets/images/gone.png" << ":/lib/assets/images/gone.png"
                                                    << true;
        QTest::addRow("missing, after the others") << "lib/assets/images/gone.png" << ":/lib/assets/images/gone.png"
                                                   << false;
        QTest::addRow("empty") << "lib/assets/images/empty.png" << "" << false;
    }

    void failedPreReadIsLoggedAndTheRestRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, resource);
        QFETCH(bool, first);
        if (resource.isEmpty()) {
            resource = TestSupport::sandboxRoot() + u"/empty.png";
            // Opening for writing creates the file with no bytes in it, and the destructor closes
            // it before preRead() gets to it.
            QFile file(resource);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QList<StartupOptimizer::Asset> assets = StartupOptimizer::imageAssets();
        // The bad asset goes to index 0 or behind the last one. In front it shows that a failure
        // does not stop the later reads, at the end that it does not discard the earlier ones.
        assets.insert(first ? 0 : assets.size(), {name, resource});

        // Returns the resources that were read through, in order, without the bad one. The two
        // texts are placed around the asset's name in the log, as in "图片
        // lib/assets/images/gone.png 预加载失败: ".
        QCOMPARE(StartupOptimizer::preRead(assets, u"图片 "_qs, u" 预加载失败: "_qs),
                 resourcesOf(StartupOptimizer::imageAssets()));
        // A line of the log file, under the optimiser's tag.
        const QString log = TestSupport::readFile(LogWriteUtils::getIns().logFilePath());
        QVERIFY2(log.contains(u"tag: - StartupOptimizer\n 图片 "_qs + name + u" 预加载失败: "), qPrintable(log.right(400)));
    }

    void orientationsByWidth()
    {
        // The limit belongs to the wide side: a width of exactly 600 gets four orientations, and
        // 599.9 gets two.
        QCOMPARE(StartupOptimizer::orientationsForWidth(600).size(), 4);
        QCOMPARE(StartupOptimizer::orientationsForWidth(599.9).size(), 2);
    }
};

QY_REGISTER_TEST(TestStartup);
#include "tst_startup.moc"
