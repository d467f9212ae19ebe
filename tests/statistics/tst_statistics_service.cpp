/*
 * Covers both halves of LearningStatisticsService: the static helpers that turn a
 * LearningStatisticsDto into cards, percentages, texts and colours, and the coroutine that fetches
 * such a record over HTTP. The first class hands in records directly and needs no server. In the
 * second, a test builds a Session, gives its fake server a reply for statisticsPath, makes a
 * service on that session, waits for the fetch, and then compares the returned record with the
 * storage and the raw store keys. The reply has to be in place before the fetch starts, and
 * expected dates rely on the fixture's day being 2026-12-16.
 */
#include "statistics_fixture.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

using namespace StatisticsFixture;
using Reply = FakeHttpServer::Reply;

namespace {
// Fills date, words, minutes and the learned flag in that order. learnedDay(3, false) is the date
// three days back with 0 words, 0 minutes and false, so the flag and the figures agree.
LearningDayRecordDto learnedDay(int daysBack, bool learned)
{
    return {dateText(daysBack), learned ? 10 : 0, learned ? 5 : 0, learned};
}

// Only the name and the words vary between slots; the other two fields are the same in each, so
// they cannot decide which slot wins.
LearningTimeSlotDto slot(const QString &name, qint64 words)
{
    return {name, 1, words, 0};
}

// An id that is not in the list gives a default card instead of a failure here, which is why
// achievements() compares the id before the other fields.
LearningAchievement cardOf(const QList<LearningAchievement> &cards, const QString &id)
{
    for (const LearningAchievement &card : cards) {
        if (card.id == id)
            return card;
    }
    return {};
}

// Keeps the order of the cards, so one comparison with a list of ids checks order, count and
// absence of extras together.
QStringList idsOf(const QList<LearningAchievement> &cards)
{
    QStringList ids;
    for (const LearningAchievement &card : cards)
        ids.append(card.id);
    return ids;
}

// The two day lists carry values that clash with the local windows: 999 words for 2026-12-16 and a
// calendar day in 2020. If either list reached the caller, the window checks in
// successSavesToday() would fail. Today's words and minutes are parameters because they are the
// figures that get saved as today's day.
Json statisticsJson(qint64 todayWords, qint64 todayMinutes)
{
    return Json {{"totalLearnedWords", 31}, {"totalReviewWords", 4}, {"totalMasteredWords", 19},
        {"todayLearnedWords", todayWords}, {"totalLearningMinutes", 300}, {"todayLearningMinutes", todayMinutes},
        {"recentSevenDays", Json::array({{{"date", "2026-12-16"}, {"wordCount", 999}}})},
        {"learningCalendar", Json::array({{{"date", "2020-01-01"}, {"wordCount", 1}}})},
        {"timeSlotDistribution", Json::array({{{"timeSlot", "晚上"}, {"wordCount", 20}}})},
        {"continuousLearningDays", 3}};
}

// waitFor runs an event loop until the coroutine has finished, so a test gets a plain optional. An
// empty optional is how the service reports that it has no statistics to give.
std::optional<LearningStatisticsDto> fetch(LearningStatisticsService &service)
{
    return QCoro::waitFor(service.getLearningStatistics());
}
} // namespace

// What the statistics views work out of a record.
class TestStatisticsFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One record s is altered from row to row. The stream operator stores a copy in the row, so
    // later changes leave earlier rows alone, and s = {} clears figures that would otherwise leak
    // into the next card's rows.
    void achievements_data()
    {
        QTest::addColumn<LearningStatisticsDto>("statistics");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");

        LearningStatisticsDto s;
        s.totalLearnedWords = 31;
        s.totalMasteredWords = 19;
        // 19 / 31 is 61.29 percent: shown as 61% and unlocked, while 18 / 31 below stays locked.
        // The two rows hold the unlocking mark between 58 and 61.
        QTest::addRow("19 of 31 mastered rounds to 61")
            << s << u"mastery_rate"_qs << true << u"61%"_qs << u"掌握率达到 61%（已掌握/累计学习）"_qs;
        s.totalMasteredWords = 18; // 58.06
        QTest::addRow("18 of 31 stays below 60")
            << s << u"mastery_rate"_qs << false << u"58%"_qs << u"掌握率达到 58%（已掌握/累计学习）"_qs;
        // Mastered words with no learned words would divide by zero; the expected card is locked
        // at 0%.
        s = {};
        s.totalMasteredWords = 5;
        QTest::addRow("nothing learned")
            << s << u"mastery_rate"_qs << false << u"0%"_qs << u"掌握率达到 0%（已掌握/累计学习）"_qs;
        s = {};
        // 99 and 100 sit on either side of the limit, so a change from "at least" to "more than"
        // 100 fails the second row.
        s.totalLearnedWords = 99;
        QTest::addRow("99 words") << s << u"total_words"_qs << false << u"99"_qs << u"累计学习 99 个单词"_qs;
        s.totalLearnedWords = 100;
        QTest::addRow("100 words") << s << u"total_words"_qs << true << u"100"_qs << u"累计学习 100 个单词"_qs;
        s = {};
        // The goal is 200 words: 150 / 200 gives 75%. The 250 of the next row would give 125%, but
        // the card stops at 100%.
        s.todayLearnedWords = 150;
        QTest::addRow("150 today: three quarters") << s << u"today_goal"_qs << false << u"75%"_qs << u"今日目标完成度 75%"_qs;
        s.todayLearnedWords = 250;
        QTest::addRow("250 today: the whole goal")
            << s << u"today_goal"_qs << true << u"100%"_qs << u"今日目标完成度 100%"_qs;
        s = {};
        QTest::addRow("no streak") << s << u"streak"_qs << false << u"0天"_qs << u"你已连续学习 0 天"_qs;
        s.continuousLearningDays = 4;
        QTest::addRow("a streak") << s << u"streak"_qs << true << u"4天"_qs << u"你已连续学习 4 天"_qs;
        s = {};
        // The list index equals the days back, so index 3 is the one day without learning, which
        // leaves 6 of 7 and another description text.
        for (int back = 0; back < 7; ++back)
            s.recentSevenDays.append(learnedDay(back, back != 3));
        QTest::addRow("six of seven days")
            << s << u"seven_day_consistency"_qs << false << u"6/7"_qs << u"保持每日学习更稳！"_qs;
        s.recentSevenDays[3] = learnedDay(3, true);
        QTest::addRow("seven of seven days")
            << s << u"seven_day_consistency"_qs << true << u"7/7"_qs << u"过去7天坚持每天学习"_qs;
        // Dropping the oldest day leaves six learned days, yet the value still reads 6/7: the
        // count is held against seven, not against the length of the list, so a short list cannot
        // unlock the card.
        s.recentSevenDays.removeLast();
        QTest::addRow("six days held, all learned")
            << s << u"seven_day_consistency"_qs << false << u"6/7"_qs << u"保持每日学习更稳！"_qs;
        s = {};
        // The second and third slots tie at 30 words. The earlier one must win, so a comparison
        // that lets an equal later slot take over would show 晚上 and fail.
        s.timeSlotDistribution = {slot(u"早晨"_qs, 5), slot(u"上午"_qs, 30), slot(u"晚上"_qs, 30), slot(u"深夜"_qs, 2)};
        QTest::addRow("most words; of a tie the first")
            << s << u"active_slot"_qs << true << u"上午"_qs << u"你最常在「上午」高效学习"_qs;
    }
    void achievements()
    {
        QFETCH(LearningStatisticsDto, statistics);
        QFETCH(QString, id);
        QFETCH(bool, unlocked);
        QFETCH(QString, value);
        QFETCH(QString, description);
        // Builds the whole set of cards and picks one, so each row also runs the code of the other
        // cards on the same sparse record.
        const LearningAchievement card = cardOf(LearningStatisticsService::buildAchievements(statistics), id);
        QCOMPARE(card.id, id);
        QCOMPARE(card.isUnlocked, unlocked);
        QCOMPARE(card.valueText, value);
        QCOMPARE(card.description, description);
    }

    // The cards in order; the best time slot only when there are slots.
    void achievementOrder()
    {
        // A default record still yields five cards; only the time slot card depends on data.
        LearningStatisticsDto s;
        QCOMPARE(idsOf(LearningStatisticsService::buildAchievements(s)),
            (QStringList {
                u"streak"_qs, u"total_words"_qs, u"mastery_rate"_qs, u"today_goal"_qs, u"seven_day_consistency"_qs}));
        // A single slot is enough for the extra card, which goes in before seven_day_consistency
        // and not at the end. That is why its title is read from cards[4] below.
        s.timeSlotDistribution = {slot(u"下午"_qs, 1)};
        const QList<LearningAchievement> cards = LearningStatisticsService::buildAchievements(s);
        QCOMPARE(idsOf(cards),
            (QStringList {u"streak"_qs, u"total_words"_qs, u"mastery_rate"_qs, u"today_goal"_qs, u"active_slot"_qs,
                u"seven_day_consistency"_qs}));
        QCOMPARE(cards[0].color, 0xFFFF7043u);
        QCOMPARE(cards[0].lightColor, 0xFFFFA270u);
        QCOMPARE(cards[0].iconName, u"local_fire_department"_qs);
        QCOMPARE(cards[4].title, u"最佳时段"_qs);
    }

    // The percentage is words * 100 / 200, held between 0 and 100: 250 words would be 125 and
    // become 100, and -5 would be -2.5 and become 0.
    void progress_data()
    {
        QTest::addColumn<qint64>("words");
        QTest::addColumn<double>("percentage");
        QTest::addRow("none") << qint64(0) << 0.0;
        // The fraction must survive: 3 * 100 / 200 in whole numbers would give 1, not 1.5.
        QTest::addRow("a fraction") << qint64(3) << 1.5;
        QTest::addRow("150") << qint64(150) << 75.0;
        QTest::addRow("the goal") << qint64(200) << 100.0;
        QTest::addRow("past the goal") << qint64(250) << 100.0;
        QTest::addRow("negative from the server") << qint64(-5) << 0.0;
    }
    void progress()
    {
        QFETCH(qint64, words);
        QFETCH(double, percentage);
        LearningStatisticsDto s;
        s.todayLearnedWords = words;
        // QCOMPARE allows doubles a tiny relative difference, which shrinks to practically nothing
        // at 0.0, so the rows expecting zero need a true zero.
        QCOMPARE(LearningStatisticsService::getTodayProgressPercentage(s), percentage);
    }

    // Minutes split into hours and a rest, and a part that is zero is left out: 135 is 2 hours and
    // 15 minutes, 120 is just 2 hours. Zero itself is the exception and keeps its minutes, since
    // the text would otherwise be empty. 59, 60 and 61 surround the switch to hours.
    void duration_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::addRow("0") << qint64(0) << u"0分钟"_qs;
        QTest::addRow("45") << qint64(45) << u"45分钟"_qs;
        QTest::addRow("59") << qint64(59) << u"59分钟"_qs;
        QTest::addRow("60") << qint64(60) << u"1小时"_qs;
        QTest::addRow("61") << qint64(61) << u"1小时1分钟"_qs;
        QTest::addRow("120") << qint64(120) << u"2小时"_qs;
        QTest::addRow("135") << qint64(135) << u"2小时15分钟"_qs;
    }
    void duration()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(LearningStatisticsService::formatLearningDuration(minutes), text);
    }

    // Stages outside the known range, here 6 and -1, fall back to grey instead of indexing past
    // the colours. Time slots are found by a name inside the text, so 早晨 6-9点 matches despite the
    // hours after it, and a text with no known name is grey too.
    void colours()
    {
        const QList<int> grey {158, 158, 158, 255};
        QCOMPARE(LearningStatisticsService::getMemoryStageColor(0), (QList<int> {255, 244, 67, 255}));
        QCOMPARE(LearningStatisticsService::getMemoryStageColor(5), (QList<int> {233, 30, 99, 255}));
        QCOMPARE(LearningStatisticsService::getMemoryStageColor(6), grey);
        QCOMPARE(LearningStatisticsService::getMemoryStageColor(-1), grey);
        QCOMPARE(LearningStatisticsService::getTimeSlotColor(u"早晨 6-9点"_qs), (QList<int> {255, 193, 7, 255}));
        // This text holds two slot names, so the expected colour fixes which of them is tried
        // first; reordering the checks would change it.
        QCOMPARE(LearningStatisticsService::getTimeSlotColor(u"下午上午"_qs), (QList<int> {76, 175, 80, 255}));
        QCOMPARE(LearningStatisticsService::getTimeSlotColor(u"深夜"_qs), (QList<int> {63, 81, 181, 255}));
        QCOMPARE(LearningStatisticsService::getTimeSlotColor(u"凌晨"_qs), grey);
    }
};

// Fetching the statistics: what is sent, what is kept on the device, and
// what the caller gets.
class TestStatisticsFetch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signedOutSendsNothing()
    {
        Session s;
        // A good reply is ready, so an empty result can only come from the service stopping by
        // itself; the count of 0 requests confirms that it did so before sending.
        s.app.server.setReply(statisticsPath, envelope(statisticsJson(5, 5)));
        s.auth.signOut();
        LearningStatisticsService service(s.app.http.get(), s.session());
        QVERIFY(!fetch(service));
        QCOMPARE(s.sent(statisticsPath), 0);
    }

    // Today's figures become today's day; the server's day lists give way to the local windows.
    void successSavesToday()
    {
        Session s;
        s.app.server.setReply(statisticsPath, envelope(statisticsJson(35, 25)));
        // Yesterday is put into the store before the fetch. It has to come back at index 1 behind
        // today's new record, which shows that the save merges into the stored window and does not
        // replace it.
        s.store->setString(u"learning_statistics_u-1_recent_seven_days"_qs,
            QString::fromStdString(Json::array(
                {{{"date", toStdString(dateText(1))}, {"wordCount", 12}, {"durationMinutes", 9}, {"hasLearned", true}}})
                                       .dump()));
        LearningStatisticsService service(s.app.http.get(), s.session());
        // The mark is taken before the fetch so that the line logged by the save comes after it.
        TestSupport::LogMark mark;
        const std::optional<LearningStatisticsDto> statistics = fetch(service);
        QVERIFY(statistics);
        QCOMPARE(s.sent(statisticsPath), 1);
        // Totals, streak and time slots pass through from the reply unchanged; only the two day
        // lists are exchanged for 7 and 30 local days.
        QCOMPARE(statistics->totalLearnedWords, 31);
        QCOMPARE(statistics->continuousLearningDays, 3);
        QCOMPARE(statistics->timeSlotDistribution.size(), 1);
        QCOMPARE(statistics->recentSevenDays.size(), 7);
        QCOMPARE(statistics->learningCalendar.size(), 30);
        const LearningDayRecordDto todayRecord {dateText(0), 35, 25, true};
        QCOMPARE(statistics->recentSevenDays[0], todayRecord);
        QCOMPARE(statistics->recentSevenDays[1], (LearningDayRecordDto {dateText(1), 12, 9, true}));
        QCOMPARE(statistics->learningCalendar[0], todayRecord);
        // Reading the storage again must give the same week the caller got, so the returned list
        // shows the state after the save.
        QCOMPARE(service.storage().getRecentSevenDays(), statistics->recentSevenDays);
        QVERIFY(mark.text().contains(u"今日数据已保存到本地: date=2026-12-16, wordCount=35"));
    }

    // A day counts as learned with a word or a minute.
    void learnedToday_data()
    {
        QTest::addColumn<qint64>("words");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<bool>("learned");
        QTest::addRow("nothing") << qint64(0) << qint64(0) << false;
        QTest::addRow("a word") << qint64(1) << qint64(0) << true;
        QTest::addRow("a minute") << qint64(0) << qint64(1) << true;
    }
    void learnedToday()
    {
        QFETCH(qint64, words);
        QFETCH(qint64, minutes);
        QFETCH(bool, learned);
        Session s;
        s.app.server.setReply(statisticsPath, envelope(statisticsJson(words, minutes)));
        LearningStatisticsService service(s.app.http.get(), s.session());
        const std::optional<LearningStatisticsDto> statistics = fetch(service);
        QVERIFY(statistics);
        // The flag is checked in both the week and the calendar, because one save has to update
        // the two windows alike.
        QCOMPARE(statistics->recentSevenDays[0].hasLearned, learned);
        QCOMPARE(service.storage().getLearningCalendar()[0].hasLearned, learned);
    }

    // The envelope takes the data, then the code in the body, then the HTTP status. The first row
    // pairs the code 2000 with status 500, so a good code does not rescue a bad status; the second
    // has only the code wrong.
    void failures_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addRow("HTTP 500") << envelope(statisticsJson(5, 5), 2000, 500);
        QTest::addRow("another code") << envelope(statisticsJson(5, 5), 5001);
        // Numbers are decoded strictly: "31" is not converted and 2.5 is not cut to 2. The text
        // count inside a day further down fails the whole reply too, even though the server's day
        // lists are not what the caller receives.
        QTest::addRow("a count as text") << envelope(Json {{"totalLearnedWords", "31"}});
        QTest::addRow("a fractional count") << envelope(Json {{"todayLearnedWords", 2.5}});
        QTest::addRow("a day with a text count")
            << envelope(Json {{"recentSevenDays", Json::array({{{"date", "2026-12-16"}, {"wordCount", "1"}}})}});
        QTest::addRow("no body") << Reply::json(QByteArray());
        // Status 200 alone does not make a success; the body must also decode.
        QTest::addRow("an HTML page") << Reply {.status = 200, .body = "<html>502</html>", .contentType = "text/html"};
    }
    void failures()
    {
        QFETCH(Reply, reply);
        Session s;
        s.app.server.setReply(statisticsPath, reply);
        LearningStatisticsService service(s.app.http.get(), s.session());
        QVERIFY(!fetch(service));
        // Exactly one request means that a failure is not retried, and the missing key shows that
        // nothing was saved before the reply had been judged.
        QCOMPARE(s.sent(statisticsPath), 1);
        QVERIFY(!s.store->contains(u"learning_statistics_u-1_today"_qs));
    }

    // An answer that lands after a sign-out or a change of user belongs to
    // the session that ended: it saves no day, under either id.
    void staleAnswer_data() { Session::addSessionEnds(); }
    void staleAnswer()
    {
        QFETCH(QString, change);
        Session s;
        s.app.server.setReply(statisticsPath, slowEnvelope(statisticsJson(5, 5)));
        LearningStatisticsService service(s.app.http.get(), s.session());
        // The order matters here. The task is started but not awaited, the test waits until the
        // server has seen the request, and only then ends the session while the slow reply is
        // still on its way. Ending it sooner would repeat signedOutSendsNothing(). The task is
        // moved into waitFor because it cannot be copied.
        QCoro::Task<std::optional<LearningStatisticsDto>> running = service.getLearningStatistics();
        QTRY_COMPARE(s.sent(statisticsPath), 1);
        s.endSession(change);
        QVERIFY(!QCoro::waitFor(std::move(running)));
        for (const QString &id : s.everyId())
            QVERIFY(!s.store->contains(u"learning_statistics_" + id + u"_today"));
    }

    void clearLocalStorage()
    {
        Session s;
        s.app.server.setReply(statisticsPath, envelope(statisticsJson(5, 5)));
        LearningStatisticsService service(s.app.http.get(), s.session());
        QVERIFY(fetch(service));
        // The key must exist before the clearing, or its absence afterwards would prove nothing.
        QVERIFY(s.store->contains(u"learning_statistics_u-1_learning_calendar"_qs));
        service.clearLocalStorage();
        QVERIFY(!s.store->contains(u"learning_statistics_u-1_learning_calendar"_qs));
        QCOMPARE(wordsOfFirst(service), qint64(0));
    }

private:
    // constFirst() needs a list with entries. That holds for a signed-in user even after clearing,
    // as an empty store still reads as seven days with 0 words.
    static qint64 wordsOfFirst(LearningStatisticsService &service)
    {
        return service.storage().getRecentSevenDays().constFirst().wordCount;
    }
};

// Both classes carry Q_OBJECT inside a .cpp file, so the .moc include at the end must stay for
// their meta-object code to be built.
QY_REGISTER_TEST(TestStatisticsFigures);
QY_REGISTER_TEST(TestStatisticsFetch);
#include "tst_statistics_service.moc"
