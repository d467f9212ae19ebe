/*
 * Checks how typed entries read and write the preferences store: StoredRecord for values kept as
 * JSON text, StoredValue for plain settings. entryOf() hides the C++ type of a record behind a key
 * and two functions, so one table and a few data-driven tests can cover many record types. A row
 * names its entry; the test looks it up in entries(), puts raw text under its key, reads it
 * through the entry and compares a short textual form. Each row works on a fresh store that init()
 * opens and cleanup() closes. StoreAside is used to inspect the files that receive unreadable
 * values.
 */
#include "store_aside.h"
#include "test_support.h"

#include "base/bean/config_bean.h"
#include "base/services/app_config_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "base/stored_entry.h"
#include "domain/learning/learning_record_save_service.h"
#include "domain/morphology/stress_service.h"
#include "domain/statistics/leaderboard_service.h"
#include "domain/statistics/learning_statistics_storage_service.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/quest_learning/services/quest_progress_service.h"
#include "modules/walkman/managers/walkman_config_manager.h"

#include <QDir>
#include <QTest>

#include <functional>

namespace {

// One record the program keeps as JSON text: where it lives and how its
// read value is told, for the rows below.
struct Entry
{
    // The complete key with the owner already worked in, such as leaderboard_cache_u-1 for owner
    // u-1.
    QString key;
    // The value read through the entry, told in short; nullopt when none.
    std::function<std::optional<QString>(SpService *)> read;
    // Reads the value and writes it back through the entry.
    std::function<bool(SpService *)> rewrite;
};

// The record is captured by reference, so it must outlive the Entry; owner and tell are copied
// because the functions run after this one has returned. Callers spell out T, since the compiler
// cannot deduce it by matching a lambda against std::function.
template<typename T>
Entry entryOf(const StoredRecord<T> &record, const QString &owner, std::function<QString(const T &)> tell)
{
    return Entry{record.key(owner),
                 [&record, owner, tell](SpService *store) -> std::optional<QString> {
                     // Reading can change the store, because an unreadable value is moved aside by
                     // the read. A second call may therefore meet a key that is gone.
                     const std::optional<T> value = record.read(store, owner);
                     return value ? std::optional(tell(*value)) : std::nullopt;
                 },
                 [&record, owner](SpService *store) {
                     // False stands for two cases, a value that could not be read and a write that
                     // failed. Nothing is written in the first.
                     const std::optional<T> value = record.read(store, owner);
                     return value && record.write(store, *value, owner);
                 }};
}

// Tells each day as date=count with spaces between, such as "2026-12-16=12 2026-12-15=0". The
// single-day entry and the window entry share it.
QString days(const QList<LearningDayRecordDto> &list)
{
    QStringList out;
    for (const LearningDayRecordDto &day : list)
        out.append(day.date + u'=' + QString::number(day.wordCount));
    return out.join(u' ');
}

// The stores that keep a record as JSON text, by name.
const QHash<QString, Entry> &entries()
{
    // Built on the first call and kept until the process ends. Every name in the table also gets
    // the general rows of unreadableIsKeptAside_data().
    static const QHash<QString, Entry> all{
        {u"grammar"_qs, entryOf<GrammarController::Scores>(GrammarController::storedScores, {},
                                                           [](const GrammarController::Scores &scores) -> QString {
                                                               QStringList out;
                                                               // Follows the order in which the record holds its
                                                               // topics. Sorting by id would put cases_genitive
                                                               // first and fail the grammar row, which expects
                                                               // noun_cases, tenses, cases_genitive.
                                                               for (const auto &[id, score] : scores)
                                                                   out.append(id + u'=' + QString::number(score));
                                                               return out.join(u' ');
                                                           })},
        {u"quest"_qs, entryOf<QuestProgressService::Records>(
                          QuestProgressService::recordsEntry, {},
                          [](const QuestProgressService::Records &records) -> QString {
                              QStringList out;
                              // The form is id:score/attempts, followed by @ and the completion
                              // time only if there is one: "level_1:90/2@2026-12-16T09:00:00"
                              // against "level_2:0/0".
                              for (const LevelProgressData &r : records.read)
                                  out.append(r.levelId + u':' + QString::number(r.score) + u'/'
                                             + QString::number(r.attempts)
                                             + (r.completedAt ? u'@' + r.completedAt->toString(Qt::ISODate) : u""_qs));
                              // Records that did not decode are told by their key alone, which
                              // lets a row show that they were kept rather than dropped.
                              for (auto it = records.unreadable.begin(); it != records.unreadable.end(); ++it)
                                  out.append(u"unread:"_qs + toQString(it.key()));
                              return out.join(u' ');
                          })},
        {u"walkman"_qs, entryOf<WalkmanConfig>(WalkmanConfigManager::stored, {},
                                               [](const WalkmanConfig &c) -> QString {
                                                   // Tells three of the eight stored fields. The others
                                                   // are covered where todaysTextsRead() compares the
                                                   // rewritten text as a whole.
                                                   return u"repeat="_qs + QString::number(c.repeatCount) + u" speed="
                                                          + QString::number(c.playbackSpeed) + u" next="
                                                          + (c.autoPlayNext ? u"on"_qs : u"off"_qs);
                                               })},
        {u"app config"_qs, entryOf<ConfigBean>(ConfigManager::stored, {},
                                               [](const ConfigBean &c) -> QString {
                                                   // -1 marks a configuration without a category list,
                                                   // so it cannot be confused with an empty list, which
                                                   // gives 0.
                                                   return c.latestVersion.value_or(u"-"_qs) + u" categories="
                                                          + QString::number(c.categories ? c.categories->size() : -1);
                                               })},
        {u"user"_qs, entryOf<UserInfoBean>(UserManager::storedUser, {},
                                           [](const UserInfoBean &u) -> QString {
                                               // A missing id or nickname shows as "-" and a
                                               // missing token as "none", so absent fields are
                                               // visible in the comparison.
                                               return u.userId.value_or(u"-"_qs) + u' ' + u.nickname.value_or(u"-"_qs)
                                                      + u" token=" + u.sessionToken.value_or(u"none"_qs);
                                           })},
        {u"leaderboard page"_qs, entryOf<LeaderboardResponseDto>(LeaderboardService::cachedPage, u"u-1"_qs,
                                                                 [](const LeaderboardResponseDto &page) -> QString {
                                                                     // value(0) returns a default-built user when the
                                                                     // list is empty, where indexing would be out of
                                                                     // range.
                                                                     return page.topUsers.value(0).nickname + u" of "
                                                                            + QString::number(page.totalUsers);
                                                                 })},
        {u"rank history"_qs, entryOf<RankHistory>(LeaderboardService::rankHistory, u"u-1"_qs,
                                                  [](const RankHistory &h) -> QString {
                                                      // Qt::ISODate leaves out the milliseconds, so a
                                                      // stored 09:00:00.000 is told as 09:00:00.
                                                      return QString::number(h.rank) + u" on "
                                                             + h.date.toString(Qt::ISODate);
                                                  })},
        {u"statistics today"_qs, entryOf<LearningDayRecordDto>(LearningStatisticsStorageService::storedToday,
                                                               u"u-1"_qs,
                                                               [](const LearningDayRecordDto &day) -> QString {
                                                                   // Wraps the one day in a list to reuse days().
                                                                   return days({day});
                                                               })},
        {u"statistics window"_qs, entryOf<QList<LearningDayRecordDto>>(
                                      LearningStatisticsStorageService::recent.stored, u"u-1"_qs, &days)},
        {u"unsent records"_qs, entryOf<QList<LearningRecordBatch>>(
                                   LearningRecordSaveService::storedUnsent, u"u-1"_qs,
                                   [](const QList<LearningRecordBatch> &batches) -> QString {
                                       QStringList out;
                                       for (const LearningRecordBatch &b : batches)
                                           out.append(b.wordbookId + u':' + b.wordIds.join(u','));
                                       return out.join(u' ');
                                   })},
        {u"stress cache"_qs, entryOf<StressService::Cached>(StressService::cachedEntry, u"дом"_qs,
                                                            [](const StressService::Cached &c) -> QString {
                                                                // The cache time is told as the text it is stored
                                                                // as, so unlike the parsed dates it keeps its .000.
                                                                return c.result.stressedWord + u" at " + c.cacheTime;
                                                            })},
    };
    return all;
}

} // namespace

// Every record kept as JSON text under a key reads what the program wrote
// before it had typed entries, and writes it back unchanged; a value it
// cannot read goes one way: aside, as stored, and the feature's fallback.
class TestStoredEntries : public QObject
{
    Q_OBJECT

    std::unique_ptr<SpService> m_store;

private Q_SLOTS:
    // Qt Test runs this before each row and skips the row's body if the check at the end fails, so
    // the tests can use m_store without testing it for null.
    void init()
    {
        // The folder name joins the test function and the row's tag, with the tag's spaces turned
        // into underscores. Tests without rows have no tag, and the name then ends in the hyphen.
        const QString dir = TestSupport::sandboxRoot() + u"/stored-" + QString::fromLatin1(QTest::currentTestFunction())
                            + u'-' + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_');
        // Clears what an earlier run may have left. Old keys or aside files would spoil the checks
        // that expect none, or exactly one.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        m_store = std::make_unique<SpService>(dir + u"/preferences.sqlite");
        QVERIFY(m_store->init().ok());
    }
    // Also called after a failed row, so the database is closed before the next init() replaces
    // the pointer.
    void cleanup() { m_store.reset(); }

    // Texts as the program writes them today, and the value each reads as.
    void todaysTextsRead_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key"); // where the program writes it (user u-1, the word дом)
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::addRow("grammar scores in topic order")
            << u"grammar"_qs << u"grammar_progress"_qs << uR"({"noun_cases":1.0,"tenses":0.5,"cases_genitive":0.0})"_qs
            << u"noun_cases=1 tenses=0.5 cases_genitive=0"_qs;
        // The object under level_3 does not decode and is told as unread:level_3. It still has to
        // come back in the rewritten text, since that is compared with the stored text in full.
        QTest::addRow("quest records, one unreadable kept")
            << u"quest"_qs << u"quest_learning_progress"_qs
            << uR"({"level_1":{"levelId":"level_1","isCompleted":true,"score":90,"correctCount":9,"totalCount":10,)"
               uR"("completedAt":"2026-12-16T09:00:00.000","attempts":2},)"
               uR"("level_2":{"levelId":"level_2","isCompleted":false,"score":0,"correctCount":0,"totalCount":0,)"
               uR"("completedAt":null,"attempts":0},"level_3":{"levelId":"level_9"}})"_qs
            << u"level_1:90/2@2026-12-16T09:00:00 level_2:0/0 unread:level_3"_qs;
        QTest::addRow("walkman settings")
            << u"walkman"_qs << u"walkman_config"_qs
            << uR"({"repeatCount":2,"showWordInfo":true,"autoPlayNext":false,"playbackSpeed":1.5,"wordInterval":1,)"
               uR"("spellLettersEnabled":false,"skipExamples":false,"onlyPlayWord":false})"_qs
            << u"repeat=2 speed=1.5 next=off"_qs;
        QTest::addRow("app configuration")
            << u"app config"_qs << u"appConfig"_qs
            << uR"({"needUpdate":1,"latestVersion":"1.4.0","updateInfo":null,"downloadUrl":null,)"
               uR"("loadImageSource":1,"categories":[{"categoryId":3,"categoryName":"考试"}]})"_qs
            << u"1.4.0 categories=1"_qs;
        QTest::addRow("user record without its token")
            << u"user"_qs << u"userInfo"_qs
            << uR"({"sessionToken":null,"userId":"u-1","email":"a@queyan.example","avatar":null,"nickname":"小雀",)"
               uR"("phone":null,"startDate":null,"continuousLearning":12,"wxOpenid":null,"appleUid":null,)"
               uR"("isWxBound":0,"inviteCode":null,"gender":null})"_qs
            << u"u-1 小雀 token=none"_qs;
        QTest::addRow("leaderboard page")
            << u"leaderboard page"_qs << u"leaderboard_cache_u-1"_qs
            << uR"({"topUsers":[{"userid":"u-2","nickname":"甲","avatar":"","rank":1,"totalWordsLearned":300,)"
               uR"("continuousLearningDays":5,"score":900.0,"isCurrentUser":false}],"currentUser":null,)"
               uR"("totalUsers":2,"updateTime":"2026-12-16 09:00","isInTopHundred":true,"currentPage":1,)"
               uR"("pageSize":20,"totalPages":1,"hasMore":false})"_qs
            << u"甲 of 2"_qs;
        QTest::addRow("rank history") << u"rank history"_qs << u"rank_history_u-1"_qs << uR"({"rank":5,"date":"2026-12-16T09:00:00.000"})"_qs
                                      << u"5 on 2026-12-16T09:00:00"_qs;
        QTest::addRow("statistics today")
            << u"statistics today"_qs << u"learning_statistics_u-1_today"_qs
            << uR"({"date":"2026-12-16","wordCount":12,"durationMinutes":30,"hasLearned":true})"_qs
            << u"2026-12-16=12"_qs;
        QTest::addRow("statistics window")
            << u"statistics window"_qs << u"learning_statistics_u-1_recent_seven_days"_qs
            << uR"([{"date":"2026-12-16","wordCount":12,"durationMinutes":30,"hasLearned":true},)"
               uR"({"date":"2026-12-15","wordCount":0,"durationMinutes":0,"hasLearned":false}])"_qs
            << u"2026-12-16=12 2026-12-15=0"_qs;
        // The owner stands at the front of this key, at the end of leaderboard_cache_u-1 and in
        // the middle of learning_statistics_u-1_today. The layout belongs to each record and
        // cannot be worked out from the others.
        QTest::addRow("unsent learning records")
            << u"unsent records"_qs << u"u-1unsentLearningRecords"_qs
            << uR"([{"wordbookId":"b1","learningMode":"traditional","wordIds":["w1","w2"],)"
               uR"("correctList":[true,false],"review":false}])"_qs
            << u"b1:w1,w2"_qs;
        QTest::addRow("stress cache")
            << u"stress cache"_qs << u"stress_cache_дом"_qs
            << uR"({"result":{"success":true,"original_word":"дом","stressed_word":"до́м","has_stress":true,)"
               uR"("confidence":1.0,"source":"雀言坊","alternatives":[]},"cacheTime":"2026-03-01T10:00:00.000"})"_qs
            << u"до́м at 2026-03-01T10:00:00.000"_qs;
    }
    void todaysTextsRead()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        // value() returns a copy, and binding it to a const reference keeps it alive until the
        // test ends. A misspelt name would give an Entry with empty functions, and calling one of
        // those throws std::bad_function_call.
        const Entry &e = entries().value(entry);
        // Pins the key itself. A changed key would read and write without error here, yet existing
        // users' data would no longer be found.
        QTEST(e.key, "key");
        QVERIFY(m_store->setString(e.key, stored));
        QTEST(e.read(m_store.get()).value_or(u"<none>"_qs), "read");
        // The short form hides details that the rewrite must keep. A score of 1.0 is told as 1 but
        // has to be written as 1.0 again, and field order and null fields must survive as well.
        QVERIFY(e.rewrite(m_store.get()));
        QCOMPARE(m_store->getString(e.key), stored); // the format is the one it was
        // Holds for the quest row too: its unreadable level stays inside the record, so no aside
        // file is made.
        QVERIFY(StoreAside::files(m_store->databasePath()).isEmpty());
    }

    // Nothing stored, "" and the JSON null of earlier versions are no value
    // and stay where they are.
    void absentValues_data()
    {
        QTest::addColumn<QString>("entry");
        // The optional keeps "no such key" apart from a key that holds text without a value, and
        // the test needs that difference when it checks contains().
        QTest::addColumn<std::optional<QString>>("stored");
        for (const QString &entry : {u"user"_qs, u"walkman"_qs, u"quest"_qs}) {
            QTest::addRow("%s: nothing", qPrintable(entry)) << entry << std::optional<QString>();
            QTest::addRow("%s: empty", qPrintable(entry)) << entry << std::optional<QString>(u""_qs);
            QTest::addRow("%s: null", qPrintable(entry)) << entry << std::optional<QString>(u"null"_qs);
        }
    }
    void absentValues()
    {
        QFETCH(QString, entry);
        QFETCH(std::optional<QString>, stored);
        const Entry &e = entries().value(entry);
        if (stored)
            m_store->setString(e.key, *stored);
        // Three different states of the store give the same answer here; the next check tells them
        // apart.
        QVERIFY(!e.read(m_store.get()));
        // Reading must neither remove a stored text nor create a key that was not there.
        QCOMPARE(m_store->contains(e.key), stored.has_value());
        QVERIFY(StoreAside::files(m_store->databasePath()).isEmpty());
        // A null store is an accepted argument and reads as no value.
        QVERIFY(!e.read(nullptr));
    }

    // Not JSON, too deep, or JSON the record's decoder refuses: moved aside
    // byte for byte, the key reads as absent, the other keys stay.
    void unreadableIsKeptAside_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        // 100 opening and 100 closing brackets are well-formed JSON, so this text is refused for
        // its depth and not for its syntax.
        const QString deep = QString(100, u'[') + QString(100, u']');
        // Two rows for each of the 11 entries make 22. QHash gives its keys in no fixed order, so
        // the rows must not depend on each other.
        for (const QString &entry : entries().keys()) {
            QTest::addRow("%s: cut short", qPrintable(entry)) << entry << u"{\"a\": [1, "_qs;
            QTest::addRow("%s: too deep", qPrintable(entry)) << entry << deep;
        }
        // From here on the texts are well-formed JSON that the record's own decoder has to refuse:
        // the wrong outer kind, such as [0.5] for the grammar scores, a field of the wrong type,
        // such as "3" for a number, or a missing field, such as a rank without its date.
        QTest::addRow("grammar: a list") << u"grammar"_qs << u"[0.5]"_qs;
        QTest::addRow("quest: a list") << u"quest"_qs << u"[1, 2]"_qs;
        QTest::addRow("walkman: repeat as text") << u"walkman"_qs << uR"({"repeatCount":"3"})"_qs;
        QTest::addRow("app config: a number") << u"app config"_qs << u"5"_qs;
        QTest::addRow("user: a nickname of 5") << u"user"_qs << uR"({"nickname":5})"_qs;
        QTest::addRow("leaderboard: users as text") << u"leaderboard page"_qs << uR"({"totalUsers":"3"})"_qs;
        QTest::addRow("rank history: no date") << u"rank history"_qs << uR"({"rank":3})"_qs;
        QTest::addRow("statistics window: an object")
            << u"statistics window"_qs << uR"({"date":"2026-12-16","wordCount":3})"_qs;
        QTest::addRow("unsent records: an object") << u"unsent records"_qs << uR"({"wordbookId":"b1"})"_qs;
        QTest::addRow("stress cache: no time") << u"stress cache"_qs << uR"({"result":{"success":true}})"_qs;
    }
    void unreadableIsKeptAside()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        const Entry &e = entries().value(entry);
        QVERIFY(m_store->setString(e.key, stored));
        // A neighbour that must survive, which shows that only the one key is moved and not the
        // whole store.
        QVERIFY(m_store->setString(u"other"_qs, u"雀言坊"_qs));
        // The read does the moving, so it has to come before the checks on the key and the aside
        // file.
        QVERIFY(!e.read(m_store.get()));
        QVERIFY(!m_store->contains(e.key));
        QCOMPARE(m_store->getString(u"other"_qs), u"雀言坊"_qs);
        const QStringList asides = StoreAside::files(m_store->databasePath());
        QCOMPARE(asides.size(), 1);
        // The aside file is itself looked up by key, so the value can be traced back to the entry
        // it came from.
        const std::optional<StoreAside::Row> kept = StoreAside::row(asides.first(), e.key);
        QVERIFY(kept);
        // Compares the raw bytes with the original text. A value parsed and written again could
        // differ in spacing, and the text that was cut short could not be reproduced at all.
        QCOMPARE(QString::fromUtf8(kept->bytes), stored);
        QVERIFY(!e.read(m_store.get())); // from now on the fallback
    }

    // A list read in part: the batches that read are used, and the list as
    // stored is kept aside, so the one that did not is not lost.
    void partlyReadableIsKeptAsideAndUsed()
    {
        // The second batch has a number where a word id belongs and does not decode, while the
        // first one is complete.
        const Entry &e = entries().value(u"unsent records"_qs);
        const QString stored = uR"([{"wordbookId":"b1","learningMode":"traditional","wordIds":["w1"],)"
                               uR"("correctList":[true],"review":false},{"wordbookId":"b2","wordIds":[7]}])"_qs;
        m_store->setString(e.key, stored);
        // A partial read still counts as a value: it holds b1 alone instead of being nullopt.
        QCOMPARE(e.read(m_store.get()), std::optional<QString>(u"b1:w1"_qs));
        const QStringList asides = StoreAside::files(m_store->databasePath());
        QCOMPARE(asides.size(), 1);
        // The copy is the full list with both batches and not just the failed one.
        QCOMPARE(QString::fromUtf8(StoreAside::row(asides.first(), e.key)->bytes), stored);
    }

    // A value of the program's settings: its default without a store or a
    // value, its own kind read back, the owner in its key.
    void storedValues()
    {
        // Each value pairs a key with the default that is returned when nothing usable is stored.
        const StoredValue<bool> flag{"isCardTiltEnabled", true};
        const StoredValue<int> count{"progressiveWordsPerGroup", 5};
        const StoredValue<double> real{"tts_rate", 0.5};
        const StoredValue<QString> text{StoredKey::around("leaderboard_cache_timestamp_"), u"-"_qs};
        // The default is not empty, so the check further down can tell a stored empty list from a
        // missing one.
        const StoredValue<QStringList> list{"dictionary_history", {u"a"_qs}};
        // A plain name takes the owner in front, giving u-1isCardTiltEnabled. StoredKey::around()
        // puts the owner after its first part, and before the second part if there is one.
        QCOMPARE(flag.key(u"u-1"_qs), u"u-1isCardTiltEnabled"_qs);
        QCOMPARE(text.key(u"u-1"_qs), u"leaderboard_cache_timestamp_u-1"_qs);
        QCOMPARE(StoredKey::around("learning_statistics_", "_today").of(u"u-1"_qs), u"learning_statistics_u-1_today"_qs);

        // Without a store, a read falls back to the default and a write reports false, so callers
        // need no null check of their own.
        QCOMPARE(flag.read(nullptr), true);
        QVERIFY(!flag.write(nullptr, false));
        // Nothing has been written yet, so both reads give their defaults. They have to stay above
        // the writes.
        QCOMPARE(count.read(m_store.get(), u"u-1"_qs), 5);
        QCOMPARE(list.read(m_store.get()), QStringList{u"a"_qs});

        QVERIFY(flag.write(m_store.get(), false, u"u-1"_qs));
        QVERIFY(count.write(m_store.get(), 20, u"u-1"_qs));
        QVERIFY(real.write(m_store.get(), 1.25));
        QVERIFY(text.write(m_store.get(), u"2026-12-16T09:00:00.000"_qs, u"u-1"_qs));
        QVERIFY(list.write(m_store.get(), {}));
        QCOMPARE(flag.read(m_store.get(), u"u-1"_qs), false);
        QCOMPARE(flag.read(m_store.get(), u"u-2"_qs), true); // another user's own
        QCOMPARE(count.read(m_store.get(), u"u-1"_qs), 20);
        // Reads past the typed layer to show that the number lies in the store as a plain int
        // under the joined key.
        QCOMPARE(m_store->getInt(u"u-1progressiveWordsPerGroup"_qs), 20);
        QCOMPARE(real.read(m_store.get()), 1.25);
        QCOMPARE(text.read(m_store.get(), u"u-1"_qs), u"2026-12-16T09:00:00.000"_qs);
        QCOMPARE(list.read(m_store.get()), QStringList()); // stored empty is not the default

        // A value of another kind reads as the default and stays.
        QVERIFY(m_store->setString(count.key(u"u-3"_qs), u"ten"_qs));
        // Unlike an unreadable record, a setting of the wrong kind is not moved away: the read
        // gives 5, and the text "ten" is still under its key afterwards.
        QCOMPARE(count.read(m_store.get(), u"u-3"_qs), 5);
        QCOMPARE(m_store->getString(count.key(u"u-3"_qs)), u"ten"_qs);
    }
};

QY_REGISTER_TEST(TestStoredEntries);
#include "tst_stored_entries.moc"
