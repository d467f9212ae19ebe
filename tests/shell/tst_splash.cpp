#include "base/api.h"
#include "base/http_utils.h"
#include "base/session/auth_service.h"
#include "base/session/user_client_session.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "domain/announcements/announcement_service.h"
#include "framework/registry.h"
#include "logging/log_write_utils.h"
#include "modules/splash/image_precache.h"
#include "modules/splash/splash_controller.h"
#include "shell/marketing_poster_service.h"
#include "shell/user_activity_tracker.h"
#include "shell/user_retention_service.h"
#include "navigation_fixture.h"
#include "test_support.h"
#include "widgets/asset_urls.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPixmapCache>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTimer>

#include <memory>
#include <optional>

namespace {
const QString userInfoPath = QStringLiteral("/api/auth/userInfo");

QString logText()
{
    return TestSupport::readFile(LogWriteUtils::getIns().logFilePath());
}
} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<HttpUtils> m_http;
    std::unique_ptr<UserManager> m_users;
    QString m_savedBaseUrl;
    qsizetype m_logStart = 0;
    QList<double> m_progress;

    Navigation &nav() { return Navigation::instance(); }

    // What the splash wrote to the log during this test.
    QString newLog() const { return logText().mid(m_logStart); }

    // The splash with waits that take one turn of the loop each, over the
    // fake server and a session of the test's own.
    void startSplash()
    {
        SplashServices services;
        services.http = m_http.get();
        services.users = m_users.get();
        Registry::instance().lazyPut<SplashController>([this, services] {
            auto *controller = new SplashController(services);
            connect(controller, &SplashController::progressChanged, this,
                    [this, controller] { m_progress.append(controller->progress()); });
            return controller;
        });
        m_fixture->replaceAll(QStringLiteral("/splash"));
    }

    bool reached(const QString &route)
    {
        if (!QTest::qWaitFor([&] { return nav().currentRoute() == route; }, TestSupport::patienceMs))
            return false;
        return NavigationFixture::settle();
    }

    void signIn()
    {
        auto *auth = Registry::instance().put<AuthService>(new AuthService(static_cast<UserManager *>(nullptr)));
        auth->login(QStringLiteral("tok-1"));
        m_users->setSessionToken(QStringLiteral("tok-1"));
    }

    void registerPreloadServices()
    {
        Registry &registry = Registry::instance();
        registry.put<UserActivityTracker>(new UserActivityTracker);
        registry.put<UserRetentionService>(new UserRetentionService);
        registry.put<AnnouncementService>(new AnnouncementService);
    }

private Q_SLOTS:
    void init()
    {
        m_savedBaseUrl = Api::baseUrl;
        // The splash's waits take one turn of the loop each.
        m_clock = std::make_unique<FakeClock>();
        m_clock->passEveryWait();
        m_fixture = std::make_unique<NavigationFixture>();
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->start());
        m_users = std::make_unique<UserManager>(m_fixture->store(), nullptr);
        HttpUtils::Options options;
        options.applicationServer = m_server->baseUrl();
        options.session = std::make_shared<UserClientSession>(m_users.get());
        options.networkCheck = []() -> QCoro::Task<bool> { co_return true; };
        m_http = std::make_unique<HttpUtils>(std::move(options));
        Api::baseUrl = m_server->baseUrl();
        m_logStart = logText().size();
        m_progress.clear();
    }

    void cleanup()
    {
        // The preloading the splash starts on its way out may still be under
        // way: let it end before its client and session go.
        if (nav().previousRoute() == u"/splash"_qs && nav().currentRoute() != u"/splash"_qs)
            (void)QTest::qWaitFor(
                [this] {
                    const QString log = newLog();
                    return log.contains(u"用户未登录，跳过后台预加载"_qs) || log.contains(u"其他数据预加载完成"_qs);
                },
                TestSupport::patienceMs);
        m_fixture.reset();
        m_http.reset();
        m_server.reset();
        m_users.reset();
        m_clock.reset();
        Api::baseUrl = m_savedBaseUrl;
    }

    void routesByTermsAgreement_data()
    {
        QTest::addColumn<QVariant>("agreed");
        QTest::addColumn<QString>("next");
        QTest::addRow("missing") << QVariant() << "/terms-agreement";
        QTest::addRow("false") << QVariant(false) << "/terms-agreement";
        QTest::addRow("true") << QVariant(true) << "/home";
    }

    void routesByTermsAgreement()
    {
        QFETCH(QVariant, agreed);
        QFETCH(QString, next);
        if (agreed.isValid())
            m_fixture->store()->setBool(QStringLiteral("hasAgreedToTerms"), agreed.toBool());
        m_fixture->open(QStringLiteral("/grammar"));
        startSplash();
        // The next page compiles while the splash still shows.
        const QUrl nextPage = nav().routes().match(next).entry->page;
        bool compiledAhead = false;
        SplashController *splash = Registry::instance().find<SplashController>();
        QVERIFY(splash);
        // The watchers read this function's locals: a failed check that
        // returns early must take them down with it.
        QObject watching;
        connect(splash, &SplashController::progressChanged, &watching, [&] {
            const QList<QQmlComponent *> components = m_fixture->window()->findChildren<QQmlComponent *>();
            compiledAhead = compiledAhead
                            || (nav().currentRoute() == u"/splash"_qs
                                && std::any_of(components.cbegin(), components.cend(),
                                               [&](QQmlComponent *c) { return c->url() == nextPage; }));
        });
        // The home shell is built, controller and all, while the splash still
        // shows, and that very shell is what shows; the terms page is not
        // (its countdown starts with its controller).
        const QString nextController = next == u"/home"_qs ? u"HomeController"_qs : u"TermsAgreementController"_qs;
        QPointer<QObject> builtAhead;
        const QMetaObject::Connection watch =
            connect(&Registry::instance(), &Registry::registrationsChanged, &watching, [&] {
                // The splash removes itself just before it navigates.
                if (Registry::instance().isRegistered<SplashController>() && !builtAhead)
                    builtAhead = Registry::instance().find(nextController);
            });
        QVERIFY(reached(next));
        disconnect(watch);
        QVERIFY(compiledAhead);
        if (next == u"/home"_qs) {
            QVERIFY(builtAhead);
            QCOMPARE(Registry::instance().find(nextController), builtAhead.data());
        } else {
            QVERIFY(!builtAhead);
        }
        QCOMPARE(nav().stack().size(), 1);
        QCOMPARE(nav().previousRoute(), u"/splash"_qs);
        // It removed itself on the way out, after its last step.
        QVERIFY(!Registry::instance().isRegistered<SplashController>());
        QVERIFY(newLog().contains(u"Controller 已安全删除"_qs));
        QVERIFY(!m_progress.isEmpty());
        QCOMPARE(m_progress.constLast(), 1.0);
        for (double milestone : {0.1, 0.4, 0.7})
            QVERIFY2(std::any_of(m_progress.cbegin(), m_progress.cend(),
                                 [milestone](double p) { return qFuzzyCompare(p, milestone); }),
                     qPrintable(QString::number(milestone)));
    }

    // Every wake-up comes 5 ms late, as on a busy first start: the sequence
    // still leaves after its designed length, not 49 late steps later (one
    // late step before the picture's decoding and the last one count).
    void lateWakeUpsDoNotLengthenTheSequence()
    {
        constexpr qint64 late = 5;
        const qint64 designed = SplashController::logoSteps * SplashController::logoStepWait.count()
            + 4 * SplashController::progressSteps * SplashController::progressStepWait.count()
            + SplashController::pauseBeforeLeaving.count();
        // Time moves a millisecond a turn, so no other wait can jump it.
        m_clock->passEveryWait(false);
        m_clock->wakeLate(late);
        // The picture decodes on its own thread, on real time and off the
        // schedule: the clock stands while it runs, or a slow machine would
        // count the decoding's real time as late steps.
        QPixmapCache::clear();
        const QString picture = ImagePrecache::keyOf(AssetUrls::currentBackgroundImage());
        QElapsedTimer decoding;
        decoding.start();
        const qint64 start = m_clock->nowMs();
        startSplash();
        while (nav().currentRoute() != u"/terms-agreement"_qs && m_clock->nowMs() - start < 3 * designed) {
            QPixmap decoded;
            const bool waitingForPicture = !m_progress.isEmpty() && qFuzzyCompare(m_progress.constLast(), 0.1)
                && !QPixmapCache::find(picture, &decoded) && decoding.elapsed() < 10'000;
            if (!waitingForPicture)
                m_clock->advance(1);
            QCoreApplication::processEvents();
        }
        const qint64 took = m_clock->nowMs() - start;
        m_clock->wakeLate(0);
        m_clock->passEveryWait();
        QVERIFY(reached(u"/terms-agreement"_qs));
        QVERIFY2(took >= designed && took <= designed + 2 * late, qPrintable(QString::number(took)));
    }

    void backgroundPictureIsDecodedAhead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expectedLine"); // empty: no line about the picture at all
        QTest::addRow("built-in picture") << "asset" << "背景图片预加载完成: ";
        QTest::addRow("file that is no picture") << "broken file" << "背景图片预加载失败: ";
        QTest::addRow("file deleted") << "deleted file" << "";
    }

    void backgroundPictureIsDecodedAhead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expectedLine);
        m_fixture->store()->setBool(QStringLiteral("hasAgreedToTerms"), true);
        ThemeService *theme = Registry::instance().putOrFind<ThemeService>([] { return new ThemeService; });
        QTemporaryDir dir;
        QString path;
        if (kind == u"asset") {
            path = ThemeService::availableBackgroundImages().constFirst().assetPath;
            if (!AssetUrls::exists(path))
                QSKIP("the built-in pictures are not in this build");
            theme->setAssetBackgroundImage(path);
        } else {
            path = dir.filePath(QStringLiteral("picture.jpg"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
            file.close();
            theme->setCustomBackgroundImage(path);
            if (kind == u"deleted file")
                QVERIFY(QFile::remove(path));
        }
        const QUrl url = AssetUrls::currentBackgroundImage();

        startSplash();
        // Looked up as the splash moves on from the picture: Qt's pixmap cache
        // trims what goes unused on a timer of real time, which a busy
        // machine reaches before the home page settles.
        SplashController *splash = Registry::instance().find<SplashController>();
        QVERIFY(splash);
        QObject watching;
        std::optional<bool> cachedAhead;
        connect(splash, &SplashController::progressChanged, &watching, [&, splash] {
            QPixmap cached;
            if (!cachedAhead && splash->progress() > 0.1 + 1e-9)
                cachedAhead = QPixmapCache::find(ImagePrecache::keyOf(url), &cached);
        });
        QVERIFY(reached(QStringLiteral("/home")));
        const QString log = newLog();
        if (expectedLine.isEmpty())
            QVERIFY(!log.contains(u"背景图片预加载"_qs));
        else
            QVERIFY2(log.contains(expectedLine), qPrintable(log));
        if (kind == u"asset") {
            QVERIFY(log.contains(u"背景图片预加载完成: " + path));
            QCOMPARE(cachedAhead, std::optional(true));
        }
    }

    void profilePreload_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<bool>("failureLogged");
        const QByteArray user = R"({"code":2000,"success":true,"data":{"userId":"u-7","nickname":"小雀"}})";
        QTest::addRow("code 2000") << FakeHttpServer::Reply::json(user) << true << false;
        QTest::addRow("code 5000") << FakeHttpServer::Reply::json(R"({"code":5000,"message":"服务异常"})") << false
                                   << false;
        QTest::addRow("HTTP 500") << FakeHttpServer::Reply::json(user, 500) << false << false;
        QTest::addRow("data of the wrong kind")
            << FakeHttpServer::Reply::json(R"({"code":2000,"data":"u-7"})") << false << false;
        FakeHttpServer::Reply cut = FakeHttpServer::Reply::json(user);
        cut.cutOff = true;
        QTest::addRow("answer cut off") << cut << false << true;
    }

    void profilePreload()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, updated);
        QFETCH(bool, failureLogged);
        m_server->setReply(userInfoPath, reply);
        registerPreloadServices();
        signIn();

        startSplash();
        QVERIFY(reached(QStringLiteral("/terms-agreement")));
        // Articles and announcements follow whatever the profile did.
        QTRY_VERIFY(newLog().contains(u"其他数据预加载完成"_qs));
        const QString log = newLog();
        QVERIFY(!m_server->requestsTo(userInfoPath).isEmpty());
        QCOMPARE(m_users->getNickname(), updated ? u"小雀"_qs : QString());
        QCOMPARE(log.contains(u"用户资料预加载完成: 小雀"_qs), updated);
        QCOMPARE(log.contains(u"用户资料预加载失败: "_qs), failureLogged);
        for (const char *line : {"阅读数据预加载完成", "公告数据预加载完成", "后台预加载完成"})
            QVERIFY2(log.contains(QString::fromUtf8(line)), line);
        // The re-engagement check sees the time before this start is recorded.
        const qsizetype check = log.indexOf(u"召回通知检查完成"_qs);
        const qsizetype record = log.indexOf(u"用户活跃度已记录"_qs);
        QVERIFY(check >= 0);
        QVERIFY(record > check);
        QVERIFY(log.indexOf(u"开始后台预加载关键数据..."_qs) > record);
    }

    void signedOutUserOnlyRecordsActivity()
    {
        const qint64 started = m_clock->nowMs();
        registerPreloadServices();
        startSplash();
        QVERIFY(reached(QStringLiteral("/terms-agreement")));
        QTRY_VERIFY(newLog().contains(u"用户未登录，跳过后台预加载"_qs));
        QTest::qWait(20);
        const QString log = newLog();
        QVERIFY(log.contains(u"用户活跃度已记录"_qs));
        // Recorded during this start (the waits after it move the clock on).
        const qint64 recorded = m_fixture->store()->getInt(UserActivityTracker::storedLastActive.key());
        QVERIFY(recorded >= started && recorded <= m_clock->nowMs());
        for (const char *line : {"召回通知检查完成", "开始后台预加载关键数据...", "开始预加载其他数据..."})
            QVERIFY2(!log.contains(QString::fromUtf8(line)), line);
        QVERIFY(m_server->requests().isEmpty());
    }

    void marketingPosterIsRegisteredOnceAndFetched_data()
    {
        QTest::addColumn<bool>("registeredBefore");
        QTest::addRow("not registered yet") << false;
        QTest::addRow("already registered") << true;
    }

    void marketingPosterIsRegisteredOnceAndFetched()
    {
        QFETCH(bool, registeredBefore);
        MarketingPosterService *before = nullptr;
        if (registeredBefore)
            before = Registry::instance().put<MarketingPosterService>(new MarketingPosterService);
        startSplash();
        QVERIFY(reached(QStringLiteral("/terms-agreement")));
        QTRY_VERIFY(newLog().contains(u"营销海报预加载完成"_qs));
        auto *service = Registry::instance().find<MarketingPosterService>();
        QVERIFY(service);
        QCOMPARE(newLog().contains(u"营销海报服务初始化成功"_qs), !registeredBefore);
        if (registeredBefore)
            QCOMPARE(service, before);
    }
};

QY_REGISTER_TEST(TestSplash);
#include "tst_splash.moc"
