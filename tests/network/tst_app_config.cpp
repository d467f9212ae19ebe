/*
 * Drives AppConfigService against a fake HTTP server and checks how often it asks for the
 * configuration and what an answer does to the user's record and the key store. init() gives each
 * test a new server, session, client and service and moves the session's SpService into the global
 * Registry, where the tests read it back through SpService::to(). Replies are scripted before the
 * request is made, and QCoro::waitFor runs the event loop until a coroutine has ended. cleanup()
 * takes the objects down users first, so none may be kept past its test.
 */
#include "base/services/app_config_service.h"
#include "framework/registry.h"
#include "network_fixture.h"

#include <QTest>

using namespace NetworkFixture;

class TestAppConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Client> m_client;
    std::unique_ptr<AppConfigService> m_service;

    // Counts what reached the server, so a call the service skipped shows as an unchanged number.
    // The size is narrowed to int because QCOMPARE wants both sides of one type.
    int configRequests() const { return int(m_server->requestsTo(QStringLiteral("/api/app/config")).size()); }

private Q_SLOTS:
    void initTestCase() { withoutSecretService(); }

    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->start());
        QVERIFY(m_server->loadFixtures(QString::fromUtf8(fixtureFile())));
        m_session = std::make_unique<Session>(QString::fromLatin1(QTest::currentTestFunction()));
        // release() makes the session give up its pointer, so it no longer deletes the store that
        // the registry now hands out.
        Registry::instance().put<SpService>(m_session->sp.release()); // ConfigManager writes through the registered store
        m_session->sp.reset();
        m_client = std::make_unique<Client>(*m_server, m_session->users.get());
        m_service = std::make_unique<AppConfigService>(m_client->http.get(), m_session->users.get());
    }

    void cleanup()
    {
        // The service was given the client's http and the user manager, so it goes before both.
        // The server goes last, since the client was built on it.
        m_service.reset();
        m_client.reset();
        m_session->users.reset();
        TestSupport::resetRegistry();
        m_session.reset();
        m_server.reset();
    }

    void fetchedAtMostOncePerInterval()
    {
        FakeClock clock;
        // The 30 ms delay keeps the first request open while the second is made; without it
        // isRequesting() might already be false below.
        m_server->setReply(QStringLiteral("/api/app/config"), {.status = 500, .body = "{}", .delayMs = 30});
        m_client->network.up = false; // one attempt per request
        auto first = m_service->requestAppConfig();
        auto second = m_service->requestAppConfig(); // in flight: skipped
        QVERIFY(m_service->isRequesting());
        QCoro::waitFor(first);
        QCoro::waitFor(second);
        QCOMPARE(configRequests(), 1);
        QVERIFY(!m_service->isRequesting());

        // A failed request starts the interval too.
        clock.advance(299'000);
        // At 299 s the interval still runs and the count stays 1. One more second makes 300 s and
        // the next call sends request 2, so the boundary itself counts as elapsed.
        QCoro::waitFor(m_service->requestAppConfig());
        QCOMPARE(configRequests(), 1);
        clock.advance(1'000);
        QCoro::waitFor(m_service->requestAppConfig());
        QCOMPARE(configRequests(), 2);
    }

    void mergedIntoTheSession()
    {
        UserManager &users = *m_session->users;
        users.setSessionToken(QStringLiteral("tok-1"));
        UserInfoBean user;
        user.phone = QStringLiteral("13800000000");
        QCoro::waitFor(users.saveLoginUserInfo(user));

        // Token and phone were set beforehand and must read the same afterwards, while nickname
        // and user id come from the answer.
        QCoro::waitFor(m_service->requestAppConfig()); // the development server's fixture
        QCOMPARE(users.getNickname(), u"开发测试用户"_qs);
        QCOMPARE(users.getUserid(), u"dev-user-1"_qs);
        QCOMPARE(users.userInfo().phone, u"13800000000"_qs);
        QCOMPARE(QCoro::waitFor(users.getSessionToken()), u"tok-1"_qs);
        SpService *sp = SpService::to();
        QVERIFY(sp->getString(QStringLiteral("appConfig")).contains(u"基础俄语"_qs));
        QVERIFY(sp->getString(QStringLiteral("userInfo")).contains(u"开发测试用户"_qs));
    }

    void newTokenFromTheConfigurationStaysOutOfTheStore()
    {
        m_server->setReply(QStringLiteral("/api/app/config"),
                           FakeHttpServer::Reply::json(R"({"code":2000,"data":{"userDto":{"sessionToken":"tok-ROTATED","nickname":"n"}}})"));
        QCoro::waitFor(m_service->requestAppConfig());
        QCOMPARE(QCoro::waitFor(m_session->users->getSessionToken()), u"tok-ROTATED"_qs);
        QCOMPARE(m_session->storedToken(), u"tok-ROTATED"_qs);
        SpService *sp = SpService::to();
        // Both records are searched as plain text, so the token would show under whatever key it
        // had been kept.
        QVERIFY(!sp->getString(QStringLiteral("appConfig")).contains(u"tok-ROTATED"_qs));
        QVERIFY(!sp->getString(QStringLiteral("userInfo")).contains(u"tok-ROTATED"_qs));
    }

    void otherAnswersLeaveEverythingAsItWas_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        // An accepted code without data still stores a record, but one with no userDto, so the
        // nickname stays.
        QTest::addRow("code 2000 without data: the envelope is the record")
            << QByteArray(R"({"success":true,"code":2000,"message":"ok"})") << true;
        QTest::addRow("other code") << QByteArray(R"({"code":5000,"data":{"userDto":{"nickname":"x"}}})") << false;
        QTest::addRow("unreadable envelope") << QByteArray(R"({"code":"2000"})") << false;
    }

    void otherAnswersLeaveEverythingAsItWas()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        UserInfoBean user;
        // A known nickname is saved first: an answer merged by mistake would replace or clear it.
        user.nickname = QStringLiteral("原来");
        QCoro::waitFor(m_session->users->saveLoginUserInfo(user));
        m_server->setReply(QStringLiteral("/api/app/config"), FakeHttpServer::Reply::json(body));
        QCoro::waitFor(m_service->requestAppConfig());
        QCOMPARE(m_session->users->getNickname(), u"原来"_qs);
        QCOMPARE(SpService::to()->contains(QStringLiteral("appConfig")), stored);
    }
};

QY_REGISTER_TEST(TestAppConfig);
#include "tst_app_config.moc"
