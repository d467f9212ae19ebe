/*
 * Follows a marketing poster from the server's answer to the popup on screen, with a local fake
 * server in place of the real one. An answer's JSON becomes an ApiResult, then a poster record,
 * which the service keeps if it is valid and offers if it also has a picture; the popup takes its
 * shape from that picture. Clicks run the other way: a report goes to the server and the link is
 * handed to replaceable openers. The service lives in the registry and borrows the fake server's
 * HTTP client, so cleanup empties the registry before dropping the server.
 */
#include "base/sp_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "shell/marketing_poster_api.h"
#include "shell/marketing_poster_dialog_utils.h"
#include "shell/marketing_poster_service.h"
#include "test_support.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <QCoroTask>

#include <memory>

namespace {

// Used both to set the fake answers and to look up what was requested, so both paths must match
// what the API calls.
const QString latestPath = QStringLiteral("/api/marketing/posterLatest");
const QString clickPath = QStringLiteral("/api/marketing/posterClick");

// By default a poster that may be shown: active, with open dates and a picture. The arguments
// spoil one property at a time. The id is the number 7, while the record holds it as the text "7".
QByteArray posterJson(const QString &end = {}, const QString &imageUrl = u"/poster.png"_qs)
{
    return QByteArray::fromStdString(Json{{"posterId", 7},
                                          {"title", "邀请好友"},
                                          {"imageUrl", toStdString(imageUrl)},
                                          {"linkUrl", "/invite"},
                                          {"status", "active"},
                                          {"startDate", ""},
                                          {"endDate", toStdString(end)}}
                                         .dump());
}

// The data is spliced in as raw JSON, not quoted, so it must be a valid JSON value by itself;
// empty bytes would make the whole body unreadable.
QByteArray envelope(const QByteArray &data)
{
    return R"({"success": true, "message": "获取成功", "code": 2000, "data": )" + data + "}";
}

// Produces a real PNG in memory. Only its proportions matter to the popup, so one flat colour will
// do.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size has undefined pixels until it is filled.
    image.fill(QColor(0x6C, 0x5C, 0xE7));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into `bytes` and must be open for writing before the image is
    // saved to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Where the clicks led, instead of the web page and the routes.
struct OpenedLinks
{
    // Grows in step with `titles`: the entries at the same position belong to one opened page.
    QStringList web;
    QStringList titles;
    QStringList routes;
    // The openers in place before this object; the destructor puts them back.
    MarketingPosterService::Links previous;

    // The installed openers hold a pointer to this object, so it has to stay where it was made and
    // outlive every click. Use it as a plain local and do not copy it: a copy would restore the
    // old openers early.
    OpenedLinks()
    {
        previous = MarketingPosterService::setLinks({
            .openWebPage =
                [this](const QString &address, const QString &title) {
                    web.append(address);
                    titles.append(title);
                },
            .openRoute = [this](const QString &route) { routes.append(route); },
        });
    }
    // Runs also when a failed check returns early, so the next case does not call into a dead
    // object.
    ~OpenedLinks() { MarketingPosterService::setLinks(previous); }
};

} // namespace

// The two endpoints' answers as the service receives them.
class TestMarketingPosterApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;

private Q_SLOTS:
    // A new server for each data row: no answer or recorded request carries over, which the
    // request counts depend on.
    void init() { m_fake = std::make_unique<FakeAppServer>(); }
    void cleanup() { m_fake.reset(); }

    // Success needs HTTP status 200 and a readable poster, either in an envelope with the numeric
    // code 2000 or bare. Failures differ in message and code: a business error keeps the server's
    // code, an unreadable body gives -1, and a bad status becomes the code itself.
    void latestPoster_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message"); // ending in ": ": the start of the message
        QTest::addColumn<QVariant>("code"); // invalid: none
        QTest::addColumn<QString>("posterId");
        const QByteArray poster = posterJson();
        const QString failed = u"获取营销海报失败: "_qs;
        QTest::addRow("envelope") << 200 << envelope(poster) << true << u"获取成功"_qs << QVariant(2000) << u"7"_qs;
        QTest::addRow("envelope without message")
            << 200 << R"({"code": 2000, "data": )" + poster + "}" << true << u"获取成功"_qs << QVariant(2000) << u"7"_qs;
        // The code reports success but there is nothing to show: a failure that still carries
        // 2000.
        QTest::addRow("2000 with null data") << 200 << QByteArray(R"({"code": 2000, "message": "成功", "data": null})")
                                             << false << u"暂无营销海报"_qs << QVariant(2000) << QString();
        QTest::addRow("business error") << 200 << QByteArray(R"({"code": 500, "message": "服务异常", "data": null})")
                                        << false << u"服务异常"_qs << QVariant(500) << QString();
        QTest::addRow("business error without message") << 200 << QByteArray(R"({"code": 4001, "data": {}})") << false
                                                        << u"获取失败"_qs << QVariant(4001) << QString();
        // A null code is reported as no code at all, unlike the text code in the next row, which
        // makes the answer unreadable and gives -1.
        QTest::addRow("null code") << 200 << QByteArray(R"({"code": null, "data": {}})") << false << u"获取失败"_qs
                                   << QVariant() << QString();
        QTest::addRow("code as text") << 200 << R"({"code": "2000", "data": )" + poster + "}" << false << failed
                                      << QVariant(-1) << QString();
        QTest::addRow("message not a text") << 200 << R"({"code": 2000, "message": 5, "data": )" + poster + "}"
                                            << false << failed << QVariant(-1) << QString();
        QTest::addRow("data not an object") << 200 << QByteArray(R"({"code": 2000, "data": [1]})") << false << failed
                                            << QVariant(-1) << QString();
        // A priority must be a whole number. The same fault is worded differently in the bare row
        // further down, since that poster is parsed on another path.
        QTest::addRow("priority 1.5 in the envelope")
            << 200 << QByteArray(R"({"code": 2000, "data": {"posterId": 1, "priority": 1.5}})") << false << failed
            << QVariant(-1) << QString();
        // Without an envelope the body itself is taken as the poster, and the result gets the
        // message and code that a full answer would have had.
        QTest::addRow("bare poster") << 200 << poster << true << u"获取成功"_qs << QVariant(2000) << u"7"_qs;
        // An envelope is recognised only when it has data. This error is therefore read as a
        // poster with empty members and succeeds here; the service later drops it, as its status
        // is not "active".
        QTest::addRow("code without data is read bare")
            << 200 << QByteArray(R"({"code": 500, "message": "服务异常"})") << true << u"获取成功"_qs << QVariant(2000)
            << QString();
        QTest::addRow("bare priority 1.5") << 200 << QByteArray(R"({"posterId": 1, "priority": 1.5})") << false
                                           << u"数据解析失败"_qs << QVariant(-1) << QString();
        QTest::addRow("a list") << 200 << QByteArray("[1]") << false << failed << QVariant(-1) << QString();
        // An empty body with 200 is a network failure, whereas 204 in the next row says plainly
        // that there is no poster.
        QTest::addRow("empty answer") << 200 << QByteArray() << false << u"网络请求失败"_qs << QVariant(200) << QString();
        QTest::addRow("204") << 204 << QByteArray() << false << u"暂无营销海报"_qs << QVariant(204) << QString();
        QTest::addRow("500") << 500 << envelope(poster) << false << u"网络请求失败"_qs << QVariant(500) << QString();
        // Even a complete envelope is refused under 201: being in the 2xx range is not enough.
        QTest::addRow("201") << 201 << envelope(poster) << false << u"网络请求失败"_qs << QVariant(201) << QString();
    }
    void latestPoster()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QVariant, code);
        QFETCH(QString, posterId);
        m_fake->server.setReply(latestPath, FakeHttpServer::Reply::json(body, status));
        const MarketingPosterApi api(m_fake->http.get());
        // Runs the event loop until the coroutine has finished, so the request and its answer can
        // pass meanwhile.
        const ApiResult<MarketingPosterModel> result = QCoro::waitFor(api.getLatestPoster());
        QCOMPARE(result.isSuccess(), success);
        // These messages end in details that may vary, so only the start is compared, along with
        // the fact that something follows it.
        if (message.endsWith(u": "))
            QVERIFY2(result.message().startsWith(message) && result.message().size() > message.size(),
                     qPrintable(result.message()));
        else
            QCOMPARE(result.message(), message);
        // Presence is compared first, because the code may be read only when there is one; "null
        // code" is the row without.
        QCOMPARE(result.code().has_value(), code.isValid());
        if (code.isValid())
            QCOMPARE(result.code()->toDouble(), code.toDouble());
        // Callers can rely on this: data is there exactly when the result is a success.
        QCOMPARE(result.data() != nullptr, success);
        if (result.data())
            QCOMPARE(result.data()->posterId, posterId);
    }

    // The request is a POST with an empty body that still declares the form content type.
    void latestPosterSendsNoBody()
    {
        m_fake->server.setReply(latestPath, FakeHttpServer::Reply::json(envelope(posterJson())));
        const MarketingPosterApi api(m_fake->http.get());
        QCoro::waitFor(api.getLatestPoster());
        const QList<FakeHttpServer::Request> requests = m_fake->server.requestsTo(latestPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, u"POST"_qs);
        QVERIFY(requests.first().body.isEmpty());
        // Header names are compared without regard to case, and the value by its start only, as a
        // charset may follow.
        bool formType = false;
        for (const auto &[name, value] : requests.first().headers)
            formType |= name.toLower() == "content-type" && value.startsWith("application/x-www-form-urlencoded");
        QVERIFY(formType);
    }

    // Only the literal true or the code 2000 acknowledges a click. Nothing is converted: neither 1
    // nor "ok" counts as true, and status 500 outweighs a body of true.
    void clickAcknowledged_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("acknowledged");
        QTest::addRow("true") << 200 << QByteArray("true") << true;
        QTest::addRow("false") << 200 << QByteArray("false") << false;
        QTest::addRow("code 2000") << 200 << QByteArray(R"({"code": 2000})") << true;
        QTest::addRow("code 2001 without message") << 200 << QByteArray(R"({"code": 2001})") << false;
        QTest::addRow("a text") << 200 << QByteArray(R"("ok")") << false;
        QTest::addRow("a number") << 200 << QByteArray("1") << false;
        QTest::addRow("status 500") << 500 << QByteArray("true") << false;
    }
    void clickAcknowledged()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, acknowledged);
        m_fake->server.setReply(clickPath, FakeHttpServer::Reply::json(body, status));
        const MarketingPosterApi api(m_fake->http.get());
        const ApiResult<bool> result = QCoro::waitFor(api.reportPosterClick(u"7"_qs));
        QCOMPARE(result.isSuccess(), acknowledged);
        // Checked in the refused rows as well: the report is sent whatever the answer. The id
        // travels as text, not as a number.
        QVERIFY(m_fake->lastBody(clickPath) == Json({{"posterId", "7"}}));
    }
};

// The poster record: its text members, and when it may be shown.
class TestMarketingPosterModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textForms()
    {
        // Text members take numbers and null: 7 becomes "7", 12 becomes "12", and null becomes
        // empty. A null count becomes 0.
        const Json json = Json::parse(R"({"posterId": 7, "title": null, "imageUrl": "/a.png", "linkUrl": 12,)"
                                      R"( "priority": 3, "clickCount": null})");
        const Result<MarketingPosterModel> poster = MarketingPosterModel::fromJson(json);
        QVERIFY(poster.ok());
        QCOMPARE(poster->posterId, u"7"_qs);
        QCOMPARE(poster->title, QString());
        QCOMPARE(poster->linkUrl, u"12"_qs);
        QCOMPARE(poster->priority, 3);
        QCOMPARE(poster->clickCount, 0);
        QVERIFY(poster->hasLink());
        const Json back = poster->toJson();
        // The id is written back as text although it came as a number, so the JSON differs from
        // the input while the record read from it is equal.
        QVERIFY(back.at("posterId") == Json("7"));
        // All eleven members are written, also those that the six-member input lacked.
        QCOMPARE(back.size(), size_t(11));
        QCOMPARE(MarketingPosterModel::fromJson(back).value(), poster.value());
        // The leniency goes one way: a number may stand for a text, but "3" is refused where a
        // number belongs.
        QVERIFY(!MarketingPosterModel::fromJson(Json::parse(R"({"clickCount": "3"})")).ok());
    }

    // The status must be exactly "active", capitals included. Both dates are optional and
    // inclusive, so a poster that starts and ends at this very second is valid.
    void validity_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("valid");
        // Now is 2025-03-05 12:00:00 local time.
        QTest::addRow("active, open dates") << u"active"_qs << QString() << QString() << true;
        QTest::addRow("Active") << u"Active"_qs << QString() << QString() << false;
        QTest::addRow("no status") << QString() << QString() << QString() << false;
        QTest::addRow("inside") << u"active"_qs << u"2025-03-01"_qs << u"2025-03-31T23:59:59"_qs << true;
        QTest::addRow("equal bounds") << u"active"_qs << u"2025-03-05T12:00:00"_qs << u"2025-03-05 12:00:00"_qs << true;
        QTest::addRow("ended a second ago") << u"active"_qs << QString() << u"2025-03-05T11:59:59"_qs << false;
        QTest::addRow("starts in a second") << u"active"_qs << u"2025-03-05T12:00:01"_qs << QString() << false;
        // A start that cannot be read sets no limit, the same as an empty one; the end still
        // counts.
        QTest::addRow("unreadable start is open") << u"active"_qs << u"不限"_qs << u"2025-03-06"_qs << true;
        // Proves that the compact form is understood: read as 11:59 it ended a minute ago, whereas
        // an unreadable end would be open and the poster valid.
        QTest::addRow("basic form end passed") << u"active"_qs << QString() << u"20250305T1159"_qs << false;
    }
    void validity()
    {
        QFETCH(QString, status);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, valid);
        MarketingPosterModel poster;
        poster.status = status;
        poster.startDate = start;
        poster.endDate = end;
        // isValidAt takes microseconds, hence the factor of 1000. The moment is built in local
        // time, as the zoneless dates in the rows are read, so the results hold in any time zone.
        const qint64 now = QDateTime(QDate(2025, 3, 5), QTime(12, 0)).toMSecsSinceEpoch() * 1000;
        QCOMPARE(poster.isValidAt(now), valid);
    }

    // The two answers are independent: an https link also passes as a route, so whoever opens it
    // must ask isWebLink first. The developer page is refused with a query, a slash or a sub-path,
    // but by whole path segment, which lets "/devices" through.
    void routes_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("route");
        QTest::addRow("https") << u"https://example.com/a"_qs << true << true;
        QTest::addRow("http") << u"http://example.com"_qs << true << true;
        // The scheme is matched with case, so this address would be handed to the routes and not
        // to the web page.
        QTest::addRow("upper-case scheme is a route") << u"HTTPS://example.com"_qs << false << true;
        QTest::addRow("a route") << u"/invite"_qs << false << true;
        QTest::addRow("developer page") << u"/dev"_qs << false << false;
        QTest::addRow("developer page with query") << u"/dev?tab=1"_qs << false << false;
        QTest::addRow("developer page, trailing slash") << u"/dev/"_qs << false << false;
        QTest::addRow("below the developer page") << u"/dev/speech"_qs << false << false;
        QTest::addRow("a route that starts alike") << u"/devices"_qs << false << true;
    }
    void routes()
    {
        QFETCH(QString, link);
        QFETCH(bool, web);
        QFETCH(bool, route);
        QCOMPARE(MarketingPosterService::isWebLink(link), web);
        QCOMPARE(MarketingPosterService::isAllowedRoute(link), route);
    }
};

// The service: the kept poster, the switch, one fetch at a time, and clicks.
class TestMarketingPosterService : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Must outlive the service, which borrows its HTTP client.
    std::unique_ptr<FakeAppServer> m_fake;
    // A second way to the store registered in init, used to read what was saved; valid only until
    // cleanup empties the registry.
    SpService *m_store = nullptr;

    // Creates the service on the first call of a case and returns the same one afterwards, so kept
    // posters last within a case. Call it only after init has set up the store and the server.
    MarketingPosterService *service()
    {
        return Registry::instance().putOrFind<MarketingPosterService>(
            [this] { return new MarketingPosterService(m_fake->http.get()); });
    }

private Q_SLOTS:
    void init()
    {
        // A new folder for each row gives an empty store, so the poster switch starts at its
        // default.
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = new SpService(m_dir->filePath(QStringLiteral("preferences.sqlite")));
        QVERIFY(m_store->init());
        // Registered before any service exists, because the service saves its switch here.
        Registry::instance().put<SpService>(m_store);
        m_fake = std::make_unique<FakeAppServer>();
    }
    void cleanup()
    {
        // First, while the server and the folder still exist: the registered service uses the
        // server's client, and the store has its file in the folder.
        TestSupport::resetRegistry();
        m_fake.reset();
        m_dir.reset();
    }

    void validPosterIsKeptAndOffered()
    {
        m_fake->server.setReply(latestPath, FakeHttpServer::Reply::json(envelope(posterJson())));
        MarketingPosterService *posters = service();
        const std::optional<MarketingPosterModel> poster = QCoro::waitFor(posters->fetchLatestPoster());
        QVERIFY(poster);
        // What the fetch returns and what the service keeps must be the same poster.
        QCOMPARE(posters->currentPoster(), poster);
        QVERIFY(posters->shouldShowPoster());
        QVERIFY(!posters->isLoading());
    }

    // Being readable is not enough: the first two answers succeed at the API, but the one poster
    // ended in 2020 and the other has no status. The last two carry no poster at all.
    void droppedAnswersClearThePoster_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("expired") << 200 << envelope(posterJson(u"2020-01-01T00:00:00Z"_qs));
        QTest::addRow("read bare with empty members") << 200 << QByteArray(R"({"code": 500, "message": "x"})");
        QTest::addRow("204") << 204 << QByteArray();
        QTest::addRow("500") << 500 << QByteArray();
    }
    void droppedAnswersClearThePoster()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fake->server.setReply(latestPath, FakeHttpServer::Reply::json(envelope(posterJson())));
        MarketingPosterService *posters = service();
        // Fills the service first. Without a kept poster, the checks for an empty one would pass
        // even if nothing were ever cleared.
        QVERIFY(QCoro::waitFor(posters->fetchLatestPoster()));
        m_fake->server.setReply(latestPath, FakeHttpServer::Reply::json(body, status));
        QVERIFY(!QCoro::waitFor(posters->fetchLatestPoster()));
        QVERIFY(!posters->currentPoster());
        QVERIFY(!posters->shouldShowPoster());
    }

    void oneFetchAtATime()
    {
        // The delay keeps the first request open long enough for the second call to meet it.
        m_fake->server.setReply(latestPath, {.status = 200, .body = envelope(posterJson()), .delayMs = 100});
        MarketingPosterService *posters = service();
        // The fetch starts at once, not when it is waited for: the next line already finds the
        // service loading. The task has to be kept to collect its result below.
        auto first = posters->fetchLatestPoster();
        QVERIFY(posters->isLoading());
        QVERIFY(!posters->shouldShowPoster());
        // The second returns what is kept (nothing yet) without a request.
        QVERIFY(!QCoro::waitFor(posters->fetchLatestPoster()));
        // A task cannot be copied, so it is moved into the wait and must not be used afterwards.
        QVERIFY(QCoro::waitFor(std::move(first)));
        QCOMPARE(m_fake->server.requestsTo(latestPath).size(), 1);
        QVERIFY(!posters->isLoading());
        QVERIFY(posters->shouldShowPoster());
    }

    void switchAndPicture()
    {
        m_fake->server.setReply(latestPath, FakeHttpServer::Reply::json(envelope(posterJson())));
        MarketingPosterService *posters = service();
        QVERIFY(posters->isPosterEnabled());
        QVERIFY(QCoro::waitFor(posters->fetchLatestPoster()));
        QVERIFY(posters->setPosterEnabled(false));
        // The fallback passed here is true, so false can only come from the stored value.
        QCOMPARE(m_store->getBool(MarketingPosterService::storedEnabled.key(), true), false);
        QVERIFY(!posters->shouldShowPoster());
        // The switch hides the poster without dropping it, which is why turning it on again needs
        // no second request.
        QVERIFY(posters->currentPoster());
        QVERIFY(posters->setPosterEnabled(true));
        QVERIFY(posters->shouldShowPoster());
        QCOMPARE(m_fake->server.requestsTo(latestPath).size(), 1);

        // A poster without a picture would stay invisible: it is not offered.
        m_fake->server.setReply(latestPath, FakeHttpServer::Reply::json(envelope(posterJson({}, {}))));
        // The poster is valid and returned, so the fetch succeeds; it is shouldShowPoster that
        // turns it down for its empty picture address.
        QVERIFY(QCoro::waitFor(posters->fetchLatestPoster()));
        QVERIFY(!posters->shouldShowPoster());
    }

    void clicks_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("web");
        QTest::addColumn<QStringList>("routes");
        QTest::addRow("true, a route") << QByteArray("true") << u"/invite"_qs << QStringList()
                                       << QStringList{u"/invite"_qs};
        // A report the server refuses does not stop the link from opening: the user's click counts
        // more than the statistics.
        QTest::addRow("refused report, a web address")
            << QByteArray(R"({"code": 2001})") << u"https://example.com/sale"_qs
            << QStringList{u"https://example.com/sale"_qs} << QStringList();
        QTest::addRow("no link") << QByteArray("true") << QString() << QStringList() << QStringList();
        QTest::addRow("the developer page") << QByteArray("true") << u"/dev"_qs << QStringList() << QStringList();
        // Only the developer page is blocked. An unknown name is passed on, and dealing with it is
        // left to the opener of routes.
        QTest::addRow("an unknown route") << QByteArray("true") << u"nowhere"_qs << QStringList()
                                          << QStringList{u"nowhere"_qs};
    }
    void clicks()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, link);
        QFETCH(QStringList, web);
        QFETCH(QStringList, routes);
        // Made before the click, so that no real page or route opens, and alive until the lists
        // have been compared.
        OpenedLinks opened;
        m_fake->server.setReply(clickPath, FakeHttpServer::Reply::json(answer));
        MarketingPosterModel poster;
        poster.posterId = QStringLiteral("7");
        poster.title = QStringLiteral("春季促销");
        poster.linkUrl = link;
        const TestSupport::LogMark mark;
        QCoro::waitFor(service()->handlePosterClick(poster));
        // Sent in every row, also for a poster without a link or with a refused one.
        QVERIFY(m_fake->lastBody(clickPath) == Json({{"posterId", "7"}}));
        QCOMPARE(opened.web, web);
        QCOMPARE(opened.routes, routes);
        if (!web.isEmpty())
            QCOMPARE(opened.titles, QStringList{poster.title});
        // A refused link opens nothing, so the log is the only trace that it was turned down on
        // purpose.
        if (link == u"/dev")
            QVERIFY(mark.text().contains(u"拒绝打开海报链接: /dev"_qs));
    }
};

// The popup: its box, the ways it closes, and what a click does.
class TestMarketingPosterPopup : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<FakeAppServer> m_fake;

    // The path selects the outcome: "/wide.png" is served by init, while "/missing.png" has no
    // picture set, so loading it fails. The address is absolute, pointing at the fake server.
    MarketingPosterModel posterAt(const QString &path) const
    {
        MarketingPosterModel poster;
        poster.posterId = QStringLiteral("7");
        poster.title = QStringLiteral("邀请好友");
        poster.status = QStringLiteral("active");
        poster.imageUrl = m_fake->server.baseUrl() + path;
        poster.linkUrl = QStringLiteral("/invite");
        return poster;
    }
    // Searched anew on each call, since there is no dialog until the popup has been built; the
    // cases wait on it for that reason.
    QQuickItem *dialog() const { return m_fixture->item(QStringLiteral("marketingPosterDialog")); }

private Q_SLOTS:
    // The box is the largest of the given ratio within a limit. On phones and desktops the limit
    // is 90% of the width by 60% of the height, on the tablet rows 400 by 500. For 500 by 800 that
    // is 450 by 480: a ratio of 2 gives 450 by 225, while 0.5 would need a height of 900, so the
    // height stays 480 and the width becomes 240. An unknown ratio takes the whole limit.
    void boxes_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("ratio"); // 0: not known yet
        QTest::addColumn<QSizeF>("box");
        QTest::addRow("tablet, 2:1") << QSizeF(1000, 800) << 2.0 << QSizeF(400, 200);
        QTest::addRow("tablet, 1:2") << QSizeF(1000, 800) << 0.5 << QSizeF(250, 500);
        QTest::addRow("tablet, unknown") << QSizeF(1000, 800) << 0.0 << QSizeF(400, 500);
        QTest::addRow("phone, 2:1") << QSizeF(500, 800) << 2.0 << QSizeF(450, 225);
        QTest::addRow("phone, 1:2") << QSizeF(500, 800) << 0.5 << QSizeF(240, 480);
        // The ratio for a failed picture acts as 16:9: 450 / 253.125 is 1.777…
        QTest::addRow("phone, failed image") << QSizeF(500, 800) << MarketingPosterPopupState::failedRatio
                                             << QSizeF(450, 253.125);
        QTest::addRow("desktop, 1:1") << QSizeF(1600, 1000) << 1.0 << QSizeF(600, 600);
        QTest::addRow("desktop, very wide") << QSizeF(1600, 1000) << 10.0 << QSizeF(1440, 144);
        // Both limits belong to the larger class: 600 is already a tablet and 1200 already a
        // desktop.
        QTest::addRow("at 600 wide, tablet") << QSizeF(600, 800) << 0.0 << QSizeF(400, 500);
        QTest::addRow("at 1200 wide, desktop") << QSizeF(1200, 800) << 0.0 << QSizeF(1080, 480);
    }
    void boxes()
    {
        QFETCH(QSizeF, window);
        QFETCH(qreal, ratio);
        QFETCH(QSizeF, box);
        // The table writes an unknown ratio as 0, which becomes an empty optional here instead of
        // a division by zero.
        const QSizeF got = MarketingPosterPopupState::boxFor(window, ratio > 0 ? std::optional(ratio) : std::nullopt);
        QCOMPARE(got, box);
    }

    void init()
    {
        m_fixture = std::make_unique<NavigationFixture>();
        m_fake = std::make_unique<FakeAppServer>();
        // 1200 by 600 gives the ratio 2, which the expected box of 450 by 225 rests on.
        m_fake->server.setReply(u"/wide.png"_qs, {.body = pngOf(QSize(1200, 600)), .contentType = "image/png"});
        m_fake->server.setReply(clickPath, FakeHttpServer::Reply::json("true"));
        // Registered by hand, so that a click in the popup reports to the fake server through this
        // service.
        Registry::instance().put<MarketingPosterService>(new MarketingPosterService(m_fake->http.get()));
        // A phone-sized window; the expected boxes below are those of the 500 by 800 rows above.
        m_fixture->window()->resize(500, 800);
        QVERIFY(m_fixture->startAt(QStringLiteral("/404")));
    }
    void cleanup()
    {
        // Popups are closed first, while their window and service still exist. The server goes
        // last, as the registered service borrows its client.
        Navigation::instance().reset();
        m_fixture.reset();
        TestSupport::resetRegistry();
        m_fake.reset();
    }

    void imageShapesTheBox_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<bool>("broken");
        QTest::addRow("2:1 picture") << u"/wide.png"_qs << QSizeF(450, 225) << false;
        QTest::addRow("failed picture") << u"/missing.png"_qs << QSizeF(450, 253.125) << true;
    }
    void imageShapesTheBox()
    {
        QFETCH(QString, path);
        QFETCH(QSizeF, box);
        QFETCH(bool, broken);
        // The task stays unfinished while the dialog is open, and this case leaves it open until
        // cleanup.
        auto shown = MarketingPosterDialogUtils::showPosterDialog(posterAt(path));
        QTRY_VERIFY(dialog());
        // Full opacity marks the end of the opening, after which the size and the picture's state
        // can be compared without waiting.
        QTRY_COMPARE(dialog()->opacity(), 1.0);
        QCOMPARE(QSizeF(dialog()->width(), dialog()->height()), box);
        QCOMPARE(m_fixture->item(QStringLiteral("marketingPosterBroken"))->isVisible(), broken);
        QCOMPARE(m_fixture->item(QStringLiteral("marketingPosterImage"))->isVisible(), !broken);

        // Another dialog is open: a second poster shows nothing.
        auto second = MarketingPosterDialogUtils::showPosterDialog(posterAt(path));
        // Finished at once and without a popup of its own: the caller is not left waiting for the
        // first dialog to close.
        QVERIFY(second.isReady());
        QCOMPARE(Navigation::instance().popupCount(), 1);
    }

    void barrierTapReportsNothing()
    {
        OpenedLinks opened;
        auto shown = MarketingPosterDialogUtils::showPosterDialog(posterAt(u"/wide.png"_qs));
        QTRY_VERIFY(dialog());
        QTRY_COMPARE(dialog()->opacity(), 1.0);
        // The window's top left corner, which belongs to the barrier and not to the box.
        m_fixture->clickAt(QPointF(5, 5));
        QTRY_VERIFY(shown.isReady());
        QCOMPARE(Navigation::instance().popupCount(), 0);
        // Gives a report sent by mistake the time to reach the server, as its absence cannot be
        // waited for.
        QTest::qWait(150);
        QVERIFY(m_fake->server.requestsTo(clickPath).isEmpty());
        QVERIFY(opened.routes.isEmpty());
    }

    // The button lies in the dialog with the clickable picture, so a press on it must not count as
    // a click on the poster too.
    void closeButtonReportsNothing()
    {
        OpenedLinks opened;
        auto shown = MarketingPosterDialogUtils::showPosterDialog(posterAt(u"/wide.png"_qs));
        QTRY_VERIFY(dialog());
        QTRY_COMPARE(dialog()->opacity(), 1.0);
        m_fixture->click(m_fixture->item(QStringLiteral("marketingPosterClose")));
        QTRY_VERIFY(shown.isReady());
        QVERIFY(m_fake->server.requestsTo(clickPath).isEmpty());
        QVERIFY(opened.routes.isEmpty());
    }

    void clickReportsAndOpensTheLink_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addRow("mouse") << false;
        QTest::addRow("Enter") << true;
    }
    void clickReportsAndOpensTheLink()
    {
        QFETCH(bool, byKeyboard);
        OpenedLinks opened;
        auto shown = MarketingPosterDialogUtils::showPosterDialog(posterAt(u"/wide.png"_qs));
        QTRY_VERIFY(dialog());
        QTRY_COMPARE(dialog()->opacity(), 1.0);
        QQuickItem *area = m_fixture->item(QStringLiteral("marketingPosterClickArea"));
        if (byKeyboard) {
            // Focus is given as the Tab key would give it; Return then has to do the same as a
            // mouse click.
            area->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(m_fixture->window(), Qt::Key_Return);
        } else {
            m_fixture->click(area);
        }
        // Once the task is ready the popup has closed, the link has been opened and the report has
        // arrived, so the checks below need no waiting.
        QTRY_VERIFY(shown.isReady());
        QCOMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(opened.routes, QStringList{u"/invite"_qs});
        QVERIFY(m_fake->lastBody(clickPath) == Json({{"posterId", "7"}}));
    }
};

// Each class is registered by itself and sets up its own server, so none depends on another having
// run before it.
QY_REGISTER_TEST(TestMarketingPosterApi);
QY_REGISTER_TEST(TestMarketingPosterModel);
QY_REGISTER_TEST(TestMarketingPosterService);
QY_REGISTER_TEST(TestMarketingPosterPopup);
#include "tst_marketing_poster.moc"
