/*
 * Runs HttpUtils against fake local servers and follows a request all the way: the headers it
 * carries, when it is sent again, how an answer or its absence is reported, which codes end the
 * session, and what reaches the log file. Most requests go through postHint(); the tests then
 * compare the server's record of requests with the response. Client's network and waits members
 * let a test set the connectivity and read the pauses between attempts. Locale, package data and
 * time zone are process-wide, so init() sets them anew for each test. Signal spies must exist
 * before the request whose signal they count.
 */
#include "app/app.h"
#include "base/api.h"
#include "base/api_client.h"
#include "base/data_observe_manager.h"
#include "base/http_response.h"
#include "base/model/model_factories.h"
#include "base/request_headers.h"
#include "base/session/auth_service.h"
#include "base/session/session_events.h"
#include "framework/registry.h"
#include "framework/translation_service.h"
#include "logging/log_write_utils.h"
#include "platform/package_info.h"
#include "network_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

using namespace NetworkFixture;

// Lets one column of retryRule_data() hold a whole script of replies.
Q_DECLARE_METATYPE(QList<FakeHttpServer::Reply>)

namespace {
const QByteArray okEnvelope = R"({"success":true,"message":"ok","code":2000,"data":null})";

// Path, body and args are taken by value because a coroutine copies such parameters into its
// frame: several tests start a request and wait for it later, when the caller's temporaries are
// gone. The client is a mere reference and is not kept alive by the task.
QCoro::Task<HttpResponse<HintResponse>> postHint(HttpUtils &http, QString path, Json body = Json::object(),
                                                 HttpUtils::PostArgs args = {})
{
    co_return co_await http.post(path, body, &HintModelFactory::fromJson, args);
}

// The C library keeps its own state derived from TZ, so tzset() has to follow the change for local
// times to use the new zone.
void setTimeZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

// What an endpoint of the kit would hand its caller.
ApiResult<Json> asApiResult(const HttpResponse<HintResponse> &response)
{
    ApiResult<Json> result;
    // The cast selects the base part of the ApiResult, so the assignment fills what HttpResponse
    // holds, such as status, error and body, and leaves the derived class's own fields at their
    // defaults.
    static_cast<HttpResponse<HintResponse> &>(result) = response;
    return result;
}

bool hasNoSessionHeader(const FakeHttpServer::Request &request)
{
    // Going through names() means that a header added to that list is checked without a change
    // here. Presence alone counts, even with an empty value.
    for (const QByteArray &name : RequestHeaders::names()) {
        if (request.hasHeader(name))
            return false;
    }
    return true;
}

// A reply as Qt leaves it when it has ended, with the error and status given.
class EndedReply : public QNetworkReply
{
public:
    // QNetworkReply's setters are protected, hence the subclass. It can pair an error with a
    // status, such as a closed connection with 200, without having to time a real dropped
    // connection.
    EndedReply(NetworkError error, int status)
    {
        setRequest(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1/api/x"))));
        setError(error, QStringLiteral("ended"));
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        open(QIODevice::ReadOnly);
        setFinished(true);
    }
    void abort() override {}

protected:
    // QIODevice takes -1 as the end of the data, so the reply has no body.
    qint64 readData(char *, qint64) override { return -1; }
};
} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<Session> m_session;

private Q_SLOTS:
    void initTestCase() { withoutSecretService(); }

    void init()
    {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->start());
        m_session = std::make_unique<Session>(QString::fromLatin1(QTest::currentTestFunction()));
        // The header rows below expect exactly these values. They are set before each test because
        // some tests change the locale or the zone.
        PackageInfo::app().packageName = QStringLiteral("com.queyan.test");
        PackageInfo::app().version = QStringLiteral("1.2.3");
        PackageInfo::app().buildNumber = QStringLiteral("45");
        TranslationService::instance().setLocale(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        setTimeZone("UTC0");
    }

    void cleanup()
    {
        // The registry may hold services built on the session's user manager, such as AuthService,
        // so it is cleared while the session still exists.
        TestSupport::resetRegistry();
        m_session.reset();
        m_server.reset();
        qunsetenv("TZ");
        tzset();
    }

    void headersOfASignedInUser_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addRow("session-token") << QByteArray("session-token") << QByteArray("tok-abc");
        QTest::addRow("app-id") << QByteArray("app-id") << QByteArray("2");
        QTest::addRow("userid") << QByteArray("userid") << QByteArray("u-42");
        QTest::addRow("latitude") << QByteArray("latitude") << QByteArray("0.0");
        QTest::addRow("longitude") << QByteArray("longitude") << QByteArray("0.0");
        QTest::addRow("language") << QByteArray("language") << QByteArray("zh");
        QTest::addRow("platform-system") << QByteArray("platform-system") << QByteArray("macos");
        // The UTF-8 bytes are encoded, not the characters: 家 becomes %E5%AE%B6 and a space %20,
        // while the apostrophe and the parentheses stay as they are. The next two rows do the same
        // for a comma, %2C, and for Ü, %C3%9C.
        QTest::addRow("device-name, percent-encoded") << QByteArray("device-name") << QByteArray("Tom's%20Mac%20(%E5%AE%B6)");
        QTest::addRow("device-model") << QByteArray("device-model") << QByteArray("Model%201%2C2");
        QTest::addRow("platform-system-version") << QByteArray("platform-system-version") << QByteArray("Debian%2012%20%C3%9C");
        QTest::addRow("package-name") << QByteArray("package-name") << QByteArray("com.queyan.test");
        QTest::addRow("version-name") << QByteArray("version-name") << QByteArray("1.2.3");
        QTest::addRow("build-number") << QByteArray("build-number") << QByteArray("45");
        QTest::addRow("apkModeIsRelease") << QByteArray("apkModeIsRelease") << QByteArray("true");
        // Follows from the zone UTC0 that init() sets.
        QTest::addRow("timezone") << QByteArray("timezone") << QByteArray("+00:00");
        QTest::addRow("content-type") << QByteArray("content-type") << QByteArray("application/json; charset=utf-8");
    }

    void headersOfASignedInUser()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        m_session->users->setSessionToken(QStringLiteral("tok-abc"));
        UserInfoBean user;
        user.userId = QStringLiteral("u-42");
        QCoro::waitFor(m_session->users->saveLoginUserInfo(user));
        m_server->setReply(QStringLiteral("/api/x"), FakeHttpServer::Reply::json(okEnvelope));
        Client client(*m_server, m_session->users.get());

        // The option is an instruction to the client itself, so the last check makes sure that it
        // does not travel to the server as a header.
        RequestOptions quiet;
        quiet.onlyWriteLogging = true;
        const auto response = QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x"), Json::object(), {.options = quiet}));
        QVERIFY(response.ok());
        QCOMPARE(m_server->requests().size(), 1);
        const FakeHttpServer::Request &request = m_server->requests().constFirst();
        // Each row sends a full request and checks one header, so a failing row names the header
        // at fault.
        QCOMPARE(request.header(name), value);
        QVERIFY(!request.hasHeader("x-http-utils-only-write-logging"));
    }

    void headersWithNobodySignedInAndNoDeviceInfo()
    {
        m_server->setReply(QStringLiteral("/api/x"), FakeHttpServer::Reply::json(okEnvelope));
        TranslationService::instance().setLocale(std::nullopt);
        // The device lookup yields nothing, so the device headers take their fallbacks; Unknown
        // Device goes through the same percent-encoding as a real name.
        Client client(*m_server, m_session->users.get(), [] { return std::optional<PlatformDeviceInfo>(); });
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x")));
        const FakeHttpServer::Request request = m_server->requests().constFirst();
        // An empty value and a missing header are different results: the token and the language
        // are sent empty, while the user id is left out. Hence hasHeader() is asked before the
        // value.
        QVERIFY(request.hasHeader("session-token"));
        QCOMPARE(request.header("session-token"), QByteArray());
        QVERIFY(!request.hasHeader("userid")); // no uuid in its place
        QVERIFY(request.hasHeader("language"));
        QCOMPARE(request.header("language"), QByteArray());
        QCOMPARE(request.header("device-name"), QByteArray("Unknown%20Device"));
        QCOMPARE(request.header("device-model"), QByteArray("Unknown"));
        QCOMPARE(request.header("platform-system-version"), QByteArray("Unknown"));
    }

    void timezoneHeader_data()
    {
        QTest::addColumn<QByteArray>("zone"); // POSIX TZ: the offset is west of UTC
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("UTC") << QByteArray("UTC0") << QByteArray("+00:00");
        // The sign flips between the two notations: IST-5:30 lies five and a half hours east and
        // is sent as +05:30.
        QTest::addRow("+05:30") << QByteArray("IST-5:30") << QByteArray("+05:30");
        QTest::addRow("+05:45") << QByteArray("NPT-5:45") << QByteArray("+05:45");
        QTest::addRow("-09:30") << QByteArray("MART9:30") << QByteArray("-09:30");
        QTest::addRow("-03:30") << QByteArray("NST3:30") << QByteArray("-03:30");
        // The hour part is 0, which carries no sign, so the minus must come from the whole offset
        // of -30 minutes.
        QTest::addRow("half an hour west") << QByteArray("XST0:30") << QByteArray("-00:30");
        QTest::addRow("+14:00") << QByteArray("LINT-14") << QByteArray("+14:00");
    }

    void timezoneHeader()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, expected);
        // Replaces the UTC0 of init() for this row; cleanup() unsets the variable again.
        setTimeZone(zone);
        m_server->setReply(QStringLiteral("/api/x"), FakeHttpServer::Reply::json(okEnvelope));
        Client client(*m_server, m_session->users.get());
        QCoro::waitFor(client.http->get(QStringLiteral("/api/x"), &HintModelFactory::fromJson));
        QCOMPARE(m_server->requests().constFirst().header("timezone"), expected);
    }

    void languageHeaderFollowsTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("stored"); // the key "locale"; empty: not stored
        QTest::addColumn<QString>("device");
        QTest::addColumn<QByteArray>("language");
        // The stored choice wins over the device's language. The value "en" gives English; "cn",
        // "zh" and no choice all give "zh", and a French or German device makes no difference.
        QTest::addRow("English chosen on a Chinese device") << u"en"_qs << u"zh_CN"_qs << QByteArray("en");
        QTest::addRow("Chinese chosen on a French device") << u"cn"_qs << u"fr_FR"_qs << QByteArray("zh");
        QTest::addRow("nothing chosen: Chinese") << QString() << u"fr_FR"_qs << QByteArray("zh");
        QTest::addRow("anything else: Chinese") << u"zh"_qs << u"de_DE"_qs << QByteArray("zh");
    }

    void languageHeaderFollowsTheChosenLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, device);
        QFETCH(QByteArray, language);
        QLocale::setDefault(QLocale(device));
        // App::getLanguage() is called without a store, so the one with the chosen language has to
        // be in the registry first.
        auto *store = Registry::instance().put<SpService>(new SpService(m_session->dir + u"/chosen.sqlite"));
        QVERIFY(store->init());
        if (!stored.isEmpty())
            store->setString(QStringLiteral("locale"), stored);
        // As the root applies it at start and the language page on a switch.
        TranslationService::instance().setLocale(App::getLanguage());
        m_server->setReply(QStringLiteral("/api/x"), FakeHttpServer::Reply::json(okEnvelope));
        Client client(*m_server, m_session->users.get());
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x")));
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the device language to the tests that follow.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(m_server->requests().constFirst().header("language"), language);
    }

    void headersFollowTheServerInForce()
    {
        FakeHttpServer other;
        QVERIFY(other.start());
        for (FakeHttpServer *server : {m_server.get(), &other})
            server->setReply(QStringLiteral("/api/x"), FakeHttpServer::Reply::json(okEnvelope));
        // With a token set, its absence at a server shows that it was held back, not that there
        // was none to send.
        m_session->users->setSessionToken(QStringLiteral("tok-abc"));
        const QString configured = Api::baseUrl;
        Client client(*m_server, m_session->users.get());
        QCOMPARE(Api::baseUrl, configured); // the client keeps its address to itself

        // Another server through the same client, by a per-request base address.
        RequestOptions elsewhere{other.baseUrl()};
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x"), Json::object(), {.options = elsewhere}));
        QCOMPARE(other.requests().size(), 1);
        QVERIFY(hasNoSessionHeader(other.requests().constLast()));

        // Switched at run time: the headers move to the new server, and only there.
        DataObserveManager::instance().notifyAllApiObservers(other.baseUrl() + u'/');
        // The address was announced with a slash at its end and is kept without one, so it can be
        // compared with other addresses and joined with paths that start with a slash.
        QCOMPARE(client.http->baseUrl(), other.baseUrl());
        QCoro::waitFor(client.http->get(QStringLiteral("/api/x"), &HintModelFactory::fromJson));
        QCOMPARE(other.requests().size(), 2);
        QCOMPARE(other.requests().constLast().header("session-token"), QByteArray("tok-abc"));
        RequestOptions former{m_server->baseUrl()};
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x"), Json::object(), {.options = former}));
        // The first request this server gets in the test, since those before it went to the other
        // one.
        QCOMPARE(m_server->requests().size(), 1);
        QVERIFY(hasNoSessionHeader(m_server->requests().constLast()));

        // A per-request address equal to the one in force is the server itself.
        RequestOptions same{client.http->baseUrl()};
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x"), Json::object(), {.options = same}));
        QCOMPARE(other.requests().size(), 3);
        QCOMPARE(other.requests().constLast().header("session-token"), QByteArray("tok-abc"));
    }

    void aHeaderServerGetsTheHeadersButEndsNoSession()
    {
        FakeHttpServer stress;
        FakeHttpServer other;
        QVERIFY(stress.start() && other.start());
        const QByteArray expired = R"({"success":false,"message":"过期","code":2001})";
        for (FakeHttpServer *server : {&stress, &other})
            server->setReply(QStringLiteral("/api/x"), FakeHttpServer::Reply::json(expired));
        m_session->users->setSessionToken(QStringLiteral("tok-abc"));
        DeviceInfoUtils device(&testMachine);
        HttpUtils::Options options;
        // The options are filled by hand because the test needs headerServers. The application
        // server itself gets no request: one of the two others is on the list and one is not, and
        // both answer with a code that would end a session.
        options.applicationServer = m_server->baseUrl();
        options.session = std::make_shared<UserClientSession>(m_session->users.get(), &device);
        // Listed with a slash at the end while the request names the address without one; the two
        // must match all the same.
        options.headerServers = {stress.baseUrl() + u"/"};
        // A network reported as down allows no second attempt.
        options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
        HttpUtils http(std::move(options));
        QSignalSpy ended(SessionEvents::instance(), &SessionEvents::sessionExpired);

        QCoro::waitFor(postHint(http, QStringLiteral("/api/x"), Json::object(), {.options = RequestOptions{stress.baseUrl()}}));
        QCoro::waitFor(postHint(http, QStringLiteral("/api/x"), Json::object(), {.options = RequestOptions{other.baseUrl()}}));
        QCOMPARE(stress.requests().constLast().header("session-token"), QByteArray("tok-abc"));
        QCOMPARE(stress.requests().constLast().header("device-name"), QByteArray("Tom's%20Mac%20(%E5%AE%B6)"));
        QVERIFY(hasNoSessionHeader(other.requests().constLast()));
        QCOMPARE(ended.count(), 0); // only the application server's codes end a session
    }

    void aRemovedObserverHearsNoSwitch()
    {
        // What a client that goes relies on: its observer leaves with it.
        DataObserveManager &observers = DataObserveManager::instance();
        QStringList heard;
        const int first = observers.addObserver([&heard](const QString &) { heard << u"first"_qs; });
        const int second = observers.addObserver([&heard](const QString &) { heard << u"second"_qs; });
        // The first observer leaves before the first notice and the second after it, so exactly
        // one entry is heard.
        observers.removeObserver(first);
        observers.notifyAllApiObservers(Api::baseUrl); // the address in force: other clients keep theirs
        // The observers hold a reference to the local list, so both must be removed before the
        // function returns.
        observers.removeObserver(second);
        observers.notifyAllApiObservers(Api::baseUrl);
        QCOMPARE(heard, QStringList{u"second"_qs});
    }

    void redirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        QTest::addRow("302 to another origin") << 302 << false;
        QTest::addRow("307 to another origin") << 307 << false;
        QTest::addRow("308 to another origin") << 308 << false;
        QTest::addRow("302 on the server itself") << 302 << true;
    }

    void redirects()
    {
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        FakeHttpServer other;
        QVERIFY(other.start());
        // The second server listens on another port, which makes it another origin although the
        // host and the path are alike.
        FakeHttpServer &target = sameOrigin ? *m_server : other;
        target.setReply(QStringLiteral("/api/target"), FakeHttpServer::Reply::json(okEnvelope));
        m_server->setReply(QStringLiteral("/api/moved"),
                           {.status = status, .headers = {{"Location", (target.baseUrl() + u"/api/target").toUtf8()}}});
        m_session->users->setSessionToken(QStringLiteral("tok-abc"));
        Client client(*m_server, m_session->users.get());

        const auto response = QCoro::waitFor(client.http->get(QStringLiteral("/api/moved"), &HintModelFactory::fromJson));
        // The retry rule's first pause is 2000 ms, so its absence shows that no second attempt was
        // made.
        QVERIFY(!client.waits.delaysMs.contains(2000)); // never retried
        if (sameOrigin) {
            // On the same origin the redirect is followed, and the token goes along to the new
            // path.
            QCOMPARE(response.statusCode.value_or(-1), 200);
            QCOMPARE(m_server->requestsTo(QStringLiteral("/api/target")).constFirst().header("session-token"),
                     QByteArray("tok-abc"));
            return;
        }
        // Qt may send a request again on a kept-alive connection the server
        // had closed; a refused redirect is asked for once all the same.
        QCOMPARE(m_server->requestsTo(QStringLiteral("/api/moved")).size(), 1);
        QVERIFY(other.requests().isEmpty());
        // A refused redirect counts as a request without an answer: no status is given although
        // the server sent one, and the error tells why.
        QVERIFY(!response.statusCode);
        QCOMPARE(response.error, NetworkErrorKind::RefusedRedirect);
        QCOMPARE(asApiResult(response).failureText(u"失败"_qs), u"HTTP请求失败，请稍后重试"_qs);
        QVERIFY(client.waits.delaysMs.isEmpty());
    }

    void retryRule_data()
    {
        QTest::addColumn<QList<FakeHttpServer::Reply>>("replies");
        QTest::addColumn<bool>("networkUp");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<QList<qint64>>("waits");
        QTest::addColumn<int>("finalStatus"); // -1: no answer
        using R = FakeHttpServer::Reply;
        const R fail = R::json(R"({"code":500})", 500);
        const R ok = R::json(okEnvelope);
        // The last reply of a script is repeated, so a single 500 serves all attempts. The pause
        // doubles from 2000 to 4000 ms, and after the third attempt the client gives up and
        // returns what it got last.
        QTest::addRow("500 every time") << QList<R>{fail} << true << 3 << QList<qint64>{2000, 4000} << 500;
        QTest::addRow("500 then 200") << QList<R>{fail, ok} << true << 2 << QList<qint64>{2000} << 200;
        QTest::addRow("401 not retried") << QList<R>{R::json("{}", 401)} << true << 1 << QList<qint64>{} << 401;
        QTest::addRow("403 not retried") << QList<R>{R::json("{}", 403)} << true << 1 << QList<qint64>{} << 403;
        // With the network down the first result is final. Other tests use this to get one attempt
        // per request.
        QTest::addRow("network down stops retrying") << QList<R>{fail} << false << 1 << QList<qint64>{} << 500;
        // The body breaks off before its end, which counts as no answer, so the final status is -1
        // even though the server had begun to reply.
        QTest::addRow("cut-off answers are retried") << QList<R>{{.body = okEnvelope, .cutOff = true}} << true << 3
                                                      << QList<qint64>{2000, 4000} << -1;
        QTest::addRow("cut-off, then an answer") << QList<R>{{.body = okEnvelope, .cutOff = true}, ok} << true << 2
                                                  << QList<qint64>{2000} << 200;
    }

    void retryRule()
    {
        QFETCH(QList<FakeHttpServer::Reply>, replies);
        QFETCH(bool, networkUp);
        QFETCH(int, attempts);
        QFETCH(QList<qint64>, waits);
        QFETCH(int, finalStatus);
        m_server->setReplies(QStringLiteral("/api/x"), replies);
        Client client(*m_server, m_session->users.get());
        client.network.up = networkUp;

        const auto response = QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x"), Json{{"a", 1}}));
        QCOMPARE(m_server->requests().size(), attempts);
        // Compares the pauses the client asked for, in order; a request that is not retried leaves
        // the list empty.
        QCOMPARE(client.waits.delaysMs, waits);
        // Each wait follows the attempt before it.
        for (int i = 0; i < client.waits.requestsBefore.size(); ++i)
            QCOMPARE(client.waits.requestsBefore.at(i), qsizetype(i + 1));
        QCOMPARE(response.statusCode.value_or(-1), finalStatus);
        // Each attempt has to carry the whole body again, not just the first one.
        for (const FakeHttpServer::Request &request : m_server->requests())
            QCOMPARE(request.body, QByteArray(R"({"a":1})"));
    }

    void timedOutRequestCountsAsUnanswered()
    {
        m_server->setReply(QStringLiteral("/api/slow"), {.hang = true});
        // The server never answers, and a limit of 150 ms keeps the test short.
        Client client(*m_server, m_session->users.get(), &testMachine, std::chrono::milliseconds(150));
        // Without this the time-out would be followed by further attempts, each running into the
        // limit again.
        client.network.up = false;
        QSignalSpy unanswered(client.http.get(), &HttpUtils::requestUnanswered);
        const auto response = QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/slow")));
        QVERIFY(!response.statusCode);
        QCOMPARE(response.error, NetworkErrorKind::Timeout);
        QCOMPARE(unanswered.count(), 1);
        QVERIFY(!response.body);
        // A time-out has a text of its own, which replaces the fallback passed in.
        QCOMPARE(asApiResult(response).failureText(u"失败"_qs), u"请求超时，请检查网络速度"_qs);
    }

    // A dropped connection can leave the status of its half answer behind,
    // whatever error Qt ends the reply with.
    void whatCountsAsAnAnswer_data()
    {
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("kind");
        QTest::addRow("200") << QNetworkReply::NoError << 200 << true << int(NetworkErrorKind::None);
        // Qt reports 404 and 500 as errors, but the server did speak, so they are answers and the
        // kind is None.
        QTest::addRow("404") << QNetworkReply::ContentNotFoundError << 404 << true << int(NetworkErrorKind::None);
        QTest::addRow("500") << QNetworkReply::InternalServerError << 500 << true << int(NetworkErrorKind::None);
        // The status 200 came with the head before the connection broke. The error outweighs it,
        // since the rest of the answer is missing.
        QTest::addRow("closed after the head") << QNetworkReply::RemoteHostClosedError << 200 << false
                                               << int(NetworkErrorKind::ConnectionFailed);
        QTest::addRow("post not sent again") << QNetworkReply::ContentReSendError << 200 << false
                                             << int(NetworkErrorKind::ConnectionFailed);
    }
    void whatCountsAsAnAnswer()
    {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(int, status);
        QFETCH(bool, answered);
        QFETCH(int, kind);
        // The reply is already in its final state, so fromReply() is tested without a server or an
        // event loop.
        EndedReply reply(error, status);
        const HttpAnswer answer = HttpAnswer::fromReply(&reply);
        QCOMPARE(answer.answered(), answered);
        QCOMPARE(int(answer.error), kind);
    }

    void aTricklingServerStillTimesOut()
    {
        // A byte every 40 ms never lets the exchange go idle; its whole takes 4 s.
        m_server->setReply(QStringLiteral("/api/trickle"), {.body = QByteArray(100, ' '), .dripMs = 40});
        // The 300 ms apply to the whole exchange. A limit on idle time would start again with each
        // byte and let the reply run its full 100 times 40 ms.
        Client client(*m_server, m_session->users.get(), &testMachine, std::chrono::milliseconds(300));
        client.network.up = false;
        QElapsedTimer elapsed;
        elapsed.start();
        const auto response = QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/trickle")));
        QVERIFY(!response.statusCode);
        QCOMPARE(response.error, NetworkErrorKind::Timeout);
        // The bound lies well above the 300 ms limit and below the 4000 ms of the full reply, so a
        // slow machine does not fail the test.
        QVERIFY2(elapsed.elapsed() < 2000, qPrintable(QString::number(elapsed.elapsed())));
    }

    void sessionEndingCodes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addRow("2001") << QByteArray(R"({"success":false,"message":"过期","code":2001})") << 200;
        QTest::addRow("2002") << QByteArray(R"({"success":false,"message":"过期","code":2002})") << 200;
        QTest::addRow("2004") << QByteArray(R"({"success":false,"message":"过期","code":2004})") << 200;
        QTest::addRow("2002.0") << QByteArray(R"({"success":false,"code":2002.0})") << 200;
        // Each attempt brings the code again, yet the counts in sessionEndingCodes() are the same
        // as for the rows that are not retried: a request counts once.
        QTest::addRow("2001 with status 500, retried") << QByteArray(R"({"code":2001})") << 500;
    }

    void sessionEndingCodes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // The delay keeps both requests open at the same time, so both belong to the session that
        // the first answer ends.
        m_server->setReply(QStringLiteral("/api/a"), {.status = status, .body = body, .delayMs = 20});
        m_server->setReply(QStringLiteral("/api/b"), {.status = status, .body = body, .delayMs = 20});
        auto *auth = Registry::instance().put<AuthService>(new AuthService(m_session->users.get()));
        auth->login(QStringLiteral("tok-abc"));
        QVERIFY(auth->isLoggedIn());
        Client client(*m_server, m_session->users.get());
        QSignalSpy expired(SessionEvents::instance(), &SessionEvents::sessionExpired);

        // Created after login(), so the change to signed in is not counted and the 1 below is the
        // sign-out.
        QSignalSpy loggedIn(auth, &AuthService::isLoggedInChanged);

        // Two answers of one session carry the code: it ends once.
        auto first = postHint(*client.http, QStringLiteral("/api/a"));
        auto second = postHint(*client.http, QStringLiteral("/api/b"));
        const auto a = QCoro::waitFor(first);
        const auto b = QCoro::waitFor(second);
        QCOMPARE(expired.count(), 1);
        QCOMPARE(loggedIn.count(), 1);
        QVERIFY(!auth->isLoggedIn());
        // The token must be gone both from the user manager and from the storage behind it.
        QCOMPARE(QCoro::waitFor(m_session->users->getSessionToken()), QString());
        QCOMPARE(m_session->storedToken(), std::nullopt);
        // The callers still get their answers.
        QCOMPARE(a.statusCode.value_or(-1), status);
        QVERIFY(a.body && !a.body->isSuccess());
        QVERIFY(b.body);

        // Signed out, each new action that meets the code leads to sign-in again.
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/a")));
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/b")));
        // One from the pair above and one for each of the two later requests make 3. The flag was
        // already down, so its own count stays at 1.
        QCOMPARE(expired.count(), 3);
        QCOMPARE(loggedIn.count(), 1);

        // A new session ends again.
        auth->login(QStringLiteral("tok-def"));
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/a")));
        // Signing in again starts a session that can end in its turn, which brings the count from
        // 3 to 4.
        QCOMPARE(expired.count(), 4);
        QVERIFY(!auth->isLoggedIn());
    }

    void loginStoresTheTokenBeforeRaisingTheFlag()
    {
        m_server->setReply(QStringLiteral("/api/x"), FakeHttpServer::Reply::json(okEnvelope));
        auto *auth = new AuthService(m_session->users.get());
        QSignalSpy restored(auth, &AuthService::loginStateRestored);
        Registry::instance().put<AuthService>(auth);
        QTRY_COMPARE(restored.count(), 1); // signed out, the token known to be ""
        Client client(*m_server, m_session->users.get());
        // A page that reloads on sign-in: its request goes out inside the flag's change.
        std::optional<QCoro::Task<HttpResponse<HintResponse>>> reload;
        // The handler runs inside login(), while the flag is changing, and starts its request
        // right there. Were the flag raised before the token was stored, that request would carry
        // an empty token.
        connect(auth, &AuthService::isLoggedInChanged, this, [&] {
            // The signal is sent for sign-out as well, when there is nothing to reload.
            if (auth->isLoggedIn())
                reload.emplace(postHint(*client.http, QStringLiteral("/api/x")));
        });
        auth->login(QStringLiteral("tok-new"));
        // Already set when login() returns, which shows that the handler ran within the call.
        QVERIFY(reload);
        QCoro::waitFor(*reload);
        QCOMPARE(m_server->requests().constFirst().header("session-token"), QByteArray("tok-new"));
    }

    void answerForAnEarlierSessionEndsNothing()
    {
        // The 100 ms leave time to sign in again before the answer arrives.
        m_server->setReply(QStringLiteral("/api/a"), {.body = R"({"code":2001})", .delayMs = 100});
        auto *auth = Registry::instance().put<AuthService>(new AuthService(m_session->users.get()));
        auth->login(QStringLiteral("tok-old"));
        Client client(*m_server, m_session->users.get());
        QSignalSpy expired(SessionEvents::instance(), &SessionEvents::sessionExpired);
        auto pending = postHint(*client.http, QStringLiteral("/api/a"));
        // The request must have reached the server before the second login(), or it might go out
        // with the new token and the test would prove nothing.
        QTRY_COMPARE(m_server->requests().size(), 1);
        auth->login(QStringLiteral("tok-new")); // signed in again while the answer is under way
        QCoro::waitFor(pending);
        // The code speaks of the session that sent the request. Ending the present one would sign
        // the user out right after signing in.
        QCOMPARE(expired.count(), 0);
        QVERIFY(auth->isLoggedIn());
    }

    // Neither credentials nor personal fields: e-mail addresses (also inside
    // a text), nicknames and phone numbers of the user and of others.
    void logShowsNoCredential()
    {
        m_server->setReply(QStringLiteral("/api/auth/login"),
                           FakeHttpServer::Reply::json(R"({"success":true,"code":2000,"message":"欢迎 learner@queyan.example",)"
                                                       R"("data":{"nickname":"小雀","phone":"13800138000",)"
                                                       R"("sessionToken":"tok-FROM-SERVER",)"
                                                       R"("friends":[{"inviteeEmail":"friend@mail.example",)"
                                                       R"("inviteeNickname":"白桦"}]}})"));
        m_session->users->setSessionToken(QStringLiteral("tok-IN-HEADER"));
        Client client(*m_server, m_session->users.get());
        // Secrets come from three sides: the token in the request header, these fields, some of
        // them nested, and the answer scripted above.
        const Json login{{"email", "learner@queyan.example"},
                         {"password", "pw-SECRET"},
                         {"code", "834221"},
                         {"apple", {{"identityToken", "idt-SECRET"}, {"authorizationCode", "auth-SECRET"}}}};
        const auto response = QCoro::waitFor(
            client.http->post(QStringLiteral("/api/auth/login"), login, &UserModelFactory::fromJson));
        // Masking concerns the log alone; the caller still gets the real token.
        QCOMPARE(response.body->data->sessionToken, u"tok-FROM-SERVER"_qs);

        const QString text = TestSupport::readFile(LogWriteUtils::getIns().logFilePath());
        // The log must first be shown to hold the record, because the searches for absent texts
        // below would also pass on an empty file.
        QVERIFY(text.contains(u"响应拦截 接口url: " + m_server->baseUrl() + u"/api/auth/login"));
        // An address inside a free text is replaced on its own, and the words around it stay.
        QVERIFY(text.contains(u"欢迎 ******"_qs));
        for (const char *secret : {"pw-SECRET", "834221", "idt-SECRET", "auth-SECRET", "tok-FROM-SERVER",
                 "tok-IN-HEADER", "learner@queyan.example", "13800138000", "friend@mail.example"})
            QVERIFY2(!text.contains(QLatin1String(secret)), secret);
        for (const QString &name : {u"小雀"_qs, u"白桦"_qs})
            QVERIFY2(!text.contains(name), qPrintable(name));
        // The log is the user's alone, whatever the umask.
        QCOMPARE(QFileInfo(LogWriteUtils::getIns().logFilePath()).permissions() & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The mask 0x7077 keeps the bits of owner, group and others and leaves out 0x0700, which
        // Qt fills in for the current user. The directory also needs the execute bit, without
        // which its owner could not enter it.
        QCOMPARE(QFileInfo(QFileInfo(LogWriteUtils::getIns().logFilePath()).absolutePath()).permissions() & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void requestsWithoutAnAnswerAreLogged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("attempts");
        QTest::addRow("refused") << "refused" << 1;
        QTest::addRow("cut off, on every try") << "cut off" << 3;
        QTest::addRow("timed out") << "timed out" << 1;
    }

    void requestsWithoutAnAnswerAreLogged()
    {
        QFETCH(QString, kind);
        QFETCH(int, attempts);
        // The kind becomes part of the path, with cut off giving /api/unanswered-cut-off, so the
        // row finds its own records in the log.
        const QString path = u"/api/unanswered-" + QString(kind).replace(u' ', u'-').remove(u',');
        QString base = m_server->baseUrl();
        if (kind == u"refused") {
            // The server is destroyed at the end of this block. Its address stays in base, but
            // nobody listens there any more, so the connection is refused.
            FakeHttpServer gone;
            QVERIFY(gone.start());
            base = gone.baseUrl();
        } else if (kind == u"timed out") {
            m_server->setReply(path, {.hang = true});
        } else {
            m_server->setReply(path, {.body = okEnvelope, .cutOff = true});
        }
        Client client(*m_server, m_session->users.get(), &testMachine, std::chrono::milliseconds(150));
        // Rows that expect one attempt report the network as down, since these failures would
        // otherwise be retried.
        client.network.up = attempts > 1;
        HttpUtils::PostArgs args;
        args.options = RequestOptions{.baseUrl = base};
        const auto response = QCoro::waitFor(postHint(*client.http, path, Json{{"password", "pw-SECRET"}}, args));
        QVERIFY(!response.statusCode);

        const QString log = TestSupport::readFile(LogWriteUtils::getIns().logFilePath());
        // A record without an answer shows null for both the status and the body. The first group
        // captures the error text and the second the number of the attempt.
        const QRegularExpression line(u"响应拦截 接口url: " + QRegularExpression::escape(base + path)
                                      + u",statusCode:null [^\n]* ,错误: ([^\n]+) ,第 (\\d) 次请求 ,响应json数据: \nnull\n"_qs);
        QStringList tries;
        for (auto it = line.globalMatch(log); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QVERIFY(!match.captured(1).trimmed().isEmpty());
            tries.append(match.captured(2));
        }
        // The list is cut to the expected length: 3 attempts want 1, 2, 3 and a single one wants
        // just 1. A lost, doubled or misnumbered record fails the comparison.
        QCOMPARE(tries, (QStringList{"1", "2", "3"}.mid(0, attempts)));
        QVERIFY(!log.contains(u"pw-SECRET"_qs));
    }

    // An answer past the cap is stopped while it arrives and never retried:
    // no one answer of ours is that big, and decoding it would stall the window.
    void tooLargeAnswerIsRefused()
    {
        // The filler alone is 1024 bytes over the cap, so the answer exceeds it whatever the
        // envelope around it adds.
        const QByteArray big = QByteArray("{\"success\":true,\"code\":2000,\"data\":\"")
                               + QByteArray(HttpAnswer::maxAnswerBytes + 1024, 'x') + QByteArray("\"}");
        m_server->setReply(QStringLiteral("/api/huge"), FakeHttpServer::Reply::json(big));
        Client client(*m_server, m_session->users.get());
        // With the network up, a missing second attempt is due to the kind of error and not to the
        // connectivity check.
        client.network.up = true;
        const auto response = QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/huge")));
        QVERIFY(!response.statusCode);
        QCOMPARE(response.error, NetworkErrorKind::TooLarge);
        // What had arrived before the stop is dropped, so a caller cannot take a partial body for
        // an answer.
        QVERIFY(response.bodyBytes.isEmpty());
        QCOMPARE(m_server->requestsTo(QStringLiteral("/api/huge")).size(), 1);
    }

    void longAnswerIsCutInTheLog()
    {
        // Two MiB stay under the cap on answers but go past what one log record keeps.
        const QByteArray big = QByteArray("{\"success\":true,\"code\":2000,\"data\":\"") + QByteArray(2 * 1024 * 1024, 'x')
                               + QByteArray("\"}");
        m_server->setReply(QStringLiteral("/api/big"), FakeHttpServer::Reply::json(big));
        Client client(*m_server, m_session->users.get());
        const auto response = QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/big")));
        QCOMPARE(response.bodyBytes.size(), big.size()); // the caller gets it whole

        const QString log = TestSupport::readFile(LogWriteUtils::getIns().logFilePath());
        const qsizetype start = log.indexOf(u"/api/big,statusCode:200"_qs);
        QVERIFY(start >= 0);
        // A record ends at the first empty line after its start, so the checks below see this
        // record alone.
        const QString record = log.mid(start, log.indexOf(u"\n\n"_qs, start) - start);
        // The 2048 leave room for the head of the record and for the closing note about the size.
        QVERIFY(record.size() < HttpUtils::loggedBodyMax + 2048);
        QVERIFY(record.contains(QString::fromLatin1(big.left(200))));
        // The closing note gives the full size of the answer, so a reader of the log can tell that
        // the text was cut.
        QVERIFY(record.endsWith(u"（响应共 " + QString::number(big.size()) + u" 字节，日志只记录开头）"));
    }

    // A huge answer is cut before it is masked: what its head names of a
    // person is masked all the same.
    void hugeAnswerHeadIsMasked()
    {
        // The personal fields stand at the head and the long filler behind them, so the logged
        // piece breaks off before the closing braces. Masking therefore has to work on text that
        // is no longer complete JSON.
        const QByteArray big
            = QByteArray("{\"success\":true,\"data\":{\"nickname\":\"Anna\",\"email\":\"anna@example.com\",")
              + QByteArray("\"note\":\"mail boris@example.org\",\"pad\":\"") + QByteArray(64 * 1024, 'x') + "\"}}";
        m_server->setReply(QStringLiteral("/api/huge-head"), FakeHttpServer::Reply::json(big));
        Client client(*m_server, m_session->users.get());
        QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/huge-head")));
        const QString log = TestSupport::readFile(LogWriteUtils::getIns().logFilePath());
        QVERIFY(log.contains(u"/api/huge-head,statusCode:200"_qs));
        // The addresses are searched by the part up to the @ sign, which also catches one that was
        // masked only in its domain.
        for (const QString &personal : {u"Anna"_qs, u"anna@"_qs, u"boris@"_qs})
            QVERIFY2(!log.contains(personal), qPrintable(personal));
        // The key is still there with its value replaced, which shows that the head was masked and
        // not left out.
        QVERIFY(log.contains(u"\"nickname\":\"******\""_qs));
    }

    void bodiesReachTheDecoderByContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasEnvelope");
        QTest::addColumn<int>("code");
        QTest::addRow("JSON envelope") << QByteArray("application/json") << okEnvelope << true << 2000;
        // A code of -1 marks the empty envelope and makes the test compare its message as well. In
        // rows without an envelope the 0 is a filler.
        QTest::addRow("JSON null: empty envelope") << QByteArray("application/json") << QByteArray("null") << true << -1;
        QTest::addRow("empty body: no envelope") << QByteArray("application/json") << QByteArray() << false << 0;
        QTest::addRow("text body is not an envelope") << QByteArray("text/plain") << okEnvelope << false << 0;
        QTest::addRow("broken JSON") << QByteArray("application/json") << QByteArray("{\"code\":") << false << 0;
        // The envelope is one level: what it holds may nest one less than the bound.
        const auto nestedIn = [](int depth) -> QByteArray {
            // Builds the given number of lists inside one another. The object around them adds one
            // level, so maxDepth - 1 lists reach the bound exactly and maxDepth lists go one past
            // it.
            return "{\"code\":2000,\"data\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + '}';
        };
        QTest::addRow("nested to the bound") << QByteArray("application/json") << nestedIn(JsonBounds::maxDepth - 1)
                                             << true << 2000;
        QTest::addRow("nested past the bound: unreadable")
            << QByteArray("application/json") << nestedIn(JsonBounds::maxDepth) << false << 0;
        // Far beyond the bound the result must be the same as just past it, an unreadable body and
        // not a crash.
        QTest::addRow("nested a hundred thousand deep: unreadable")
            << QByteArray("application/json") << nestedIn(100000) << false << 0;
    }

    void bodiesReachTheDecoderByContentType()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, hasEnvelope);
        QFETCH(int, code);
        m_server->setReply(QStringLiteral("/api/x"), {.body = body, .contentType = contentType});
        Client client(*m_server, m_session->users.get());
        const auto response = QCoro::waitFor(postHint(*client.http, QStringLiteral("/api/x")));
        // ok() speaks of the HTTP exchange, which succeeds in each row, even where the body gives
        // no envelope.
        QVERIFY(response.ok());
        QCOMPARE(response.body.has_value(), hasEnvelope);
        if (hasEnvelope)
            QVERIFY(response.body->hasCode(code));
        if (code == -1)
            QCOMPARE(response.body->message, BaseModel::emptyMessage);
    }

    void clientGoneWhileARequestWaits()
    {
        m_server->setReply(QStringLiteral("/api/slow"), {.hang = true});
        // Held by pointer so that the test can destroy the client in the middle of the request.
        auto client = std::make_unique<Client>(*m_server, m_session->users.get());
        auto pending = postHint(*client->http, QStringLiteral("/api/slow"));
        // Waits until the request is at the server; destroying the client earlier would test one
        // that was never sent.
        QTRY_COMPARE(m_server->requests().size(), 1);
        client.reset();
        // The task outlives the client and must still come to an end. It returns a result without
        // a status instead of waiting for a server that never answers.
        const auto response = QCoro::waitFor(pending);
        QVERIFY(!response.statusCode);
        QCOMPARE(m_server->requests().size(), 1); // no retry from a client that is gone
        // The program's own cancel: nothing to show.
        QCOMPARE(response.error, NetworkErrorKind::Cancelled);
        // For a cancel the fallback text is dropped too, so a page that shows failureText() has
        // nothing to display.
        QCOMPARE(asApiResult(response).failureText(u"失败"_qs), QString());
    }
};

QY_REGISTER_TEST(TestHttpClient);
#include "tst_http_client.moc"
