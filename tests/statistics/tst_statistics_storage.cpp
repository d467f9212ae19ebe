/*
 * Checks how a user's learning days, held as JSON text in the key-value store, come back as lists
 * that start today and run backwards, and what saving today's record writes. Most cases build a
 * fresh Session, put raw text under a key where a stored state is needed, and run a
 * LearningStatisticsStorageService over that session. Word counts and dates are then compared
 * apart: the counts show which stored day landed in which place, the dates show that no day is
 * missing or doubled. After a save the raw store text is decoded again, so the written form is
 * checked as well as the returned one.
 */
#include "statistics_fixture.h"
#include "store_aside.h"
#include "test_support.h"

#include <QTest>

using namespace StatisticsFixture;

namespace {
// The keys are spelled out for user u-1, whose data the service works on until a test signs in
// someone else. A change to the service's key format makes the seeded text invisible to it.
const QString sevenKey = QStringLiteral("learning_statistics_u-1_recent_seven_days");
const QString calendarKey = QStringLiteral("learning_statistics_u-1_learning_calendar");
const QString todayKey = QStringLiteral("learning_statistics_u-1_today");

// The minutes are twice the words and a day without words counts as not learned, so day(3, 3) is 3
// words, 6 minutes, learned. `from` defaults to the fixture's day; a test that moves the clock has
// to pass its own date.
LearningDayRecordDto day(int daysBack, qint64 words, QDate from = today)
{
    return {dateText(daysBack, from), words, words * 2, words > 0};
}

// A stored window of `count` days from `firstBack` days ago, each day's words
// its distance from today.
QByteArray storedWindow(int firstBack, int count)
{
    Json days = Json::array();
    // storedWindow(3, 7) writes the days 3 to 9 back with 3 to 9 words, newest first.
    for (int back = firstBack; back < firstBack + count; ++back)
        days.push_back(day(back, back).toJson());
    return QByteArray::fromStdString(days.dump());
}

QList<qint64> wordsOf(const QList<LearningDayRecordDto> &days)
{
    QList<qint64> words;
    for (const LearningDayRecordDto &d : days)
        words.append(d.wordCount);
    return words;
}

// The window's dates are today and the days before it, one each.
bool consecutiveFrom(const QList<LearningDayRecordDto> &days, QDate first)
{
    // Entry i must lie exactly i days before `first`, so a gap, a repeat or a wrong order fails.
    // An empty list passes, which is why the length needs a check of its own.
    for (int i = 0; i < days.size(); ++i) {
        if (days[i].date != first.addDays(-i).toString(u"yyyy-MM-dd"))
            return false;
    }
    return true;
}

// Reads stored text back without the service's help. One day that does not decode fails the whole
// list, with that day's error.
Result<QList<LearningDayRecordDto>> decodeStored(const QString &text)
{
    // With the last argument false the parser returns a discarded value instead of throwing. That
    // value is no array, so broken text and JSON of another type take the same failure below.
    const Json json = Json::parse(text.toStdString(), nullptr, false);
    if (!json.is_array())
        return Result<QList<LearningDayRecordDto>>::failure(u"no array"_qs);
    QList<LearningDayRecordDto> days;
    for (const Json &element : json) {
        Result<LearningDayRecordDto> d = LearningDayRecordDto::fromJson(element);
        if (!d)
            return Result<QList<LearningDayRecordDto>>::failure(d.error());
        days.append(d.value());
    }
    return days;
}
} // namespace

// The days kept on the device: the two windows as stored, re-windowed on
// every read, and what a save does to them.
class TestStatisticsStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sevenDayWindow_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QList<qint64>>("saves"); // words saved today, in turn
        // Newest first: index 0 is today, index 6 is six days ago.
        QTest::addColumn<QList<qint64>>("expected");

        const QList<qint64> none;
        QTest::addRow("nothing stored") << QByteArray() << none << QList<qint64> {0, 0, 0, 0, 0, 0, 0};
        // The stored days are 3 to 9 back. The window now covers 0 to 6 back, so three zeros lead,
        // 3 to 6 keep their words, and 7 to 9 fall out.
        QTest::addRow("stored three days ago") << storedWindow(3, 7) << none << QList<qint64> {0, 0, 0, 3, 4, 5, 6};
        QTest::addRow("saved over yesterday's window")
            << storedWindow(1, 7) << QList<qint64> {50} << QList<qint64> {50, 1, 2, 3, 4, 5, 6};
        QTest::addRow("same day twice: the second stays")
            << storedWindow(1, 7) << QList<qint64> {10, 20} << QList<qint64> {20, 1, 2, 3, 4, 5, 6};
        // Holds tomorrow, today and the day before yesterday. Tomorrow's 99 must not take a place
        // or shift the others, and yesterday, which is absent, is filled with 0.
        Json withTomorrow = Json::array({day(-1, 99).toJson(), day(0, 5).toJson(), day(2, 2).toJson()});
        QTest::addRow("dated tomorrow: left out")
            << QByteArray::fromStdString(withTomorrow.dump()) << none << QList<qint64> {5, 0, 2, 0, 0, 0, 0};
        QTest::addRow("saved over a day dated tomorrow") << QByteArray::fromStdString(withTomorrow.dump())
                                                         << QList<qint64> {8} << QList<qint64> {8, 0, 2, 0, 0, 0, 0};
        QTest::addRow("not JSON: empty days") << QByteArray("{broken") << none << QList<qint64> {0, 0, 0, 0, 0, 0, 0};
        QTest::addRow("not JSON: a save heals it")
            << QByteArray("{broken") << QList<qint64> {7} << QList<qint64> {7, 0, 0, 0, 0, 0, 0};
        // The text is valid JSON, but the count has the wrong type. The 3 is not rescued: the
        // window is rebuilt from empty days and only the saved 4 appears.
        QTest::addRow("a count as text: a save heals it") << QByteArray(R"([{"date":"2026-12-15","wordCount":"3"}])")
                                                          << QList<qint64> {4} << QList<qint64> {4, 0, 0, 0, 0, 0, 0};
        QTest::addRow("an object, not a list")
            << QByteArray(R"({"date":"2026-12-16","wordCount":3})") << none << QList<qint64> {0, 0, 0, 0, 0, 0, 0};
    }
    void sevenDayWindow()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QList<qint64>, saves);
        QFETCH(QList<qint64>, expected);
        Session s;
        // An empty column leaves the key unset, so the first row tests an absent key, not an empty
        // value.
        if (!stored.isEmpty())
            s.store->setString(sevenKey, QString::fromUtf8(stored));
        LearningStatisticsStorageService storage(s.session());
        for (qint64 words : saves)
            storage.saveTodayData(day(0, words));

        const QList<LearningDayRecordDto> window = storage.getRecentSevenDays();
        QCOMPARE(wordsOf(window), expected);
        QVERIFY(consecutiveFrom(window, today));
        if (!saves.isEmpty()) {
            // What a save leaves is a window a later read takes as it is.
            const Result<QList<LearningDayRecordDto>> rewritten = decodeStored(s.store->getString(sevenKey));
            QVERIFY2(rewritten.ok(), qPrintable(rewritten.error()));
            QCOMPARE(rewritten.value(), window);
            // Today's key holds a single record, not a list, and the last save of the day replaces
            // the earlier one.
            QCOMPARE(s.store->getString(todayKey), jsonText(day(0, saves.constLast()).toJson()));
        }
    }

    // A window that does not decode is kept aside as stored, by a read or by
    // a save, which then starts from empty days.
    void corruptWindowIsKeptAsideAndRebuilt_data()
    {
        QTest::addColumn<bool>("readFirst");
        QTest::addRow("read, then saved") << true;
        QTest::addRow("saved at once") << false;
    }
    void corruptWindowIsKeptAsideAndRebuilt()
    {
        QFETCH(bool, readFirst);
        Session s;
        // This parses as a JSON array, so it is the elements, not the parser, that fail to decode.
        s.store->setString(sevenKey, u"[1,2]"_qs);
        LearningStatisticsStorageService storage(s.session());
        TestSupport::LogMark mark;
        if (readFirst)
            QCOMPARE(wordsOf(storage.getRecentSevenDays()), (QList<qint64> {0, 0, 0, 0, 0, 0, 0}));
        storage.saveTodayData(day(0, 9));
        QVERIFY(mark.text().contains(u"最近7天数据已更新: 7条"));
        QCOMPARE(storage.getRecentSevenDays().constFirst().wordCount, 9);
        const QStringList asides = StoreAside::files(s.store->databasePath());
        // In the first row both the read and the save come after the bad text was stored, yet
        // exactly one copy may be set aside.
        QCOMPARE(asides.size(), 1);
        const std::optional<StoreAside::Row> kept = StoreAside::row(asides.first(), sevenKey);
        QVERIFY(kept);
        QCOMPARE(kept->bytes, QByteArray("[1,2]"));
    }

    void calendarWindow()
    {
        Session s;
        LearningStatisticsStorageService storage(s.session());
        QList<LearningDayRecordDto> calendar = storage.getLearningCalendar();
        QCOMPARE(calendar.size(), 30);
        QVERIFY(consecutiveFrom(calendar, today));
        QCOMPARE(wordsOf(calendar), QList<qint64>(30, 0));

        // Stored three days ago: the three newest days are empty, the three oldest fell out.
        s.store->setString(calendarKey, QString::fromUtf8(storedWindow(3, 30)));
        storage.saveTodayData(day(0, 42));
        calendar = storage.getLearningCalendar();
        QCOMPARE(calendar.size(), 30);
        QVERIFY(consecutiveFrom(calendar, today));
        // The stored days run from 3 to 32 back. Today takes the saved 42, the two days before it
        // are 0, and 3 to 29 back keep their words: 3 + 27 = 30 entries.
        QList<qint64> expected {42, 0, 0};
        for (int back = 3; back < 30; ++back)
            expected.append(back);
        QCOMPARE(wordsOf(calendar), expected);
        QCOMPARE(decodeStored(s.store->getString(calendarKey)).value(), calendar);
    }

    // A date N days back is N calendar days back, also across a change of
    // summer time: 24-hour steps would skip 29 March after the change, or
    // give 25 October twice on the day of it.
    void summerTime_data()
    {
        QTest::addColumn<QDateTime>("now");
        // Both rows use local times close to midnight, where the hour gained or lost is enough to
        // move a 24-hour step onto another date.
        QTest::addRow("Monday after the March change, 00:30") << QDateTime(QDate(2026, 3, 30), QTime(0, 30));
        QTest::addRow("Sunday of the October change, 23:30") << QDateTime(QDate(2026, 10, 25), QTime(23, 30));
    }
    void summerTime()
    {
        QFETCH(QDateTime, now);
        Session s;
        s.clock.setDateTime(now);
        LearningStatisticsStorageService storage(s.session());
        // The record must carry the moved clock's date; with the default it would be dated on the
        // fixture's day.
        storage.saveTodayData(day(0, 3, now.date()));
        const QList<LearningDayRecordDto> week = storage.getRecentSevenDays();
        QCOMPARE(week.size(), 7);
        QVERIFY(consecutiveFrom(week, now.date()));
        QCOMPARE(week.constFirst().wordCount, 3);
        QVERIFY(consecutiveFrom(storage.getLearningCalendar(), now.date()));
    }

    // Without a user id nothing is read, written or removed.
    void emptyUserId()
    {
        Session s;
        // The double underscore is where an empty id would stand in the key. A valid window lies
        // there, so a read that built the key anyway would return seven days instead of none.
        s.store->setString(u"learning_statistics__recent_seven_days"_qs, QString::fromUtf8(storedWindow(0, 7)));
        s.users.updateLoginUserInfo(userNamed(QString()));
        LearningStatisticsStorageService storage(s.session());
        QVERIFY(storage.getRecentSevenDays().isEmpty());
        QVERIFY(storage.getLearningCalendar().isEmpty());
        storage.saveTodayData(day(0, 5));
        QVERIFY(!s.store->contains(u"learning_statistics__today"_qs));
        storage.clearUserData();
        QVERIFY(s.store->contains(u"learning_statistics__recent_seven_days"_qs));
    }

    // Clearing removes the current user's three keys and no one else's.
    void clearUserData()
    {
        Session s;
        LearningStatisticsStorageService storage(s.session());
        storage.saveTodayData(day(0, 5));
        s.signIn(u"u-2"_qs);
        // The same service object is used after the sign-in, so the keys have to follow the user
        // of the moment, not the one present at construction.
        storage.saveTodayData(day(0, 6));
        storage.clearUserData();
        for (const char *suffix : {"today", "recent_seven_days", "learning_calendar"}) {
            QVERIFY(!s.store->contains(u"learning_statistics_u-2_"_qs + QLatin1String(suffix)));
            QVERIFY(s.store->contains(u"learning_statistics_u-1_"_qs + QLatin1String(suffix)));
        }
    }

    void dateText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::addRow("leading zeros") << QDate(2025, 1, 5) << u"2025-01-05"_qs;
        QTest::addRow("two digits") << QDate(2024, 12, 31) << u"2024-12-31"_qs;
        // Month and day are padded to two digits but the year is not. consecutiveFrom formats with
        // four year digits, so the two forms agree only from year 1000 on.
        QTest::addRow("a short year as its number") << QDate(987, 3, 7) << u"987-03-07"_qs;
    }
    // Inside the class this name hides the fixture's dateText function; the helpers above the
    // class still reach that one.
    void dateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(LearningStatisticsStorageService::formatDate(date), text);
    }
};

QY_REGISTER_TEST(TestStatisticsStorage);
#include "tst_statistics_storage.moc"
