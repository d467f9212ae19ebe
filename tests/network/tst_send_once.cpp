/*
 * Makes sure that requests which create or send something reach the server no more than once when
 * their outcome is unknown. A table pairs each request with the path it posts to, and the tests
 * run its entries against a fake server that fails in a chosen way, then count what arrived and
 * which retry waits were recorded. A refused connection is the opposite case, where trying again
 * is expected.
 */
#include "base/apis/feedback_api.h"
#include "base/apis/login_api.h"
#include "domain/wordbook/custom_wordbook_service.h"
#include "modules/book_resources/book_resource_report.h"
#include "network_fixture.h"
#include "toast_log.h"

#include <QTest>

#include <functional>
#include <map>

using namespace NetworkFixture;

namespace SendOnceTest {

using Sender = std::function<QCoro::Task<>(HttpUtils *)>;

// The path serves twice: to set the failing reply on the server and to count the arrivals
// afterwards. It must match what the sender really posts to.
struct Sent
{
    QString path;
    Sender send;
};

// The requests that create or send something, as their callers send them.
const std::map<QString, Sent> &requestsThatCreate()
{
    // Built once and returned by reference, so the data function and the tests look up the same
    // entries by the same names, and the references they hold stay valid.
    static const std::map<QString, Sent> requests{
        {u"create a custom book"_qs,
         {u"/api/wordbooks/create"_qs,
          [](HttpUtils *http) -> QCoro::Task<> {
              // The temporary service lives until the whole co_await expression is finished, so it
              // is still there when the answer arrives. The senders in this table capture nothing,
              // and the client they are passed must outlive the call.
              co_await CustomWordbookService(http).createCustomWordbook(
                  {u"我的词书"_qs, std::nullopt, u"初级"_qs, u"用户分享"_qs, 1});
          }}},
        {u"edit a custom book"_qs,
         {u"/api/wordbooks/update"_qs,
          [](HttpUtils *http) -> QCoro::Task<> {
              co_await CustomWordbookService(http).updateWordbook(
                  {u"cb-1"_qs, u"改名"_qs, std::nullopt, u"初级"_qs, u"其它"_qs, 0});
          }}},
        {u"feedback"_qs,
         {u"/api/feedback"_qs,
          [](HttpUtils *http) -> QCoro::Task<> {
              FeedbackCreateRequest request;
              request.content = u"页面打不开"_qs;
              co_await FeedbackApi(http).createFeedback(request);
          }}},
        {u"book report"_qs,
         {u"/api/feedback"_qs,
          [](HttpUtils *http) -> QCoro::Task<> {
              // Goes to the same path as the feedback entry but through its own class, so its
              // caller is tested separately. The reason is chosen before submitting.
              BookResourceReport report(http);
              report.chooseReason(u"链接失效"_qs);
              co_await report.submit();
          }}},
        {u"register"_qs,
         {u"/api/auth/register"_qs,
          [](HttpUtils *http) -> QCoro::Task<> {
              co_await LoginApi(http).registerUser({std::nullopt, u"123456"_qs, u"a@queyan.example"_qs, {},
                                                    u"学习者"_qs, u"secret-1"_qs});
          }}},
        {u"verification mail"_qs,
         {u"/api/auth/sendCode"_qs,
          [](HttpUtils *http) -> QCoro::Task<> { co_await LoginApi(http).sendCode(u"a@queyan.example"_qs); }}},
    };
    return requests;
}

} // namespace SendOnceTest

using namespace SendOnceTest;

// A request that creates or sends something is not sent again once the
// server may have it: a server that stored the first try would hold three.
class TestSendOnce : public QObject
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
        // Named after the running test function, which keeps the data of different tests apart.
        m_session = std::make_unique<Session>(QString::fromLatin1(QTest::currentTestFunction()));
    }
    void cleanup()
    {
        // Taken down in the reverse order of init().
        m_session.reset();
        m_server.reset();
    }

    void postedOnce_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        // In all three cases the server had the request in hand, so the client can't know whether
        // it was stored. Combined with the six requests this gives 18 rows.
        const QList<std::pair<QString, FakeHttpServer::Reply>> failures{
            {u"500"_qs, FakeHttpServer::Reply::json(R"({"code":500})", 500)},
            {u"dropped after the request was read"_qs, FakeHttpServer::Reply{.drop = true}},
            {u"cut off mid-answer"_qs, FakeHttpServer::Reply{.body = R"({"code":2000,"data":null})", .cutOff = true}},
        };
        for (const auto &[name, sent] : requestsThatCreate()) {
            for (const auto &[failure, reply] : failures)
                QTest::addRow("%s, %s", qPrintable(name), qPrintable(failure)) << name << reply;
        }
    }
    void postedOnce()
    {
        QFETCH(QString, request);
        QFETCH(FakeHttpServer::Reply, reply);
        const Sent &sent = requestsThatCreate().at(request);
        m_server->setReply(sent.path, reply);
        Client client(*m_server, m_session->users.get());
        // Must exist before the request is sent, so that it can record what the caller shows.
        TestSupport::ToastLog toasts;
        QCoro::waitFor(sent.send(client.http.get()));
        QCOMPARE(m_server->requestsTo(sent.path).size(), 1);
        // No recorded wait means that no retry was even planned. The count above alone could miss
        // one that was still to come.
        QVERIFY(client.waits.delaysMs.isEmpty());
        QVERIFY(toasts.byKind().size() <= 1); // a caller that speaks says it once
    }

    // One that surely never left is tried again as every request is.
    void aRefusedConnectionIsTriedAgain()
    {
        // A server that was started and then destroyed leaves an address where nothing listens any
        // more. Connecting there is refused, so no request can have been delivered.
        QString closed;
        {
            FakeHttpServer gone;
            QVERIFY(gone.start());
            closed = gone.baseUrl();
        }
        Client client(*m_server, m_session->users.get());
        client.http->setBaseUrl(closed);
        const Sent &sent = requestsThatCreate().at(u"create a custom book"_qs);
        QCoro::waitFor(sent.send(client.http.get()));
        // Two waits, the second twice as long as the first, and the network is checked two times
        // along the way. The same request that must not be repeated above is tried again here.
        QCOMPARE(client.waits.delaysMs, (QList<qint64>{2000, 4000}));
        QCOMPARE(client.network.checks, 2);
    }

    // A time-out may have reached the server too.
    void aTimedOutOneIsNotSentAgain()
    {
        m_server->setReply(u"/api/wordbooks/create"_qs, FakeHttpServer::Reply{.hang = true});
        // The server never answers this path. The short limit of 150 ms ends the request quickly.
        Client client(*m_server, m_session->users.get(), &testMachine, std::chrono::milliseconds(150));
        QCoro::waitFor(requestsThatCreate().at(u"create a custom book"_qs).send(client.http.get()));
        QCOMPARE(m_server->requestsTo(u"/api/wordbooks/create"_qs).size(), 1);
        QVERIFY(client.waits.delaysMs.isEmpty());
    }
};

QY_REGISTER_TEST(TestSendOnce);

#include "tst_send_once.moc"
