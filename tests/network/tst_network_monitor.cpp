/*
 * Checks how the program decides whether it is online, and which text a failed request leads to. A
 * table stands in for name lookup, so each test sets which names resolve and can read back which
 * were asked and in what order. The table, Api::baseUrl and the registry are shared between tests:
 * init() sets the first two afresh and cleanup() resets the third. Monitors are built on a lookup
 * that points into the resolver member, so a test can bring the network back while a monitor is
 * running.
 */
#include "base/api.h"
#include "base/model/model_factories.h"
#include "base/network_utils.h"
#include "base/services/network_monitor_service.h"
#include "framework/registry.h"
#include "network_fixture.h"

#include <QCoroSignal>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

using namespace NetworkFixture;

namespace {
// Answers lookups from a table; unknown names do not resolve.
struct FakeResolver
{
    // Three outcomes can be set here: an entry with an address resolves, a missing entry is "not
    // found", and an entry with only an error text is a different kind of failure.
    QHash<QString, HostLookupResult> answers;
    QStringList asked;

    // The returned function keeps a pointer to this object, so the resolver must outlive every
    // monitor built on it. The table is read at each call, not copied, which is why resolve()
    // still takes effect after a monitor exists.
    HostLookup lookup()
    {
        return [this](QString host, std::chrono::milliseconds) -> QCoro::Task<HostLookupResult> {
            asked.append(host);
            // value() gives an empty result for an unknown name without inserting it. That keeps
            // the contains() test below truthful.
            HostLookupResult result = answers.value(host);
            if (!answers.contains(host)) {
                result.notFound = true;
                result.error = QStringLiteral("Host not found");
            }
            co_return result;
        };
    }
    // operator[] creates the entry if it is missing. This alone turns an unknown name into one
    // that resolves.
    void resolve(const QString &host) { answers[host].addresses = {QHostAddress(QStringLiteral("10.0.0.1"))}; }
};

// 1 up, 0 down, -1 a failure passed on.
QCoro::Task<int> availability(HostLookup lookup, QString host)
{
    // Lookup and host are taken by value, so they live in the coroutine's own frame. References to
    // a caller's temporaries could dangle once this line suspends.
    const Result<bool> result = co_await NetworkUtils::isNetworkAvailable(lookup, host);
    co_return result ? int(result.value()) : -1;
}
} // namespace

class TestNetworkMonitor : public QObject
{
    Q_OBJECT

    FakeResolver m_resolver;
    QString m_savedBaseUrl;

private Q_SLOTS:
    void initTestCase()
    {
        withoutSecretService();
        // This is the host that the rows of reachability_data() expect to be asked first. It is
        // set once, before any monitor is built.
        qputenv("QUEYAN_REACHABILITY_HOST", "reach.queyan.example");
        // Api::baseUrl is global and the tests overwrite it, so the value found here is put back
        // in cleanupTestCase().
        m_savedBaseUrl = Api::baseUrl;
    }
    void cleanupTestCase()
    {
        qunsetenv("QUEYAN_REACHABILITY_HOST");
        Api::baseUrl = m_savedBaseUrl;
    }
    void init()
    {
        // Assigning a new value also empties the list of asked names. init() runs before every
        // data row, so each row compares only its own lookups.
        m_resolver = {};
        Api::baseUrl = QStringLiteral("https://api.queyan.example");
    }
    void cleanup() { TestSupport::resetRegistry(); }

    void reachability_data()
    {
        QTest::addColumn<QStringList>("resolving");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("asked");
        const QString reach = QStringLiteral("reach.queyan.example");
        const QString api = QStringLiteral("api.queyan.example");
        QTest::addRow("both resolve") << QStringList{reach, api} << u"https://api.queyan.example"_qs << true
                                      << QStringList{reach, api};
        // The reachability host goes first, and its failure ends the check. The API host would
        // resolve here, yet it must not appear among the asked names.
        QTest::addRow("no internet: server not asked") << QStringList{api} << u"https://api.queyan.example"_qs << false
                                                       << QStringList{reach};
        QTest::addRow("server does not resolve") << QStringList{reach} << u"https://api.queyan.example"_qs << false
                                                 << QStringList{reach, api};
        // This text yields no host name, so there is no second lookup. The result is still
        // offline, although the first host resolved.
        QTest::addRow("no server host") << QStringList{reach} << u"not an address"_qs << false << QStringList{reach};
    }

    void reachability()
    {
        QFETCH(QStringList, resolving);
        QFETCH(QString, baseUrl);
        QFETCH(bool, connected);
        QFETCH(QStringList, asked);
        for (const QString &host : resolving)
            m_resolver.resolve(host);
        Api::baseUrl = baseUrl;
        NetworkMonitorService monitor(m_resolver.lookup());
        QVERIFY(monitor.isConnected()); // until a test says otherwise
        QCOMPARE(QCoro::waitFor(monitor.checkNetworkManually()), connected);
        QCOMPARE(monitor.isConnected(), connected);
        // The busy flag must be down again by the time the awaited check has ended, whichever
        // result it gave.
        QVERIFY(!monitor.isChecking());
        // Compares order as well as content, so asking the server first or asking a host twice
        // would fail even where the result is right.
        QCOMPARE(m_resolver.asked, asked);
    }

    void emptyFirstAddressIsUnreachable()
    {
        // The list is not empty but its one address is null. Counting the entries is therefore not
        // enough to call a host reachable.
        m_resolver.answers[QStringLiteral("reach.queyan.example")].addresses = {QHostAddress()};
        NetworkMonitorService monitor(m_resolver.lookup());
        QVERIFY(!QCoro::waitFor(monitor.checkNetworkManually()));
    }

    void requestWithoutAnswerTurnsTheFlagOff()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setReply(QStringLiteral("/api/x"), {.body = "{}", .cutOff = true});
        Session session(QStringLiteral("monitor"));
        Client client(server, session.users.get());
        client.network.up = false;
        NetworkMonitorService monitor(m_resolver.lookup()); // nothing resolves: offline
        monitor.watch(client.http.get());
        QCoro::waitFor(client.http->get(QStringLiteral("/api/x"), &HintModelFactory::fromJson));
        // Polled, because the monitor does its own lookup in response to the failed request and
        // that need not be finished when the request is.
        QTRY_VERIFY(!monitor.isConnected());

        // The network comes back; the user's test finds it.
        m_resolver.resolve(QStringLiteral("reach.queyan.example"));
        // The host comes from Api::baseUrl, not from the fake server: that is the second name the
        // monitor looks up.
        m_resolver.resolve(QUrl(Api::baseUrl).host());
        QVERIFY(QCoro::waitFor(monitor.checkNetworkManually()));
        QVERIFY(monitor.isConnected());
    }

    void systemResolverOnLoopback()
    {
        // An address literal and an empty name need no name server, so these two results do not
        // depend on the machine's network.
        const HostLookupResult literal = QCoro::waitFor(HostLookups::system(QStringLiteral("127.0.0.1"), std::chrono::seconds(3)));
        QVERIFY(literal.reachable());
        const HostLookupResult empty = QCoro::waitFor(HostLookups::system(QString(), std::chrono::seconds(3)));
        QVERIFY(!empty.reachable());
        QVERIFY(!empty.error.isEmpty());
        m_resolver.resolve(QStringLiteral("up.example"));
        QCOMPARE(QCoro::waitFor(availability(m_resolver.lookup(), QStringLiteral("up.example"))), 1);
        // A failed lookup is "down"; another failure reaches the caller.
        QCOMPARE(QCoro::waitFor(availability(m_resolver.lookup(), QStringLiteral("gone.example"))), 0);
        // The entry exists but has no address, and notFound stays false. That is what separates
        // this case (-1) from the unknown name above (0).
        m_resolver.answers[QStringLiteral("odd.example")].error = QStringLiteral("resolver broken");
        QCOMPARE(QCoro::waitFor(availability(m_resolver.lookup(), QStringLiteral("odd.example"))), -1);
    }

    // A time limit that runs out in the turn of the loop that brings the
    // answer ends the lookup once, either way, and nothing runs after it.
    void systemResolverAnswerAtTheTimeLimit()
    {
        // Which side wins at a limit of 0 ms is a matter of timing, so the lookup is repeated to
        // give both outcomes a chance.
        for (int i = 0; i < 20; ++i) {
            const HostLookupResult result =
                QCoro::waitFor(HostLookups::system(QStringLiteral("127.0.0.1"), std::chrono::milliseconds(0)));
            // Exactly one of the two must hold: an answer that also counts as timed out fails, and
            // so does a result that is neither.
            QVERIFY(result.reachable() != result.timedOut);
            // Lets anything still queued from the finished lookup run now, while the test is
            // watching.
            QCoreApplication::processEvents();
        }
    }

    void checksAtOnceShareOneLookup()
    {
        int lookups = 0;
        QTimer release;
        release.setSingleShot(true);
        // The captures are references, so the counter and the timer must outlive all tasks. They
        // do, since each task is awaited before the function returns.
        const HostLookup slow = [&](QString, std::chrono::milliseconds) -> QCoro::Task<HostLookupResult> {
            ++lookups;
            // The timer can fire only when the event loop runs. The lookup therefore stays open
            // while the loop below starts the other checks; an immediate answer would leave
            // nothing to share.
            release.start(0);
            co_await qCoro(&release, &QTimer::timeout);
            HostLookupResult result;
            result.addresses = {QHostAddress(QStringLiteral("10.0.0.1"))};
            co_return result;
        };
        std::vector<QCoro::Task<int>> checks;
        // QCoro tasks start running when they are created, so all 50 are under way before the
        // first is awaited.
        for (int i = 0; i < 50; ++i)
            checks.push_back(availability(slow, QStringLiteral("together.example")));
        for (QCoro::Task<int> &check : checks)
            QCOMPARE(QCoro::waitFor(std::move(check)), 1);
        QCOMPARE(lookups, 1);
        // Once it answered, the next check asks again.
        QCOMPARE(QCoro::waitFor(availability(slow, QStringLiteral("together.example"))), 1);
        QCOMPARE(lookups, 2);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("errorText"); // the reply's own text
        QTest::addColumn<QString>("text");
        using E = QNetworkReply;
        QTest::addRow("refused") << int(E::ConnectionRefusedError) << u"Connection refused"_qs
                                 << u"网络或者服务器连接失败，请检查网络设置或稍后重试"_qs;
        QTest::addRow("host not found") << int(E::HostNotFoundError) << u"Host a.b not found"_qs
                                        << u"网络或者服务器连接失败，请检查网络设置或稍后重试"_qs;
        // This row and the next have the same error code as each other, UnknownNetworkError. Only
        // the reply's own text marks them as a lack of permission, so the classification needs
        // both inputs.
        QTest::addRow("socket not permitted") << int(E::UnknownNetworkError) << u"Operation not permitted"_qs
                                              << u"网络权限不足，请检查应用权限设置"_qs;
        QTest::addRow("socket access denied") << int(E::UnknownNetworkError) << u"Permission denied"_qs
                                              << u"网络权限不足，请检查应用权限设置"_qs;
        QTest::addRow("network") << int(E::TemporaryNetworkFailureError) << u"Network unreachable"_qs
                                 << u"网络连接异常，请稍后重试"_qs;
        QTest::addRow("time-out") << int(E::TimeoutError) << u"Socket operation timed out"_qs
                                  << u"请求超时，请检查网络速度"_qs;
        QTest::addRow("TLS") << int(E::SslHandshakeFailedError) << u"SSL handshake failed"_qs
                             << u"SSL连接失败，请检查网络安全设置"_qs;
        QTest::addRow("protocol") << int(E::ProtocolFailure) << u"Protocol failure"_qs << u"HTTP请求失败，请稍后重试"_qs;
        QTest::addRow("insecure redirect") << int(E::InsecureRedirectError) << u"Insecure redirect"_qs
                                           << u"HTTP请求失败，请稍后重试"_qs;
        QTest::addRow("own cancel: nothing shown") << int(E::OperationCanceledError) << u"Operation canceled"_qs
                                                   << QString();
        // Stands for codes without a text of their own, which get the general message.
        QTest::addRow("other") << int(E::ContentConflictError) << u"Conflict"_qs << u"网络错误，请检查网络连接"_qs;
    }

    void errorTexts()
    {
        QFETCH(int, error);
        QFETCH(QString, errorText);
        QFETCH(QString, text);
        // Two steps are tested together: code and reply text give a kind, and the kind gives the
        // message shown.
        QCOMPARE(NetworkUtils::getNetworkErrorMessage(NetworkUtils::errorKindOf(QNetworkReply::NetworkError(error), errorText)),
                 text);
    }

    void floatingButtonShowsOnlyWhileOffline()
    {
        // Registered before the component is created, because the QML text below hands the button
        // no monitor. The registry is reset in cleanup(), after the engine and the items of this
        // function are gone.
        auto *monitor = Registry::instance().put<NetworkMonitorService>(new NetworkMonitorService(m_resolver.lookup()));
        Api::baseUrl = QStringLiteral("https://api.queyan.example");
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Queyan.Framework\nimport Queyan.Platform\nimport Queyan.Base\nimport Queyan.Design\nimport Queyan.Widgets\nItem { width: 400; height: 400\n"
                          "NetworkStatusFloatingButton { id: button; objectName: \"networkButton\" } }",
                          QUrl::fromLocalFile(TestSupport::sandboxRoot() + u"/network_button.qml"));
        // Declared after the engine and the component, so it is destroyed before them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *button = root->findChild<QQuickItem *>(QStringLiteral("networkButton"));
        QVERIFY(button);
        QVERIFY(!button->isVisible());
        // Nothing resolves yet, so this check ends offline and must make the button appear.
        QCoro::waitFor(monitor->checkNetworkManually());
        QVERIFY(button->isVisible());
        m_resolver.resolve(QStringLiteral("reach.queyan.example"));
        m_resolver.resolve(QStringLiteral("api.queyan.example"));
        // Emits the signal directly instead of imitating a mouse press. The new check ends later,
        // hence the polling below.
        QMetaObject::invokeMethod(button, "clicked");
        QTRY_VERIFY(!button->isVisible());
    }
};

QY_REGISTER_TEST(TestNetworkMonitor);
#include "tst_network_monitor.moc"
