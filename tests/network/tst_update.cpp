/*
 * Runs UpdateService against a local fake HTTP server and judges it mainly by the returned config,
 * the log text and the requests that the server recorded. Every test starts with a new server that
 * holds the shared fixtures; a test that needs another answer replaces the reply for /gx.json
 * before it asks. In none of these cases may silentCheckUpdate() return true, not even for a
 * forced update, so the log is what tells a good fetch from a failed one.
 */
#include "base/request_headers.h"
#include "base/services/update_service.h"
#include "platform/package_info.h"
#include "network_fixture.h"

#include <QTest>

using namespace NetworkFixture;

class TestUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHttpServer> m_server;

    // Reads m_server, so it works only between init() and cleanup(). Tests keep the default limit
    // unless the time-out itself is under test.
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

        // The mark is set right before the call, so that the lines looked for below belong to the
        // silent check and not to the fetch above.
        const TestSupport::LogMark silent;
        QVERIFY(!QCoro::waitFor(updates->silentCheckUpdate()));
        for (const QString &line : {u"静默检查更新"_qs, u"配置获取成功"_qs, u"当前平台无需更新提示"_qs})
            QVERIFY2(silent.text().contains(line), qPrintable(line));
        QVERIFY(!silent.text().contains(u"无法获取更新配置"_qs));

        const TestSupport::LogMark check;
        QCoro::waitFor(updates->checkAndHandleUpdate());
        for (const QString &line : {u"服务器版本: 1.0.0"_qs, u"是否强制更新: false"_qs, u"当前平台需要更新: false"_qs})
            QVERIFY2(check.text().contains(line), qPrintable(line));
        // A plain request to the web site: none of the application server's headers.
        for (const FakeHttpServer::Request &request : m_server->requests()) {
            for (const QByteArray &name : RequestHeaders::names())
                QVERIFY2(!request.hasHeader(name), name.constData());
        }
    }

    void failuresGiveNothing_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QString>("logged");
        // The time limit runs on real time, as the exchange does: a server
        // that answers gets the usual one, so a busy machine never turns its
        // answer into a time-out; a server that does not answer gets a short one.
        QTest::addColumn<int>("limitMs");
        const int usual = int(UpdateService::defaultTimeout.count());
        QTest::addRow("404") << FakeHttpServer::Reply::json("{}", 404) << u"获取更新配置失败: HTTP 404"_qs << usual;
        QTest::addRow("empty body") << FakeHttpServer::Reply::json("") << u"响应数据为空"_qs << usual;
        // Valid JSON with a field of the wrong type has to fail as a whole instead of giving a
        // config with a default version.
        QTest::addRow("version as number")
            << FakeHttpServer::Reply::json(R"({"version":2})") << u"获取更新配置异常: "_qs << usual;
        QTest::addRow("not an object") << FakeHttpServer::Reply::json(R"(["1.0.0"])")
                                       << u"获取更新配置异常: 配置不是 JSON 对象"_qs << usual;
        QTest::addRow("silent server") << FakeHttpServer::Reply {.hang = true} << u"获取更新配置异常: 请求超时"_qs
                                       << 200;
        // A byte every 40 ms never lets the request go idle; its whole takes 4 s.
        QTest::addRow("trickling server") << FakeHttpServer::Reply {.body = QByteArray(100, ' '), .dripMs = 40}
                                          << u"获取更新配置异常: 请求超时"_qs << 200;
        // The text would parse as a config, so a result here would mean that the broken transfer
        // went unnoticed.
        QTest::addRow("cut off") << FakeHttpServer::Reply {.body = R"({"version":"1"})", .cutOff = true}
                                 << u"获取更新配置异常: "_qs << usual;
    }

    void failuresGiveNothing()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QString, logged);
        QFETCH(int, limitMs);
        // Takes the place of the fixture that init() loaded for the same path.
        m_server->setReply(QStringLiteral("/gx.json"), reply);
        const auto updates = service(std::chrono::milliseconds(limitMs));
        QCOMPARE(QCoro::waitFor(updates->fetchUpdateConfig()), std::nullopt);

        const TestSupport::LogMark silent;
        QVERIFY(!QCoro::waitFor(updates->silentCheckUpdate()));
        QVERIFY2(silent.text().contains(logged), qPrintable(silent.text()));
        // The exact reason and this general line must both be logged. The "no prompt needed" line
        // belongs to a successful fetch and must be absent.
        QVERIFY(silent.text().contains(u"无法获取更新配置"_qs));
        QVERIFY(!silent.text().contains(u"当前平台无需更新提示"_qs));

        const TestSupport::LogMark check;
        QCoro::waitFor(updates->checkAndHandleUpdate());
        QVERIFY(check.text().contains(u"无法获取更新配置"_qs));
        QVERIFY(!check.text().contains(u"服务器版本"_qs));
        // One request each for fetchUpdateConfig(), silentCheckUpdate() and
        // checkAndHandleUpdate(): 1 + 1 + 1 = 3.
        QCOMPARE(m_server->requests().size(), 3); // no retry
    }

    void forcedUpdateStillNoPrompt()
    {
        m_server->setReply(QStringLiteral("/gx.json"), FakeHttpServer::Reply::json(R"({"version":"9.0","isForceUpdate":true})"));
        const auto updates = service();
        const auto config = QCoro::waitFor(updates->fetchUpdateConfig());
        QVERIFY(config && config->isForceUpdate);
        // The reply has no such key: a missing address becomes an empty string and does not make
        // the config fail.
        QVERIFY(config->iosUpdateUrl.isEmpty());
        const TestSupport::LogMark check;
        QCoro::waitFor(updates->checkAndHandleUpdate());
        QVERIFY(check.text().contains(u"是否强制更新: true"_qs));
        QVERIFY(check.text().contains(u"当前平台无需更新提示"_qs));
        QVERIFY(!QCoro::waitFor(updates->silentCheckUpdate()));
        // Changed after the service was made, so getCurrentVersion() has to look the version up
        // when it is called.
        PackageInfo::app().version = QStringLiteral("1.2.3");
        QCOMPARE(updates->getCurrentVersion(), u"1.2.3"_qs);
    }
};

QY_REGISTER_TEST(TestUpdate);
#include "tst_update.moc"
