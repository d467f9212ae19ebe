/*
 * Tests the feeds tab from its texts up to the finished page. Greeting, daily message and relative
 * times are compared under a fixed clock; server records go through the decoder and the two
 * conversions that shorten their content; the controller is then run against a fake server for
 * loading, retrying and tap counting. The learning tips are checked as a table and as a random
 * draw. Last, the real QML page is built over a registered store, tip service and controller,
 * which must be in place before the page is created.
 */
#include "base/http_utils.h"
#include "base/session/device_info_utils.h"
#include "base/sp_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "domain/announcements/announcement_data.h"
#include "domain/announcements/announcement_dto.h"
#include "framework/registry.h"
#include "modules/feeds/feeds_controller.h"
#include "modules/feeds/feeds_texts.h"
#include "modules/feeds/learning_tips_service.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTimer>

#include <memory>

namespace {

const QString pagePath = QStringLiteral("/api/announcements/page");

// Without a zone QDateTime means local time, which matches the server dates used here that carry
// no offset.
QDateTime localTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// A page with ids 1 to count, sent as numbers. The total is 9 whatever the count, so a result size
// taken from the total instead of the records would show.
QByteArray announcementPage(int count)
{
    Json records = Json::array();
    for (int i = 1; i <= count; ++i)
        records.push_back({{"modelId", i},
                           {"title", "公告" + std::to_string(i)},
                           {"content", "# 标题" + std::to_string(i) + "\n正文"},
                           {"createdAt", "2023-11-14T22:00:00"}});
    // The records share one createdAt, so the time shown depends only on the clock a test sets.
    return QByteArray::fromStdString(Json{{"records", records}, {"total", 9}, {"size", count}, {"current", 1}}.dump());
}

// Adds a count of the requests made to the announcements path, by which tests tell a repeated load
// from a skipped one.
struct FakeServer : FakeAppServer
{
    qsizetype pageRequests() const { return server.requestsTo(pagePath).size(); }
};

} // namespace

// The greeting card's texts follow the local clock.
class TestFeedsTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row sits on a border. The earlier hour is included and the later one not: morning is 5
    // to 12, day 12 to 18, evening 18 to 22, and night runs over midnight from 22 to 5.
    void greetingByHour_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        const QString night = QStringLiteral("Доброй ночи! ✨");
        const QString morning = QStringLiteral("Доброе утро! ☀️");
        const QString day = QStringLiteral("Добрый день! 🌤️");
        const QString evening = QStringLiteral("Добрый вечер! 🌙");
        QTest::addRow("04:59") << QTime(4, 59) << night;
        QTest::addRow("05:00") << QTime(5, 0) << morning;
        QTest::addRow("11:59") << QTime(11, 59) << morning;
        QTest::addRow("12:00") << QTime(12, 0) << day;
        QTest::addRow("17:59") << QTime(17, 59) << day;
        QTest::addRow("18:00") << QTime(18, 0) << evening;
        QTest::addRow("21:59") << QTime(21, 59) << evening;
        QTest::addRow("22:00") << QTime(22, 0) << night;
        QTest::addRow("00:00") << QTime(0, 0) << night;
    }
    void greetingByHour()
    {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        // Set before the controller is built, so the greeting follows this time no matter when the
        // controller reads the clock.
        FakeClock clock;
        clock.setDateTime(QDateTime(QDate(2024, 3, 1), time));
        FakeServer fake;
        FeedsController controller(fake.http.get());
        QCOMPARE(controller.greeting(), greeting);
    }

    // The rows fit month plus day, modulo 28: 31 December gives 43 and so 15, 1 January gives 2,
    // 26 February gives 28 and so 0, 20 July gives 27.
    void motivationalMessageByDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        QTest::addRow("31 December") << QDate(2024, 12, 31) << 15 << QStringLiteral("让我们一起征服俄语吧！🚀");
        QTest::addRow("1 January") << QDate(2025, 1, 1) << 2 << QStringLiteral("每天进步一点点，离目标更近一步！📚");
        QTest::addRow("wraps to the start") << QDate(2024, 2, 26) << 0 << QStringLiteral("今天学习了吗？继续加油！💪");
        QTest::addRow("last entry") << QDate(2024, 7, 20) << 27 << QStringLiteral("加油加油加油 ！🚀");
    }
    void motivationalMessageByDate()
    {
        QFETCH(QDate, date);
        QFETCH(int, index);
        QFETCH(QString, message);
        // The index is checked apart from the message, so a failure shows whether the calculation
        // or the text table is off.
        QCOMPARE(FeedsTexts::motivationalIndexFor(date), index);
        FakeClock clock;
        // The last minute of the day still belongs to this date in local time.
        clock.setDateTime(QDateTime(date, QTime(23, 59)));
        FakeServer fake;
        FeedsController controller(fake.http.get());
        QCOMPARE(controller.motivationalMessage(), message);
    }
};

// Server records and their conversion for the tab.
class TestAnnouncementRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversion_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("timeAgo");
        // Now is 2024-03-10 12:00 local time.
        QTest::addRow("markdown heading") << u"## 新版本上线\n正文第一段\n第二段"_qs << u"markdown"_qs
                                          << u"2024-03-10T11:30:00"_qs << u"新版本上线"_qs << u"30分钟前"_qs;
        // With no line feed the whole text is the first line. The # signs are dropped wherever
        // they stand and the ends trimmed, while the blank between the words stays.
        QTest::addRow("markdown without line feed") << u"#重要# 通知 "_qs << u"markdown"_qs
                                                    << u"2024-03-10T09:00:00"_qs << u"重要 通知"_qs << u"3小时前"_qs;
        // Content of type "text" is left alone: the second line and its # stay in the summary.
        QTest::addRow("plain text kept") << u"第一行\n# 第二行"_qs << u"text"_qs << u"2024-03-10T12:00:00"_qs
                                         << u"第一行\n# 第二行"_qs << u"0分钟前"_qs;
        // Units are cut down, not rounded: 25 hours make one day, and 59 minutes do not yet make
        // an hour.
        QTest::addRow("25 hours") << u"x"_qs << u"markdown"_qs << u"2024-03-09T11:00:00"_qs << u"x"_qs << u"1天前"_qs;
        QTest::addRow("59 minutes") << u"x"_qs << u"markdown"_qs << u"2024-03-10T11:01:00"_qs << u"x"_qs
                                    << u"59分钟前"_qs;
        // Three days and half a second before now, so this still counts as 3 days, and the
        // fraction and the blank must not make the date unreadable.
        QTest::addRow("blank for T, with milliseconds") << u"x"_qs << u"markdown"_qs << u"2024-03-07 11:59:59.500"_qs
                                                        << u"x"_qs << u"3天前"_qs;
        // A date that cannot be read, is empty or lies in the future shows as 0 minutes, never as
        // a negative or missing time.
        QTest::addRow("unparseable") << u"x"_qs << u"markdown"_qs << u"昨天"_qs << u"x"_qs << u"0分钟前"_qs;
        QTest::addRow("empty") << u"x"_qs << u"markdown"_qs << QString() << u"x"_qs << u"0分钟前"_qs;
        QTest::addRow("in the future") << u"x"_qs << u"markdown"_qs << u"2024-03-10T15:00:00"_qs << u"x"_qs
                                       << u"0分钟前"_qs;
    }
    void conversion()
    {
        QFETCH(QString, content);
        QFETCH(QString, contentType);
        QFETCH(QString, createdAt);
        QFETCH(QString, summary);
        QFETCH(QString, timeAgo);
        AnnouncementDto dto;
        dto.modelId = QStringLiteral("7");
        dto.title = QStringLiteral("标题");
        dto.content = content;
        dto.contentType = contentType;
        dto.createdAt = createdAt;
        // Now is passed in as an argument, so this conversion needs no fake clock.
        const AnnouncementData data = AnnouncementData::fromDto(dto, localTime(2024, 3, 10, 12, 0));
        QCOMPARE(data.id, u"7"_qs);
        QCOMPARE(data.title, u"标题"_qs);
        QCOMPARE(data.summary, summary);
        QCOMPARE(data.timeAgo, timeAgo);
    }

    // Absent or null members fall back to defaults, but a member of the wrong kind fails the whole
    // page, not just its record.
    void pageDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("firstContentType");
        // Neither the missing list nor the null total is an error: the result is an empty page
        // with total 0.
        QTest::addRow("no records") << QByteArray(R"({"total": null})") << true << QStringList() << qint64(0) << QString();
        // The number 42 becomes the text "42". A record without an id is kept with an empty one,
        // so the decoder does not filter.
        QTest::addRow("numeric and missing ids")
            << QByteArray(R"({"records": [{"modelId": 42, "contentType": "html"}, {"title": "t"}], "total": 2})") << true
            << QStringList{u"42"_qs, u""_qs} << qint64(2) << u"html"_qs;
        QTest::addRow("content type defaults to markdown")
            << QByteArray(R"({"records": [{"modelId": "a", "contentType": null}]})") << true << QStringList{u"a"_qs}
            << qint64(0) << u"markdown"_qs;
        QTest::addRow("title not a text") << QByteArray(R"({"records": [{"title": 5}]})") << false << QStringList()
                                          << qint64(0) << QString();
        QTest::addRow("records not a list") << QByteArray(R"({"records": {}})") << false << QStringList() << qint64(0)
                                            << QString();
        QTest::addRow("record not an object") << QByteArray(R"({"records": ["x"]})") << false << QStringList()
                                              << qint64(0) << QString();
        QTest::addRow("not an object") << QByteArray(R"([1, 2])") << false << QStringList() << qint64(0) << QString();
        // This member is checked although no conversion test looks at it; a number here is enough
        // to refuse the page.
        QTest::addRow("createdBy not a text") << QByteArray(R"({"records": [{"modelId": 1, "createdBy": 3}]})") << false
                                              << QStringList() << qint64(0) << QString();
        QTest::addRow("priority not an integer") << QByteArray(R"({"records": [{"modelId": 1, "priority": 1.5}]})")
                                                 << false << QStringList() << qint64(0) << QString();
        QTest::addRow("size not an integer") << QByteArray(R"({"records": [], "size": "10"})") << false << QStringList()
                                             << qint64(0) << QString();
        // Sets the optional members to values of the right kind, so none of them may be refused
        // when present.
        QTest::addRow("every member") << QByteArray(R"({"records": [{"modelId": "m", "title": "t", "content": "c",)"
                                                    R"( "contentType": "html", "status": "draft", "priority": 2,)"
                                                    R"( "viewCount": 9, "createdBy": "运营", "createdAt": "2024-01-01",)"
                                                    R"( "updatedAt": "2024-01-02"}], "total": 1, "size": 3, "current": 1})")
                                      << true << QStringList{u"m"_qs} << qint64(1) << u"html"_qs;
    }
    void pageDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(QStringList, ids);
        QFETCH(qint64, total);
        QFETCH(QString, firstContentType);
        const auto page = PageAnnouncementResponseDto::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(page.ok(), ok);
        // Rows that must fail end here. Their remaining columns are only fillers and are not
        // compared.
        if (!ok)
            return;
        QStringList decodedIds;
        for (const AnnouncementDto &record : page->records)
            decodedIds.append(record.modelId);
        QCOMPARE(decodedIds, ids);
        QCOMPARE(page->total, total);
        // An empty page has no first record, so its content type column goes unused.
        if (!page->records.isEmpty())
            QCOMPARE(page->records.first().contentType, firstContentType);
    }
};

// "images" and "links" as the server may send them, and the list's summary.
class TestAnnouncementFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapFields_data()
    {
        QTest::addColumn<QByteArray>("images");
        QTest::addColumn<QByteArray>("expected"); // empty: none
        QTest::addRow("object") << QByteArray(R"({"cover": "/a.png"})") << QByteArray(R"({"cover":"/a.png"})");
        // A JSON text holding `text`.
        const auto asText = [](const char *text) { return QByteArray::fromStdString(Json(text).dump()); };
        // Blanks around the packed object are tolerated, and the result is the parsed object: its
        // dump has no blanks left.
        QTest::addRow("object as text") << asText(" {\"cover\": \"/a.png\"} ") << QByteArray(R"({"cover":"/a.png"})");
        // A text that parses is still dropped unless it holds an object, just as a bare array is
        // further down.
        QTest::addRow("array as text") << asText("[\"/a.png\"]") << QByteArray();
        QTest::addRow("garbage text") << asText("{cover: ") << QByteArray();
        QTest::addRow("blank text") << asText("   ") << QByteArray();
        QTest::addRow("number") << QByteArray("5") << QByteArray();
        QTest::addRow("array") << QByteArray(R"(["/a.png"])") << QByteArray();
        QTest::addRow("null") << QByteArray("null") << QByteArray();
    }
    void mapFields()
    {
        QFETCH(QByteArray, images);
        QFETCH(QByteArray, expected);
        // The same value goes into both members, so images and links must follow one rule.
        const QByteArray json = R"({"modelId": 1, "images": )" + images + R"(, "links": )" + images + "}";
        const Result<AnnouncementDto> dto = AnnouncementDto::fromJson(Json::parse(json.toStdString()));
        // A map member of another kind never fails the announcement.
        QVERIFY(dto.ok());
        // An empty expected value means the member must be absent, which differs from present but
        // empty.
        QCOMPARE(dto->images.has_value(), !expected.isEmpty());
        QCOMPARE(dto->links.has_value(), !expected.isEmpty());
        if (dto->images)
            QCOMPARE(QByteArray::fromStdString(dto->images->dump()), expected);
    }

    void listSummary_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("summary");
        // Exactly 100 UTF-16 units, the last one a #, so the cut and the handling of # are tested
        // at the border itself.
        const QString hundred = QString(99, u'字') + u"#"_qs;
        QTest::addRow("100 units whole") << hundred << hundred;
        // The 101st unit triggers the cut: the first 100 stay and three dots follow, 103 units in
        // all.
        QTest::addRow("101 units cut") << hundred + u'尾' << hundred + u"...";
        // This summary keeps tags and # signs, unlike the markdown one in AnnouncementData, which
        // drops the # signs.
        QTest::addRow("markup kept") << u"<b>粗体</b>"_qs << u"<b>粗体</b>"_qs;
        QTest::addRow("empty") << QString() << QString();
    }
    void listSummary()
    {
        QFETCH(QString, content);
        QFETCH(QString, summary);
        AnnouncementDto dto;
        dto.modelId = QStringLiteral("9");
        dto.title = QStringLiteral("标题");
        dto.content = content;
        dto.createdAt = QStringLiteral("2024-03-10 12:00:00");
        const Announcement item = Announcement::fromDto(dto);
        QCOMPARE(item.summary, summary);
        // The dots come on top of the limit, so the longest summary is summaryUnits plus 3.
        QVERIFY(item.summary.size() <= Announcement::summaryUnits + 3);
        QCOMPARE(item.id, u"9"_qs);
        // The date is carried over as the server's text, blank included, and not turned into a
        // relative time here.
        QCOMPARE(item.createdAt, dto.createdAt);
    }
};

// Loading the latest announcements and counting logo taps.
class TestFeedsController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServer> m_fake;
    // Built on the HTTP client inside m_fake, so cleanup releases the controller first.
    std::unique_ptr<FeedsController> m_controller;

    static QStringList titles(const FeedsController &controller)
    {
        QStringList list;
        for (const AnnouncementData &item : controller.announcements())
            list.append(item.title);
        return list;
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeServer>();
        m_controller = std::make_unique<FeedsController>(m_fake->http.get());
    }
    void cleanup()
    {
        m_controller.reset();
        m_fake.reset();
    }

    void successLoadsThreeOnce()
    {
        FakeClock clock;
        // The records are dated 22:00 the evening before, 3 hours 30 minutes earlier, which is
        // shown as 3 hours.
        clock.setDateTime(localTime(2023, 11, 15, 1, 30));
        m_fake->server.setReply(pagePath, FakeHttpServer::Reply::json(announcementPage(3)));
        QCoro::waitFor(m_controller->loadAnnouncements());

        const auto requests = m_fake->server.requestsTo(pagePath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, u"POST"_qs);
        // Parsed without exceptions: a body that is not JSON gives a discarded value, which fails
        // the comparison below instead of ending the test with a throw.
        const Json sent = Json::parse(requests.first().body.toStdString(), nullptr, false);
        // The exact body is compared, so an extra member fails as well as a missing one.
        QVERIFY2(sent == (Json{{"current", 1}, {"size", 3}, {"status", "published"}}), sent.dump().c_str());
        QCOMPARE(titles(*m_controller), (QStringList{u"公告1"_qs, u"公告2"_qs, u"公告3"_qs}));
        const AnnouncementData first = m_controller->announcements().first();
        QCOMPARE(first.id, u"1"_qs);
        QCOMPARE(first.summary, u"标题1"_qs);
        QCOMPARE(first.timeAgo, u"3小时前"_qs);
        QVERIFY(m_controller->hasLoadedAnnouncements());
        QVERIFY(!m_controller->isLoadingAnnouncements());
        QCOMPARE(m_controller->announcementModel()->count(), 3);

        // A success is never repeated.
        QCoro::waitFor(m_controller->loadAnnouncements());
        // Still one request: once a load has succeeded, a further call returns without asking the
        // server.
        QCOMPARE(m_fake->pageRequests(), 1);
    }

    void failureLeavesEmptyAndRetries_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("cutOff");
        QTest::addRow("server error") << 500 << QByteArray(R"({"message": "boom"})") << false;
        QTest::addRow("empty answer") << 200 << QByteArray() << false;
        QTest::addRow("JSON null") << 200 << QByteArray("null") << false;
        QTest::addRow("unreadable page") << 200 << QByteArray(R"({"records": [{"title": 5}]})") << false;
        QTest::addRow("not JSON") << 200 << QByteArray("<html>oops</html>") << false;
        // The body is a good page under status 200; only the broken connection makes this a
        // failure.
        QTest::addRow("connection cut") << 200 << announcementPage(3) << true;
    }
    void failureLeavesEmptyAndRetries()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, cutOff);
        // The first request gets the bad answer and the second a good page. The good one has two
        // records, so its result cannot be mistaken for the cut-off page of three.
        m_fake->server.setReplies(pagePath, {{.status = status, .body = body, .cutOff = cutOff},
                                             FakeHttpServer::Reply::json(announcementPage(2))});
        QSignalSpy loading(m_controller->announcementModel(), &ListModelBase::loadingChanged);
        QCoro::waitFor(m_controller->loadAnnouncements());
        QVERIFY(m_controller->announcements().isEmpty());
        // A failure must leave this false, since a true value is what would block the retry below.
        QVERIFY(!m_controller->hasLoadedAnnouncements());
        QVERIFY(!m_controller->isLoadingAnnouncements());
        // The flag has to be cleared on the failing path too; left set, it would hold off later
        // loads as if one were still running.
        QCOMPARE(loading.size(), 2); // set, then cleared

        QCoro::waitFor(m_controller->loadAnnouncements());
        QCOMPARE(m_fake->pageRequests(), 2);
        QCOMPARE(titles(*m_controller), (QStringList{u"公告1"_qs, u"公告2"_qs}));
        QVERIFY(m_controller->hasLoadedAnnouncements());
    }

    void overlappingLoadsMakeOneRequest()
    {
        // The delay keeps the first load waiting for its answer while the second is started.
        m_fake->server.setReply(pagePath, {.status = 200, .body = announcementPage(3), .delayMs = 50});
        auto first = m_controller->loadAnnouncements();
        // A QCoro task runs at once up to its first suspension, so the flag is already set when
        // the call returns.
        QVERIFY(m_controller->isLoadingAnnouncements());
        auto second = m_controller->loadAnnouncements();
        // The second task must finish although it sends nothing of its own; the records are looked
        // at after both are done.
        QCoro::waitFor(second);
        QCoro::waitFor(first);
        QCOMPARE(m_fake->pageRequests(), 1);
        QCOMPARE(m_controller->announcements().size(), 3);
    }

    void controllerGoneBeforeTheAnswer()
    {
        m_fake->server.setReply(pagePath, {.status = 200, .body = announcementPage(3), .delayMs = 50});
        auto load = m_controller->loadAnnouncements();
        // Destroyed while the answer is still on its way. The load must end on its own, without
        // using the controller once it is gone; the HTTP client lives on in m_fake.
        m_controller.reset();
        QCoro::waitFor(load);
        QCOMPARE(m_fake->pageRequests(), 1);
    }

    // Taps count up as long as no gap exceeds 2 seconds. The fifth opens the egg, and the count is
    // then 0 again.
    void logoTaps_data()
    {
        QTest::addColumn<QList<qint64>>("tapsMs");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("openedAt"); // -1: never
        QTest::addRow("five quick taps") << QList<qint64>{0, 1000, 2000, 3000, 4000} << QList<int>{1, 2, 3, 4, 0} << 4;
        QTest::addRow("gaps of exactly 2 s") << QList<qint64>{0, 2000, 4000, 6000, 8000} << QList<int>{1, 2, 3, 4, 0}
                                             << 4;
        // 1000 to 3500 is a gap of 2500 ms, so that tap counts as the first of a new series, and
        // the five taps end at 3.
        QTest::addRow("a pause starts again") << QList<qint64>{0, 1000, 3500, 4000, 5000} << QList<int>{1, 2, 1, 2, 3}
                                              << -1;
        QTest::addRow("counting resumes after the egg")
            << QList<qint64>{0, 100, 200, 300, 400, 500} << QList<int>{1, 2, 3, 4, 0, 1} << 4;
    }
    void logoTaps()
    {
        QFETCH(QList<qint64>, tapsMs);
        QFETCH(QList<int>, counts);
        QFETCH(int, openedAt);
        // The controller was built in init, before this clock existed, so it has to ask for the
        // time at each tap.
        FakeClock clock;
        const qint64 start = clock.nowMs();
        for (qsizetype i = 0; i < tapsMs.size(); ++i) {
            clock.set(start + tapsMs[i]);
            // With openedAt -1 the right side is false for each tap, so the row demands that none
            // opens the egg.
            QCOMPARE(m_controller->handleLogoTap(), i == openedAt);
            QCOMPARE(m_controller->logoTapCount(), counts[i]);
        }
    }
};

// The fixed tips and the random draw.
class TestLearningTips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableAsListed()
    {
        const QList<LearningTipData> &tips = LearningTipsService::allTips();
        // The size, the first, one middle and the last entry are fixed here; a tip added or moved
        // in the table means changing these.
        QCOMPARE(tips.size(), 23);
        QCOMPARE(tips.first(),
                 (LearningTipData{u"语法理解"_qs, u"不要死记硬背语法规则，通过大量例句理解语法的实际应用，这样更容易掌握。"_qs,
                                  u"language"_qs}));
        QCOMPARE(tips.at(11),
                 (LearningTipData{u"影子跟读"_qs, u"跟着音频进行影子跟读，模仿语音语调，提高口语流利度。"_qs,
                                  u"record_voice_over"_qs}));
        QCOMPARE(tips.last(), (LearningTipData{u"目标设定"_qs, u"设定明确的学习目标，分阶段完成，让学习更有方向和动力。"_qs,
                                              u"flag"_qs}));
        QSet<QString> titles;
        for (const LearningTipData &tip : tips)
            titles.insert(tip.title);
        // The set swallows repeated titles, so equal sizes prove them distinct. The draw below
        // relies on this when it tells tips apart by title.
        QCOMPARE(titles.size(), tips.size());
    }

    void randomTipsAreThreeDistinctOfTheTable_data()
    {
        QTest::addColumn<qint64>("nowMs");
        // Each row checks that its own draw is valid; whether two clock values give different tips
        // is not compared.
        QTest::addRow("epoch") << qint64(0);
        QTest::addRow("2023") << qint64(1'700'000'000'000);
        QTest::addRow("a millisecond later") << qint64(1'700'000'000'001);
    }
    void randomTipsAreThreeDistinctOfTheTable()
    {
        QFETCH(qint64, nowMs);
        FakeClock clock(nowMs);
        LearningTipsService service;
        const QList<LearningTipData> drawn = service.getRandomTips();
        QCOMPARE(drawn.size(), 3);
        QSet<QString> titles;
        for (const LearningTipData &tip : drawn) {
            // A drawn tip must equal a table entry in full, not just share its title.
            QVERIFY(LearningTipsService::allTips().contains(tip));
            titles.insert(tip.title);
        }
        // Three different titles mean no tip was drawn twice.
        QCOMPARE(titles.size(), 3);
        // The clock is the seed.
        QCOMPARE(service.getRandomTips(), drawn);
    }
};

// The page itself, over a registered controller and store.
class TestFeedsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeServer> m_fake;

    // The page's sections from the top, by object name, visible ones only.
    static QStringList visibleSections(QQuickItem *page)
    {
        auto *sections = page->findChild<QQuickItem *>(QStringLiteral("feedsSections"));
        if (!sections)
            return {};
        // The names follow the order of the child items. Children without an object name are
        // passed over, so helper items do not disturb the comparison.
        QStringList names;
        for (QQuickItem *child : sections->childItems())
            if (child->isVisible() && !child->objectName().isEmpty())
                names.append(child->objectName());
        return names;
    }

    // Items of that name in the visual tree under `root` (delegates included).
    static int itemsNamed(QQuickItem *root, const QString &name)
    {
        // Goes down through childItems, the visual children, because a lookup by QObject ownership
        // would miss items created by a repeater. The root itself is not counted.
        int found = 0;
        for (QQuickItem *child : root->childItems())
            found += (child->objectName() == name ? 1 : 0) + itemsNamed(child, name);
        return found;
    }

    // Returns null after a warning if the page cannot be created. The page must not outlive the
    // engine, so callers declare the engine first.
    std::unique_ptr<QObject> createPage(QQmlEngine &engine)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Feeds/FeedsPage.qml")));
        // Given a size, since there is no window here to lay the page out.
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{u"width"_qs, 400}, {u"height"_qs, 800}}));
        if (!page)
            qWarning("%s", qPrintable(component.errorString()));
        return page;
    }

private Q_SLOTS:
    void init()
    {
        // A QML warning, such as one about a missing property, fails the test even if the sections
        // come out right.
        failOnAnyWarning();
        m_dir = std::make_unique<QTemporaryDir>();
        auto *store = new SpService(m_dir->filePath(QStringLiteral("preferences.sqlite")));
        QVERIFY(store->init());
        Registry::instance().put<SpService>(store);
        Registry::instance().put<LearningTipsService>(new LearningTipsService);
        m_fake = std::make_unique<FakeServer>();
        // Set up before any page exists, because the page loads its announcements by itself once
        // it is ready.
        m_fake->server.setReply(pagePath, FakeHttpServer::Reply::json(announcementPage(3)));
    }
    void cleanup()
    {
        // The registered controller points at the client in m_fake and the store has its file in
        // m_dir, so both stay until the registry is empty.
        TestSupport::resetRegistry();
        m_fake.reset();
        m_dir.reset();
    }

    void sectionsFromTheTop_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("sections");
        const QStringList all{u"greetingCard"_qs, u"learningGrid"_qs, u"learningTips"_qs, u"announcementsSection"_qs};
        // An invalid QVariant means nothing is stored, and the greeting card then shows by
        // default.
        QTest::addRow("unset") << QVariant() << all;
        QTest::addRow("true") << QVariant(true) << all;
        // mid(1) drops the first name, so only the greeting card vanishes and the rest keep their
        // order.
        QTest::addRow("false") << QVariant(false) << all.mid(1);
    }
    void sectionsFromTheTop()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, sections);
        if (stored.isValid())
            SpService::to()->setBool(QStringLiteral("greetingCardEnabled"), stored.toBool());
        // Registered here and not in init, so the stored setting is in place before both the
        // controller and the page are created.
        Registry::instance().put<FeedsController>(new FeedsController(m_fake->http.get()));

        // Declared before the page object, so it is destroyed after it when the test ends.
        QQmlEngine engine;
        std::unique_ptr<QObject> object = createPage(engine);
        auto *page = qobject_cast<QQuickItem *>(object.get());
        QVERIFY(page);
        QCOMPARE(visibleSections(page), sections);
        // Three tips are drawn from the registered service, and their rows are there right after
        // creation.
        QCOMPARE(itemsNamed(page, QStringLiteral("learningTipRow")), 3);

        // The ready hook loads the announcements, which the card then lists.
        QTRY_COMPARE(itemsNamed(page, QStringLiteral("announcementItem")), 3);
        // Showing the page costs one request, not one for each section or binding that reads the
        // announcements.
        QCOMPARE(m_fake->pageRequests(), 1);
    }
};

QY_REGISTER_TEST(TestFeedsTexts);
QY_REGISTER_TEST(TestAnnouncementRecords);
QY_REGISTER_TEST(TestAnnouncementFields);
QY_REGISTER_TEST(TestFeedsController);
QY_REGISTER_TEST(TestLearningTips);
QY_REGISTER_TEST(TestFeedsPage);

#include "tst_feeds.moc"
