#include "base/global.h"
#include "base/request_headers.h"
#include "base/services/update_service.h"
#include "network_fixture.h"

#include <QTest>

using namespace NetworkFixture;

Q_DECLARE_METATYPE(FakeHttpServer::Reply)

class TestUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHttpServer> m_server;

    std::unique_ptr<UpdateService> service(std::chrono::milliseconds timeout = UpdateService::defaultTimeout)
    {
        return std::make_unique<UpdateService>(m_server->baseUrl() + u"/gx.json", timeout);
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->start());
        QVERIFY(m_server->loadFixtures(QString::fromUtf8(fixtureFile())));
    }
    void cleanup() { m_server.reset(); }

    void fixtureConfiguration()
    {
        const auto updates = service();
        const auto config = QCoro::waitFor(updates->fetchUpdateConfig());
        QVERIFY(config);
        QCOMPARE(config->version, u"1.0.0"_qs);
        QVERIFY(!QCoro::waitFor(updates->silentCheckUpdate()));
        QCoro::waitFor(updates->checkAndHandleUpdate());
        // A plain request to the web site: none of the application server's headers.
        for (const FakeHttpServer::Request &request : m_server->requests()) {
            for (const QByteArray &name : RequestHeaders::names())
                QVERIFY2(!request.hasHeader(name), name.constData());
        }
    }

    void failuresGiveNothing_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addRow("404") << FakeHttpServer::Reply::json("{}", 404);
        QTest::addRow("empty body") << FakeHttpServer::Reply::json("");
        QTest::addRow("version as number") << FakeHttpServer::Reply::json(R"({"version":2})");
        QTest::addRow("not an object") << FakeHttpServer::Reply::json(R"(["1.0.0"])");
        QTest::addRow("silent server") << FakeHttpServer::Reply{.hang = true};
        QTest::addRow("cut off") << FakeHttpServer::Reply{.body = R"({"version":"1"})", .cutOff = true};
    }

    void failuresGiveNothing()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        m_server->setReply(QStringLiteral("/gx.json"), reply);
        const auto updates = service(std::chrono::milliseconds(200));
        QCOMPARE(QCoro::waitFor(updates->fetchUpdateConfig()), std::nullopt);
        QVERIFY(!QCoro::waitFor(updates->silentCheckUpdate()));
        QCoro::waitFor(updates->checkAndHandleUpdate());
        QCOMPARE(m_server->requests().size(), 3); // no retry
    }

    void forcedUpdateStillNoPrompt()
    {
        m_server->setReply(QStringLiteral("/gx.json"), FakeHttpServer::Reply::json(R"({"version":"9.0","isForceUpdate":true})"));
        const auto updates = service();
        const auto config = QCoro::waitFor(updates->fetchUpdateConfig());
        QVERIFY(config && config->isForceUpdate);
        QVERIFY(config->iosUpdateUrl.isEmpty());
        QVERIFY(!QCoro::waitFor(updates->silentCheckUpdate()));
        Global::versionName = QStringLiteral("1.2.3");
        QCOMPARE(updates->getCurrentVersion(), u"1.2.3"_qs);
    }
};

QY_REGISTER_TEST(TestUpdate);
#include "tst_update.moc"
