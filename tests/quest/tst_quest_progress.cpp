/*
 * Runs QuestProgressService against a real store and checks both sides: what the service returns
 * and what the store holds under its keys. The cases share a pattern: a Progress fixture supplies
 * the store, a test may put values in it, start() yields the service that loads them, and reopen()
 * followed by another start() plays the next run of the app. Values must therefore be in the store
 * before start(). Slots ending in _data fill the rows that the slot of the same name fetches, one
 * run per row.
 */
#include "base/sp_service.h"
#include "fake_clock.h"
#include "quest_fixture.h"
#include "store_aside.h"
#include "test_support.h"

#include <QTest>

namespace {
using QuestFixture::Progress;
const QString unlockedKey = QuestProgressService::unlockedLevelsEntry.key();
const QString completedKey = QuestProgressService::completedLevelsEntry.key();
const QString progressKey = QuestProgressService::recordsEntry.key();

// Builds one stored record as JSON text. `extra` lands right before the closing brace, so it has
// to bring its own leading comma, as in `, "attempts": 2`. The total is the literal 4 in front of
// the %4 placeholder. All four values go into a single arg() call, which replaces them in one
// pass, so a percent sign inside a value is not taken for a placeholder.
QString recordText(const char *levelId, bool completed, int score, const char *extra = "")
{
    return QString::fromUtf8(R"({"levelId": "%1", "isCompleted": %2, "score": %3, "correctCount": 3, "totalCount": 4%4})")
        .arg(QString::fromUtf8(levelId), completed ? u"true"_qs : u"false"_qs, QString::number(score),
             QString::fromUtf8(extra));
}
} // namespace

// The quest progress in the device's store: three keys, written through.
class TestQuestProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStart()
    {
        Progress p;
        QuestProgressService &service = p.start();
        QCOMPARE(service.unlockedLevels(), QStringList{u"level_1"_qs});
        QCOMPARE(p.store->getList(unlockedKey), QStringList{u"level_1"_qs});
        // Starting writes the unlocked list only; the other two keys stay absent until there is
        // something to save, unlike after a reset, which leaves them present but empty.
        QVERIFY(!p.store->contains(completedKey));
        QVERIFY(!p.store->contains(progressKey));
        QVERIFY(service.progressRecords().isEmpty());
    }

    void loadedState_data()
    {
        QTest::addColumn<QStringList>("unlocked");
        QTest::addColumn<QString>("records");
        QTest::addColumn<QStringList>("expectUnlocked");
        QTest::addColumn<QStringList>("expectIds");
        QTest::addColumn<QList<int>>("expectAttempts");
        // The null records text means the progress key is not written at all. The empty unlocked
        // list is repaired to level_1, in the store too.
        QTest::addRow("an empty unlocked list") << QStringList() << QString() << QStringList{u"level_1"_qs}
                                                << QStringList() << QList<int>();
        // A stored record without "attempts" counts as one attempt, while a record made by a mere
        // visit starts at zero.
        QTest::addRow("no attempts: one")
            << QStringList{u"level_1"_qs, u"level_2"_qs} << (u"{\"level_1\": "_qs + recordText("level_1", true, 90) + u"}")
            << QStringList{u"level_1"_qs, u"level_2"_qs} << QStringList{u"level_1"_qs} << QList<int>{1};
        QTest::addRow("null attempts: one, null time")
            << QStringList{u"level_3"_qs}
            << (u"{\"level_3\": "_qs + recordText("level_3", false, 0, R"(, "completedAt": null, "attempts": null)") + u"}")
            << QStringList{u"level_3"_qs} << QStringList{u"level_3"_qs} << QList<int>{1};
        // Only level_1 and level_9 load, with 2 and 3 attempts. The others fail one by one:
        // level_2 has text for a boolean, level_5 a time that does not parse, level_6 is a number
        // instead of an object, and the record under level_7 names level_8. One bad record must
        // not cost its neighbours.
        QTest::addRow("bad records among good ones")
            << QStringList{u"level_1"_qs}
            << (u"{\"level_1\": "_qs + recordText("level_1", true, 70, R"(, "attempts": 2)")
                + u", \"level_2\": {\"levelId\": \"level_2\", \"isCompleted\": \"yes\"}"
                + u", \"level_5\": " + recordText("level_5", true, 80, R"(, "completedAt": "not a time")")
                + u", \"level_6\": 7, \"level_7\": " + recordText("level_8", true, 60)
                + u", \"level_9\": " + recordText("level_9", true, 100, R"(, "completedAt": "2026-03-04T05:06:07.008", "attempts": 3)")
                + u"}")
            << QStringList{u"level_1"_qs} << QStringList{u"level_1"_qs, u"level_9"_qs} << QList<int>{2, 3};
    }
    // What a store left by an earlier run loads as, and that a save writes
    // back what could not be read exactly as it was stored.
    void loadedState()
    {
        QFETCH(QStringList, unlocked);
        QFETCH(QString, records);
        Progress p;
        p.store->setList(unlockedKey, unlocked);
        if (!records.isEmpty())
            p.store->setString(progressKey, records);
        QuestProgressService &service = p.start();
        QTEST(service.unlockedLevels(), "expectUnlocked");
        // The store is compared as well, since a repaired list has to be written back and not just
        // held in memory.
        QTEST(p.store->getList(unlockedKey), "expectUnlocked");
        QStringList ids;
        QList<int> attempts;
        for (const LevelProgressData &record : service.progressRecords()) {
            ids.append(record.levelId);
            attempts.append(record.attempts);
        }
        QTEST(ids, "expectIds");
        QTEST(attempts, "expectAttempts");
        // Without records there is nothing to compare, and parsing an empty text would throw.
        if (records.isEmpty())
            return;
        const Json before = Json::parse(toStdString(records));
        // level_20 has no record in these rows, so this visit does cause a save; visiting a level
        // that already has a record would write nothing.
        service.markLevelAsVisited(u"level_20"_qs);
        const Json after = p.stored();
        for (auto it = before.begin(); it != before.end(); ++it) {
            // Records that loaded are skipped, because the service may write them back in its own
            // form, for example with the attempts filled in. Just the unread ones must match their
            // old text.
            if (ids.contains(toQString(it.key())))
                continue;
            QVERIFY2(after.contains(it.key()), it.key().c_str()); // kept as stored
            QCOMPARE(toQString(after.at(it.key()).dump()), toQString(it.value().dump()));
        }
        QVERIFY(after.contains("level_20"));
    }

    // A record that is no JSON object, or too deep or too big to read, is
    // kept whole in the file beside the store before the next save; the
    // quest opens with no records, the other keys as they were.
    void unreadableProgressIsKeptAside_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("cut short") << u"{\"level_1\": {\"levelId\""_qs;
        QTest::addRow("not an object") << u"[1, 2]"_qs;
        // The brackets balance, so this is well-formed JSON; its depth alone makes it unreadable
        // here.
        QTest::addRow("a hundred thousand deep")
            << u"{\"level_1\": "_qs + QString(100000, u'[') + QString(100000, u']') + u'}';
        // 50 << 20 is 52,428,800 characters of padding. The level_1 record in front of it is good,
        // yet it is not loaded: the text is refused as a whole.
        QTest::addRow("fifty megabytes")
            << u"{\"level_1\": "_qs + recordText("level_1", true, 90) + u", \"pad\": \"" + QString(50 << 20, u'x')
                   + u"\"}";
    }

    void unreadableProgressIsKeptAside()
    {
        QFETCH(QString, text);
        Progress p;
        QVERIFY(p.store->setList(unlockedKey, {u"level_1"_qs, u"level_2"_qs}));
        QVERIFY(p.store->setList(completedKey, {u"level_1"_qs}));
        QVERIFY(p.store->setString(u"other"_qs, u"雀言坊"_qs));
        QVERIFY(p.store->setString(progressKey, text));
        p.reopen(); // as the next start finds it
        QuestProgressService &service = p.start();
        QVERIFY(service.progressRecords().isEmpty());
        // The key is already gone after start(), before anything has been saved.
        QVERIFY(!p.store->contains(progressKey));
        QCOMPARE(service.unlockedLevels(), (QStringList{u"level_1"_qs, u"level_2"_qs}));
        QCOMPARE(service.completedLevels(), QStringList{u"level_1"_qs});
        QCOMPARE(p.store->getString(u"other"_qs), u"雀言坊"_qs);
        const QStringList asides = StoreAside::files(p.store->databasePath());
        QCOMPARE(asides.size(), 1);
        const std::optional<StoreAside::Row> kept = StoreAside::row(asides.first(), progressKey);
        QVERIFY(kept);
        // The copy must equal the stored text byte for byte, including its length.
        QVERIFY(kept->bytes == text.toUtf8());
        // level_2 is unlocked but lost its record with the unreadable text, so the visit creates a
        // new one and the progress key comes back.
        service.markLevelAsVisited(u"level_2"_qs);
        QVERIFY(p.stored().contains("level_2"));
        p.reopen();
        QCOMPARE(p.start().progressOf(u"level_2"_qs).has_value(), true);
        // The second start finds readable progress, so it adds no further file; the list is the
        // same as before.
        QCOMPARE(StoreAside::files(p.store->databasePath()), asides);
    }

    // Earlier versions kept an unreadable progress text under a key of its
    // own: it joins the other values kept aside, and the records still read.
    void earlierBrokenTextIsKeptAside()
    {
        Progress p;
        const QString brokenKey = QuestProgressService::earlierBrokenEntry.key();
        // The key is spelled out here on purpose of the check: stores on devices hold this exact
        // text, and a changed constant would no longer find the value.
        QCOMPARE(brokenKey, u"quest_learning_progress_broken"_qs);
        QVERIFY(p.store->setString(brokenKey, u"{\"level_1\": [oops"_qs));
        QVERIFY(p.store->setString(progressKey, u"{\"level_1\": "_qs + recordText("level_1", true, 90) + u'}'));
        p.reopen();
        QuestProgressService &service = p.start();
        QVERIFY(service.progressOf(u"level_1"_qs));
        QVERIFY(!p.store->contains(brokenKey));
        const QStringList asides = StoreAside::files(p.store->databasePath());
        QCOMPARE(asides.size(), 1);
        const std::optional<StoreAside::Row> kept = StoreAside::row(asides.first(), brokenKey);
        QVERIFY(kept);
        QCOMPARE(kept->bytes, QByteArray("{\"level_1\": [oops"));
    }

    // Visits, passes and unlocking, as the map and a level record them, and
    // the state a later run reads back.
    void visitsAndPasses()
    {
        // Declared before the fixture, so it is destroyed after it.
        FakeClock clock;
        clock.setDateTime(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9, 10)));
        Progress p;
        QuestProgressService &service = p.start();

        service.markLevelAsVisited(u"level_3"_qs);
        const LevelProgressData visit = *service.progressOf(u"level_3"_qs);
        QVERIFY(!visit.isCompleted && visit.attempts == 0 && !visit.completedAt);
        QVERIFY(service.completedLevels().isEmpty());
        // A second visit writes nothing: what the store holds meanwhile stays.
        p.store->setString(progressKey, u"{}"_qs);
        // The service already holds the record from the first visit, so the planted {} survives.
        service.markLevelAsVisited(u"level_3"_qs);
        QCOMPARE(p.store->getString(progressKey), u"{}"_qs);

        service.completeLevel(u"level_3"_qs, 80, 20, 25);
        clock.advance(60'000);
        // The latest pass replaces the earlier one even when it is worse: 72 with 18 right takes
        // the place of 80 with 20. Attempts go from 0 after the visit to 1 and then 2.
        service.completeLevel(u"level_3"_qs, 72, 18, 25);
        const LevelProgressData passed = *service.progressOf(u"level_3"_qs);
        QCOMPARE(passed.attempts, 2);
        QCOMPARE(passed.score, 72);
        QCOMPARE(passed.correctCount, 18);
        // The start time 07:08:09.010 plus 60,000 ms gives 07:09:09.010, the time of the second
        // pass.
        QCOMPARE(passed.completedAt, QDateTime(QDate(2026, 5, 6), QTime(7, 9, 9, 10)));
        // Two passes of one level list it once.
        QCOMPARE(service.completedLevels(), QStringList{u"level_3"_qs});
        // Passing level_3 adds level_4 alone, and once. Neither the visit nor the pass unlocks
        // level_3 itself, and level_2 is not filled in.
        QCOMPARE(service.unlockedLevels(), (QStringList{u"level_1"_qs, u"level_4"_qs}));
        QCOMPARE(toQString(p.stored()["level_3"]["completedAt"].get<std::string>()), u"2026-05-06T07:09:09.010"_qs);

        service.completeLevel(u"level_5"_qs, 100, 0, 0); // no questions: 0 %, no division by zero
        QCOMPARE(service.unlockedLevels().last(), u"level_6"_qs);
        // An id without a level number has no next level: the pass is recorded as completed, but
        // the unlocked list keeps its end.
        service.completeLevel(u"bonus"_qs, 90, 9, 10);
        QCOMPARE(service.unlockedLevels().last(), u"level_6"_qs);

        // Taken before reopening, to compare with what the later run loads, position by position.
        const QList<LevelProgressData> records = service.progressRecords();
        const QStringList unlocked = service.unlockedLevels();
        p.reopen();
        QuestProgressService &later = p.start();
        QCOMPARE(later.unlockedLevels(), unlocked);
        QCOMPARE(later.completedLevels(), (QStringList{u"level_3"_qs, u"level_5"_qs, u"bonus"_qs}));
        QCOMPARE(later.progressRecords().size(), records.size());
        for (qsizetype i = 0; i < records.size(); ++i)
            QCOMPARE(toQString(later.progressRecords().at(i).toJson().dump()), toQString(records.at(i).toJson().dump()));
    }

    void unlockAllAndReset()
    {
        Progress p;
        QuestProgressService &service = p.start();
        service.markLevelAsVisited(u"level_2"_qs);
        service.completeLevel(u"level_2"_qs, 90, 9, 10);
        service.unlockAllLevels();
        // level_1 and level_3 were unlocked before the call; a total of 30 shows that they were
        // not added a second time.
        QCOMPARE(service.unlockedLevels().size(), 30);
        QVERIFY(!service.unlockedLevels().contains(u"level_0"_qs));
        QVERIFY(!service.unlockedLevels().contains(u"level_31"_qs));
        QCOMPARE(p.store->getList(unlockedKey), service.unlockedLevels());
        // All there already: nothing is written.
        p.store->setList(unlockedKey, {u"x"_qs});
        service.unlockAllLevels();
        QCOMPARE(p.store->getList(unlockedKey), QStringList{u"x"_qs});

        service.resetAllProgress();
        QCOMPARE(p.store->getList(unlockedKey), QStringList{u"level_1"_qs});
        QCOMPARE(p.store->getList(completedKey), QStringList());
        // A reset stores an empty list here and {} below instead of removing the keys.
        QVERIFY(p.store->contains(completedKey));
        QCOMPARE(p.store->getString(progressKey), u"{}"_qs);
        QVERIFY(service.progressRecords().isEmpty() && service.completedLevels().isEmpty());
    }

    void nextLevelId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("next");
        QTest::addRow("level_5") << u"level_5"_qs << u"level_6"_qs;
        // The next id is not capped at the 30 levels that unlockAllLevels() fills in.
        QTest::addRow("level_32") << u"level_32"_qs << u"level_33"_qs;
        // The match may start inside the id and the first one counts: level_9 gives level_10, and
        // the trailing level_2 is ignored.
        QTest::addRow("first match") << u"x_level_9_level_2"_qs << u"level_10"_qs;
        QTest::addRow("no number") << u"level_"_qs << QString();
        QTest::addRow("no pattern") << u"bonus"_qs << QString();
        // More digits than a 64-bit integer can hold give no next level instead of a wrapped
        // number.
        QTest::addRow("too large") << u"level_99999999999999999999999"_qs << QString();
    }
    void nextLevelId()
    {
        QFETCH(QString, id);
        // No result is turned into an empty string, which is how the rows write it.
        QTEST(QuestProgressService::nextLevelId(id).value_or(QString()), "next");
    }
};

QY_REGISTER_TEST(TestQuestProgress);
#include "tst_quest_progress.moc"
