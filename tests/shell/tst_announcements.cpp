/*
 * Checks how date texts become microsecond instants, how a check against the server turns
 * announcements into a stored list of unread ids, and how the card shows and opens announcements.
 * The unread tests seed the store if needed, create the service, set the server's reply, run the
 * check, then compare the service's list with what the store holds. Seeding comes before the
 * service because stored ids are expected to count before any check runs. Qt Test calls init and
 * cleanup around each test function and data row, so store, clock, server and window are built
 * anew and no row sees what another wrote.
 */
#include "base/model/iso_date_time.h"
#include "base/sp_service.h"
#include "domain/announcements/announcement_data.h"
#include "domain/announcements/announcement_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "framework/list_model.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <QCoroTask>

#include <memory>

namespace {

const QString announcementsPagePath = QStringLiteral("/api/announcements/page");

qint64 localMicros(const QDateTime &local, int extraMicros = 0)
{
    // toMSecsSinceEpoch stops at milliseconds, so finer digits come in through extraMicros:
    // 14:07:09.123 with 456 gives the instant 14:07:09.123456. A QDateTime built without a zone is
    // local time, so the number depends on the machine's zone, just as texts without an offset do.
    return local.toMSecsSinceEpoch() * 1000 + extraMicros;
}

// A page of announcements: id → createdAt (null for a missing one).
QByteArray pageOf(const QList<QPair<Json, Json>> &records)
{
    // Starting from an array keeps "records" a list even when no rows are given; a default Json
    // would be dumped as null. The ids are Json too, so a row can send a number instead of a
    // string.
    Json list = Json::array();
    for (const auto &[id, createdAt] : records)
        list.push_back({{"modelId", id}, {"title", "公告"}, {"createdAt", createdAt}});
    return QByteArray::fromStdString(Json{{"records", list}, {"total", records.size()}}.dump());
}

} // namespace

// One reader for our own check time (extended form only) and the servers' dates.
class TestIsoDateTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected"); // -1: unreadable
        // False alone does not mean unreadable: such a row must still be read in the lenient form.
        // With expected at -1 as well, both forms must refuse the text.
        QTest::addColumn<bool>("extended"); // also read in the extended form
        const QDateTime local(QDate(2025, 3, 5), QTime(14, 7, 9, 123));
        // Whole seconds, shared by the rows that name a zone. Rows without a zone go through
        // localMicros instead, so they hold on a machine in any zone.
        const qint64 utc = QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9), QTimeZone::utc()).toMSecsSinceEpoch() * 1000;
        const qint64 bad = -1;
        QTest::addRow("local with milliseconds") << u"2025-03-05T14:07:09.123"_qs << localMicros(local) << true;
        QTest::addRow("blank for T, microseconds") << u"2025-03-05 14:07:09.123456"_qs << localMicros(local, 456)
                                                   << true;
        // Digits past the sixth are cut, not rounded: .1234569 gives 123 ms and 456 µs, where
        // rounding would give 457.
        QTest::addRow("fraction past microseconds") << u"2025-03-05T14:07:09.1234569"_qs << localMicros(local, 456)
                                                    << true;
        QTest::addRow("Z") << u"2025-03-05T14:07:09Z"_qs << utc << true;
        // 22:07:09 less eight hours is 14:07:09 UTC. In the next row 09:37:09 plus four and a half
        // hours lands on the same instant, so a swapped sign would fail both.
        QTest::addRow("offset") << u"2025-03-05T22:07:09+08:00"_qs << utc << true;
        QTest::addRow("negative offset") << u"2025-03-05T09:37:09-04:30"_qs << utc << true;
        QTest::addRow("date alone") << u"2025-03-05"_qs << localMicros(QDateTime(QDate(2025, 3, 5), QTime(0, 0)))
                                    << true;
        QTest::addRow("minutes alone") << u"2025-03-05T14:07"_qs << localMicros(QDateTime(QDate(2025, 3, 5), QTime(14, 7)))
                                       << true;
        QTest::addRow("basic form") << u"20250305T140709Z"_qs << utc << false;
        // An hour with nothing after it means 14:00:00, which is 7 min 9 s, or 429 s, before utc.
        QTest::addRow("hour alone") << u"2025-03-05T14Z"_qs << utc - 429 * 1'000'000LL << false;
        QTest::addRow("offset without colon") << u"2025-03-05T22:07:09+0800"_qs << utc << false;
        QTest::addRow("offset in hours") << u"2025-03-05T22:07:09+08"_qs << utc << false;
        QTest::addRow("blanks around") << u" 2025-03-05T14:07:09Z "_qs << utc << false;
        QTest::addRow("empty") << QString() << bad << false;
        QTest::addRow("words") << u"昨天"_qs << bad << false;
        // Days and hours out of range must be refused, not carried over: 30 February may not turn
        // into 2 March.
        QTest::addRow("no such day") << u"2025-02-30T10:00:00"_qs << bad << false;
        QTest::addRow("hour 25") << u"2025-03-05T25:00:00"_qs << bad << false;
        QTest::addRow("dangling T") << u"2025-03-05T"_qs << bad << false;
        QTest::addRow("empty fraction") << u"2025-03-05T14:07:09."_qs << bad << false;
        QTest::addRow("trailing text") << u"2025-03-05T14:07:09Zx"_qs << bad << false;
        // A colon after the hour calls for one before the seconds too; even the lenient form
        // refuses a mix of the two styles.
        QTest::addRow("mixed separators") << u"2025-03-05T14:0709"_qs << bad << false;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QFETCH(bool, extended);
        const std::optional<qint64> lenient = IsoDateTime::toEpochMicros(text, IsoDateTime::Form::Lenient);
        // A missing result is folded into -1, so one column covers both outcomes. As a real
        // instant -1 would be one microsecond before the epoch, so no readable row may expect it.
        QCOMPARE(lenient.value_or(-1), expected);
        const std::optional<qint64> strict = IsoDateTime::toEpochMicros(text, IsoDateTime::Form::Extended);
        QCOMPARE(strict.value_or(-1), extended ? expected : -1);
    }

    void writingReadsBack_data()
    {
        QTest::addColumn<int>("extraMicros");
        QTest::addColumn<QString>("text");
        QTest::addRow("whole milliseconds") << 0 << u"2025-03-05T14:07:09.123"_qs;
        // Seven microseconds must come out as 007. Without the zeros, .1237 would read back as 123
        // ms and 700 µs.
        QTest::addRow("with microseconds") << 7 << u"2025-03-05T14:07:09.123007"_qs;
    }
    void writingReadsBack()
    {
        QFETCH(int, extraMicros);
        QFETCH(QString, text);
        const qint64 micros = localMicros(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9, 123)), extraMicros);
        QCOMPARE(IsoDateTime::toLocalText(micros), text);
        QCOMPARE(IsoDateTime::toEpochMicros(text, IsoDateTime::Form::Extended), std::optional(micros));
    }
};

// Which announcements are unread: what a check adds, what it writes, and
// what a failed check leaves alone.
class TestAnnouncementUnread : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<FakeClock> m_clock;
    // The same object that init puts into the registry, kept here to seed and inspect the store.
    // Don't use it once cleanup has reset the registry.
    SpService *m_store = nullptr;
    // Now, in local time.
    const QDateTime m_now{QDate(2025, 3, 5), QTime(14, 7, 9, 123)};

    // Call this after seeding the store. markAsRead shows that the service goes on with the list
    // it started from, even when the stored one is changed afterwards.
    AnnouncementService *startService()
    {
        return Registry::instance().put<AnnouncementService>(new AnnouncementService(m_fake->http.get()));
    }
    // May be called again within a test; the next check then gets the new reply from the same
    // path.
    void servePage(const QByteArray &body, int status = 200)
    {
        m_fake->server.setReply(announcementsPagePath, FakeHttpServer::Reply::json(body, status));
    }
    // Reads the store itself, under the service's own keys, so a comparison shows what was really
    // written and not what the service holds in memory.
    QString storedTime() const { return m_store->getString(AnnouncementService::storedCheckTime.key()); }
    QStringList storedIds() const { return m_store->getList(AnnouncementService::storedUnread.key()); }
    // A local date-time text `seconds` (and `micros`) away from now.
    QString fromNow(qint64 seconds, int micros = 0) const
    {
        // Counts from the fixed m_now, not from m_clock, so the texts stay put when a test
        // advances the clock.
        return IsoDateTime::toLocalText(localMicros(m_now) + seconds * 1'000'000 + micros);
    }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>();
        // The clock is set before any service exists, so a successful check is expected to store
        // exactly 14:07:09.123.
        m_clock->setDateTime(m_now);
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = new SpService(m_dir->filePath(QStringLiteral("preferences.sqlite")));
        QVERIFY(m_store->init());
        Registry::instance().put<SpService>(m_store);
        m_fake = std::make_unique<FakeAppServer>();
    }
    void cleanup()
    {
        // The registry goes first: it holds the service, which was given m_fake's http pointer,
        // and the store, whose database file lies in m_dir. Both must still exist while it is
        // emptied.
        TestSupport::resetRegistry();
        m_fake.reset();
        m_dir.reset();
        m_clock.reset();
    }

    void firstCheckLooksBackADay()
    {
        AnnouncementService *service = startService();
        // The window is 86,400 s and its far edge is outside: 86,399 s ago counts, exactly 86,400
        // s ago does not. The numeric id 7 has to come out as the text "7".
        servePage(pageOf({{"new", toStdString(fromNow(-86'399))},
                          {"exactly a day", toStdString(fromNow(-86'400))},
                          {"older", toStdString(fromNow(-90'000))},
                          {7, toStdString(fromNow(-60))}}));
        QCoro::waitFor(service->checkUnreadAnnouncements());
        const QStringList expected{u"new"_qs, u"7"_qs};
        QCOMPARE(service->unreadIds(), expected);
        QCOMPARE(service->getUnreadCount(), 2);
        QVERIFY(service->isUnread(u"7"_qs));
        QVERIFY(!service->isUnread(u"older"_qs));
        QCOMPARE(storedIds(), expected);
        QCOMPARE(storedTime(), u"2025-03-05T14:07:09.123"_qs);
    }

    // Against a stored check time: strictly later instants only.
    void againstTheLastCheck_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<bool>("unread");
        const QString last = u"2025-03-05T10:00:00.500"_qs;
        QTest::addRow("the same instant") << last << false;
        QTest::addRow("a microsecond later") << u"2025-03-05T10:00:00.500001"_qs << true;
        QTest::addRow("a millisecond before") << u"2025-03-05T10:00:00.499"_qs << false;
        QTest::addRow("later, blank for T") << u"2025-03-05 10:00:01"_qs << true;
        const QDateTime lastLocal(QDate(2025, 3, 5), QTime(10, 0, 0, 500));
        // Gives a text ending in Z that usually shows another hour than the stored local one. It
        // must still count as the same instant, so comparing the two as texts would not do.
        const QString asUtc = lastLocal.toUTC().toString(Qt::ISODateWithMs);
        QTest::addRow("the same instant in UTC") << asUtc << false;
        QTest::addRow("unreadable") << u"明天"_qs << false;
        QTest::addRow("empty") << QString() << false;
    }
    void againstTheLastCheck()
    {
        QFETCH(QString, createdAt);
        QFETCH(bool, unread);
        m_store->setString(AnnouncementService::storedCheckTime.key(), u"2025-03-05T10:00:00.500"_qs);
        AnnouncementService *service = startService();
        // An empty text is sent as null, the form a missing date takes in pageOf.
        servePage(pageOf({{"a", createdAt.isEmpty() ? Json() : Json(toStdString(createdAt))}}));
        QCoro::waitFor(service->checkUnreadAnnouncements());
        QCOMPARE(service->isUnread(u"a"_qs), unread);
        // The check time moves on in every row, also when nothing was unread or the date could not
        // be read. One bad date does not make the check a failed one.
        QCOMPARE(storedTime(), u"2025-03-05T14:07:09.123"_qs);
    }

    void unionKeepsFirstSeenOrder()
    {
        m_store->setList(AnnouncementService::storedUnread.key(), {u"b"_qs, u"a"_qs});
        AnnouncementService *service = startService();
        // After a restart the count is there before any check.
        QCOMPARE(service->getUnreadCount(), 2);
        // With b and a stored, the page's c, a, d, c must give b, a, c, d: a known id keeps its
        // place, new ones are appended in page order, and the second c adds nothing.
        servePage(pageOf({{"c", toStdString(fromNow(-10))},
                          {"a", toStdString(fromNow(-10))},
                          {"d", toStdString(fromNow(-10))},
                          {"c", toStdString(fromNow(-5))}}));
        QCoro::waitFor(service->checkUnreadAnnouncements());
        const QStringList expected{u"b"_qs, u"a"_qs, u"c"_qs, u"d"_qs};
        QCOMPARE(service->unreadIds(), expected);
        QCOMPARE(service->unreadCount(), 4);
        QCOMPARE(storedIds(), expected);
    }

    void failedCheckWritesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A valid page whose x is later than the stored 10:00. In the two error-status rows x
        // would turn up as unread if the body were used despite the status.
        const QByteArray good = pageOf({{"x", "2025-03-05T14:00:00"}});
        QTest::addRow("server error") << 500 << good;
        QTest::addRow("not found") << 404 << good;
        QTest::addRow("records of the wrong kind") << 200 << QByteArray(R"({"records": "x"})");
        // The record has no id, but its numeric title still makes the whole check fail; it is not
        // just skipped.
        QTest::addRow("an id-less record of the wrong shape") << 200 << QByteArray(R"({"records": [{"title": 1}]})");
        QTest::addRow("no JSON") << 200 << QByteArray("<html>oops</html>");
    }
    void failedCheckWritesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_store->setString(AnnouncementService::storedCheckTime.key(), u"2025-03-05T10:00:00.000"_qs);
        m_store->setList(AnnouncementService::storedUnread.key(), {u"old"_qs});
        AnnouncementService *service = startService();
        servePage(body, status);
        QCoro::waitFor(service->checkUnreadAnnouncements());
        QCOMPARE(service->unreadIds(), QStringList{u"old"_qs});
        QCOMPARE(storedIds(), QStringList{u"old"_qs});
        // The old time has to survive. Had the failed check stored 14:07:09.123, x from 14:00:00
        // would count as earlier in the next check and never become unread.
        QCOMPARE(storedTime(), u"2025-03-05T10:00:00.000"_qs);

        // The next good check still looks back from the old time.
        servePage(pageOf({{"x", "2025-03-05T14:00:00"}}));
        QCoro::waitFor(service->checkUnreadAnnouncements());
        QCOMPARE(service->unreadIds(), (QStringList{u"old"_qs, u"x"_qs}));
    }

    void unreadableCheckTimeHeals()
    {
        // The text starts like a good time, but its tail makes the whole of it unreadable.
        m_store->setString(AnnouncementService::storedCheckTime.key(), u"2025-03-05T10:00"_qs + u"垃圾"_qs);
        AnnouncementService *service = startService();
        // 3,600 s ago lies within the day that is looked back on; 100,000 s ago is beyond its
        // 86,400 s.
        servePage(pageOf({{"recent", toStdString(fromNow(-3600))}, {"old", toStdString(fromNow(-100'000))}}));
        QCoro::waitFor(service->checkUnreadAnnouncements());
        // Read as no check at all: the day before counts, and a good time is written.
        QCOMPARE(service->unreadIds(), QStringList{u"recent"_qs});
        QCOMPARE(storedTime(), u"2025-03-05T14:07:09.123"_qs);

        m_clock->advance(60'000);
        // Measured against the time just stored, 14:07:09.123: 30 s after it is unread, 30 s
        // before it is not. If the check still looked back a whole day, "before" would be added
        // too.
        servePage(pageOf({{"next", toStdString(fromNow(30))}, {"before", toStdString(fromNow(-30))}}));
        QCoro::waitFor(service->checkUnreadAnnouncements());
        QCOMPARE(service->unreadIds(), (QStringList{u"recent"_qs, u"next"_qs}));
    }

    void markAsRead_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("left");
        QTest::addRow("unread") << u"b"_qs << QStringList{u"a"_qs, u"c"_qs};
        QTest::addRow("not unread") << u"z"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
        // Ids are matched exactly, so "B" leaves "b" unread.
        QTest::addRow("differs in case") << u"B"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    }
    void markAsRead()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, left);
        m_store->setList(AnnouncementService::storedUnread.key(), {u"a"_qs, u"b"_qs, u"c"_qs});
        AnnouncementService *service = startService();
        // What the store holds from now on tells whether the mark wrote.
        m_store->setList(AnnouncementService::storedUnread.key(), {u"sentinel"_qs});
        service->markAsRead(id);
        QCOMPARE(service->unreadIds(), left);
        QCOMPARE(service->unreadCount(), int(left.size()));
        // Two ids left out of three means one was removed, so the store must now hold the new
        // list. With all three left nothing changed, and the sentinel must still be there.
        const bool wrote = left.size() == 2;
        QCOMPARE(storedIds(), wrote ? left : QStringList{u"sentinel"_qs});
    }
};


// The feeds card "最新公告" in the real root window.
class TestAnnouncementCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<GadgetListModel<AnnouncementData>> m_model;
    std::unique_ptr<QQuickItem> m_card;

    // Fills the model before the card is created, so the card starts with its rows. Returns null
    // if the component fails to load or its root is not a QQuickItem, which is why callers wrap it
    // in QVERIFY.
    QQuickItem *showCard(const QList<AnnouncementData> &items)
    {
        m_model->setItems(items);
        QQmlComponent component(qmlEngine(m_fixture->page()),
                                QUrl(u"qrc:/qt/qml/Queyan/Domain/Announcements/AnnouncementCard.qml"_qs));
        QObject *created = component.createWithInitialProperties(
            {{u"announcements"_qs, QVariant::fromValue(static_cast<QObject *>(m_model.get()))}, {u"width"_qs, 360}});
        if (!created)
            qWarning("%s", qPrintable(component.errorString()));
        // m_card owns the item. The parent item set below only places it in the window's scene and
        // does not take over deletion.
        m_card.reset(qobject_cast<QQuickItem *>(created));
        if (m_card) {
            // Below the page's own bar.
            m_card->setParentItem(m_fixture->page());
            m_card->setPosition(QPointF(20, 200));
            // Lifts the card above its siblings in the page, so that clicks reach it and not what
            // lies beneath.
            m_card->setZ(10);
        }
        return m_card.get();
    }
    QList<QQuickItem *> named(const QString &name) const { return m_fixture->items(name); }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_fixture = std::make_unique<NavigationFixture>();
        // The page on this route only serves as a host for the card.
        QVERIFY(m_fixture->startAt(QStringLiteral("/404")));
        m_model = std::make_unique<GadgetListModel<AnnouncementData>>();
    }
    void cleanup()
    {
        // The card goes first, while the page it sits in and the model it was given still exist.
        // The model is released only after the fixture.
        m_card.reset();
        Navigation::instance().reset();
        m_fixture.reset();
        m_model.reset();
        TestSupport::resetRegistry();
    }

    void itemsOpenTheirDetail()
    {
        // Long enough to overflow a card 360 wide: the title must be cut to one line and the
        // summary to two.
        const QString longTitle = QString(20, u'长') + u"标题到这里还没有结束，一直写下去";
        const QString longSummary = QString(400, u'文');
        QVERIFY(showCard({{u"a1"_qs, longTitle, longSummary, u"3分钟前"_qs},
                          {u"b2"_qs, u"第二条"_qs, u"摘要"_qs, u"2小时前"_qs},
                          {u"c3"_qs, u"第三条"_qs, QString(), u"5天前"_qs}}));
        // Waits until all three rows exist, so the lookups below can read at once. The third row
        // has an empty summary and must still appear with its dot and time.
        QTRY_COMPARE(named(u"announcementItem"_qs).size(), 3);
        QCOMPARE(named(u"announcementDot"_qs).size(), 3);
        QCOMPARE(named(u"announcementTime"_qs).size(), 3);
        QQuickItem *title = named(u"announcementTitle"_qs).value(0);
        QVERIFY(title->property("truncated").toBool());
        QCOMPARE(title->property("lineCount").toInt(), 1);
        QQuickItem *summary = named(u"announcementSummary"_qs).value(0);
        QVERIFY(summary->property("truncated").toBool());
        QCOMPARE(summary->property("lineCount").toInt(), 2);

        // Clicking the second row shows that the route takes the id of the clicked item, b2, and
        // not that of the first. This relies on named() returning items in model order.
        m_fixture->click(named(u"announcementItem"_qs).value(1));
        QTRY_COMPARE(Navigation::instance().currentRoute(), u"/announcementDetail/b2"_qs);
    }

    void emptyListShowsTheHeader()
    {
        QVERIFY(showCard({}));
        QVERIFY(named(u"announcementItem"_qs).isEmpty());
        QQuickItem *viewAll = named(u"announcementViewAll"_qs).value(0);
        // The null test comes first, so a missing item fails here before it is asked for its
        // visibility or clicked.
        QVERIFY(viewAll && viewAll->isVisible());
        // The signal is looked up by name at run time, because QQuickItem, the C++ type at hand,
        // declares no viewAllRequested.
        QSignalSpy viewAllRequested(m_card.get(), SIGNAL(viewAllRequested()));
        m_fixture->click(viewAll);
        QCOMPARE(viewAllRequested.size(), 1);
    }
};

QY_REGISTER_TEST(TestIsoDateTime);
QY_REGISTER_TEST(TestAnnouncementUnread);
// Classes with Q_OBJECT in a .cpp file need their moc output included after the definitions, so
// the include below has to stay at the end.
QY_REGISTER_TEST(TestAnnouncementCard);
#include "tst_announcements.moc"
