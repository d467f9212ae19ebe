/*
 * Tests the key-value store on real SQLite files: typed reads and writes, survival across a
 * reopen, and what happens when the file or a single value is unusable. Most tests follow one
 * path: open() a store, write, let the object go out of scope to close it, then open the same path
 * again and compare. Damage is done behind the service's back, through direct SQL or prepared
 * files, while no service has the store open. Where a test needs a known file name or log line, it
 * sets a fake clock, as the names of the files set aside carry the time.
 */
#include "base/model/json_fields.h"
#include "base/sp_service.h"
#include "broken_stores.h"
#include "fake_clock.h"
#include "framework/frame_scheduler.h"
#include "framework/notice_center.h"
#include "logging/log_write_utils.h"
#include "store_aside.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

class TestSpService : public QObject
{
    Q_OBJECT

    QString m_path;
    // Gives null when init fails, so a caller that expects trouble must check before use. The
    // caller owns the service, and destroying it closes the store; a scope end or reset()
    // therefore has to come before the next open() of the same path.
    std::unique_ptr<SpService> open()
    {
        auto sp = std::make_unique<SpService>(m_path);
        if (!sp->init())
            return nullptr;
        return sp;
    }

private Q_SLOTS:
    // Each function and data row gets a folder of its own, for example sp-tolerantFlags-yes. What
    // an earlier run left there is deleted first, so a test starts without a store. A function
    // without rows has no tag, and its folder name just ends in a hyphen.
    void init()
    {
        const QString dir = TestSupport::sandboxRoot() + u"/sp-" + QString::fromLatin1(QTest::currentTestFunction())
                            + u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        m_path = dir + u"/preferences.sqlite";
    }

    void missingKeysGiveDefaults()
    {
        auto sp = open();
        QVERIFY(sp);
        QCOMPARE(sp->getString(QStringLiteral("none")), QString());
        QCOMPARE(sp->getString(QStringLiteral("none"), QStringLiteral("x")), u"x"_qs);
        QCOMPARE(sp->getInt(QStringLiteral("none")), 0);
        QCOMPARE(sp->getBool(QStringLiteral("none")), false);
        QCOMPARE(sp->getBool(QStringLiteral("none"), true), true);
        QCOMPARE(sp->getDouble(QStringLiteral("none"), 1.5), 1.5);
        QVERIFY(sp->getList(QStringLiteral("none")).isEmpty());
    }

    void fiveKindsSurviveReopen()
    {
        {
            auto sp = open();
            QVERIFY(sp->setString(QStringLiteral("s"), QStringLiteral("雀言坊")));
            // This is 2^53 + 1, which a double cannot hold: a detour through floating point would
            // bring back a number ending in 992.
            QVERIFY(sp->setInt(QStringLiteral("i"), 9'007'199'254'740'993LL));
            QVERIFY(sp->setBool(QStringLiteral("b"), true));
            // A whole number is the hard case for a double, since it could come back as an
            // integer; the default of 0 used on reading would give that away.
            QVERIFY(sp->setDouble(QStringLiteral("d"), 1.0));
            // The list is unsorted and ends in an empty entry, so sorting or dropping empties on
            // the way would show.
            QVERIFY(sp->setList(QStringLiteral("l"), {QStringLiteral("б"), QStringLiteral("а"), QString()}));
            // Visible before anything else happens.
            QCOMPARE(sp->getString(QStringLiteral("s")), u"雀言坊"_qs);
        }
        auto sp = open();
        QCOMPARE(sp->getString(QStringLiteral("s")), u"雀言坊"_qs);
        QCOMPARE(sp->getInt(QStringLiteral("i")), 9'007'199'254'740'993LL);
        QCOMPARE(sp->getBool(QStringLiteral("b")), true);
        QCOMPARE(sp->getDouble(QStringLiteral("d"), 0), 1.0);
        QCOMPARE(sp->getList(QStringLiteral("l")), (QStringList{"б", "а", ""}));
    }

    // The first two rows pair the text with the opposite default, so their results can come from
    // nothing but the stored text, read without regard to case. The other two expect the same
    // value as their default.
    void tolerantFlags_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::addRow("TRUE") << "TRUE" << false << true;
        QTest::addRow("False") << "False" << true << false;
        QTest::addRow("yes") << "yes" << true << true;
        QTest::addRow("empty") << "" << false << false;
    }

    void tolerantFlags()
    {
        QFETCH(QString, stored);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        auto sp = open();
        sp->setString(QStringLiteral("flag"), stored);
        QCOMPARE(sp->getBool(QStringLiteral("flag"), defaultValue), expected);
    }

    // Asking for another kind gives the caller's default and does not convert the number. The last
    // read shows that the failed ones left the value alone.
    void wrongKindReadsAsDefaultWithoutFailing()
    {
        auto sp = open();
        sp->setInt(QStringLiteral("n"), 3);
        QCOMPARE(sp->getBool(QStringLiteral("n"), true), true);
        QCOMPARE(sp->getString(QStringLiteral("n"), QStringLiteral("d")), u"d"_qs);
        QVERIFY(sp->getList(QStringLiteral("n")).isEmpty());
        QCOMPARE(sp->getInt(QStringLiteral("n")), 3);
    }

    // QStringList shares its data until one side changes it; appending to the returned copy must
    // not reach the store's own list.
    void returnedListBelongsToCaller()
    {
        auto sp = open();
        sp->setList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("b")});
        QStringList list = sp->getList(QStringLiteral("l"));
        list.append(QStringLiteral("c"));
        QCOMPARE(sp->getList(QStringLiteral("l")), (QStringList{"a", "b"}));
    }

    void removeAndClear()
    {
        {
            auto sp = open();
            sp->setString(QStringLiteral("a"), QStringLiteral("1"));
            sp->setString(QStringLiteral("b"), QStringLiteral("2"));
            sp->setBool(QStringLiteral("c"), true);
            QVERIFY(sp->remove(QStringLiteral("a")));
            QVERIFY(!sp->contains(QStringLiteral("a")));
            QCOMPARE(sp->getString(QStringLiteral("b")), u"2"_qs);
        }
        {
            // The second opening shows that the removal reached the file and not just memory; the
            // third shows the same for clear.
            auto sp = open();
            QVERIFY(!sp->contains(QStringLiteral("a")));
            QVERIFY(sp->clear());
            QVERIFY(!sp->contains(QStringLiteral("b")));
        }
        auto sp = open();
        QVERIFY(!sp->contains(QStringLiteral("b")));
        QVERIFY(!sp->contains(QStringLiteral("c")));
    }

    // The prefix ends in an underscore, which SQL's LIKE takes as a wildcard, and LIKE also
    // ignores ASCII case; the "Stress_cache_x" key would slip in under such a match. A key equal
    // to the prefix counts as a match.
    void keysWithPrefixMatchOnlyTheStart()
    {
        auto sp = open();
        sp->setString(QStringLiteral("stress_cache_дом"), QStringLiteral("1"));
        sp->setInt(QStringLiteral("stress_cache_"), 2);
        sp->setString(QStringLiteral("old_stress_cache_дом"), QStringLiteral("3"));
        sp->setString(QStringLiteral("Stress_cache_x"), QStringLiteral("4"));
        QCOMPARE(sp->keysWithPrefix(QStringLiteral("stress_cache_")),
                 QStringList({QStringLiteral("stress_cache_"), QStringLiteral("stress_cache_дом")}));
        QCOMPARE(sp->keysWithPrefix(QStringLiteral("none_")), QStringList());
    }

    void secondInitFailsAndUnopenedStoreRefusesWrites()
    {
        auto sp = open();
        QVERIFY(!sp->init());
        // Never initialised: writes are turned down and reads fall back to the default, without a
        // crash.
        SpService closed(m_path + u".unused");
        QVERIFY(!closed.setString(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(closed.getBool(QStringLiteral("k"), true), true);
    }

    // A store that turns read-only while the program runs (as root no file
    // can be made read-only, so SQLite is told to refuse every write): each
    // write fails and keeps the value read before, and the user is told once.
    void readOnlyStoreTellsTheUserOnce_data()
    {
        // Names the write that fails first, since the notice has to come whichever operation meets
        // the trouble.
        QTest::addColumn<QString>("first");
        QTest::addRow("a text") << "setString";
        QTest::addRow("a flag") << "setBool";
        QTest::addRow("a removal") << "remove";
        QTest::addRow("clearing") << "clear";
    }
    void readOnlyStoreTellsTheUserOnce()
    {
        QFETCH(QString, first);
        auto sp = open();
        QVERIFY(sp);
        QVERIFY(sp->setString(u"kept"_qs, u"before"_qs));
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        {
            // query_only holds for one connection, so it must be set on the service's own, found
            // here by its file name. Passing false keeps the lookup from opening a connection. The
            // block lets go of the handle and the query before the writes are tried.
            QSqlDatabase db;
            for (const QString &name : QSqlDatabase::connectionNames())
                if (QSqlDatabase::database(name, false).databaseName() == m_path)
                    db = QSqlDatabase::database(name, false);
            QVERIFY(db.isOpen());
            QSqlQuery readOnly(db);
            QVERIFY(readOnly.exec(u"PRAGMA query_only = ON"_qs));
        }
        // QHash has no set order, so the chosen write is called by name first. The loop then runs
        // all four, which makes five failures for a single notice.
        const QHash<QString, std::function<bool()>> writes {
            {u"setString"_qs, [&] { return sp->setString(u"kept"_qs, u"after"_qs); }},
            {u"setBool"_qs, [&] { return sp->setBool(u"flag"_qs, true); }},
            {u"remove"_qs, [&] { return sp->remove(u"kept"_qs); }},
            {u"clear"_qs, [&] { return sp->clear(); }},
        };
        QVERIFY(!writes.value(first)());
        for (const auto &write : writes)
            QVERIFY(!write());
        // A failed write must leave what readers see unchanged: the old text is still there after
        // the failed overwrite, removal and clear, and the flag never appeared.
        QCOMPARE(sp->getString(u"kept"_qs), u"before"_qs);
        QVERIFY(!sp->contains(u"flag"_qs));
        // Whatever the failures scheduled has run once this has.
        bool settled = false;
        FrameScheduler::afterStartup(sp.get(), [&settled] { settled = true; });
        // A second notice could still be waiting in the scheduler, so the count is taken only
        // after this later task has run.
        QTRY_VERIFY(settled);
        QCOMPARE(toasts.size(), 1);
        const QVariantMap toast = toasts.first().first().toMap();
        QCOMPARE(toast.value(u"kind"_qs).toString(), u"error"_qs);
        QCOMPARE(toast.value(u"title"_qs).toString(), u"数据无法保存"_qs);
    }

    void brokenStoreIsMovedAsideOrRepaired_data()
    {
        BrokenStores::addRows();
    }

    void brokenStoreIsMovedAsideOrRepaired()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, movedAside);
        QVERIFY(BrokenStores::write(fixture, m_path));
        // Read before the service touches the file, to be compared with the copy set aside.
        const QByteArray original = BrokenStores::bytesOf(m_path);
        // Each row a minute later: the log holds back a line of the same
        // section that comes within its throttle.
        static int row = 0;
        const QDateTime at = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)).addSecs(60 * row++);
        FakeClock clock;
        clock.setDateTime(at);
        {
            // The first opening does the moving or repairing. The second one, below, shows that
            // the store left behind is sound enough to keep a new value.
            SpService sp(m_path);
            QVERIFY(sp.init());
            QVERIFY(sp.setString(QStringLiteral("k"), QStringLiteral("v")));
        }
        auto sp = open();
        QVERIFY(sp);
        QCOMPARE(sp->getString(QStringLiteral("k")), u"v"_qs);
        // The first row gives preferences.broken-20260307-140509.sqlite, next to the store. For
        // rows that are repaired in place this file must not exist.
        const QString aside = QFileInfo(m_path).absolutePath() + u'/' + QFileInfo(m_path).completeBaseName()
                              + u".broken-" + at.toString(u"yyyyMMdd-HHmmss"_qs) + u".sqlite";
        QCOMPARE(QFileInfo::exists(aside), movedAside);
        if (movedAside) { // kept as it was, and the log says where
            QCOMPARE(BrokenStores::bytesOf(aside), original);
            QVERIFY(TestSupport::readFile(LogWriteUtils::getIns().logFilePath()).contains(u"已移至 " + aside));
        }
    }

    void storeThatCannotBeOpenedIsLeftInPlace()
    {
        // Not a broken file but no file at all: nothing to move aside.
        QVERIFY(QDir().mkpath(m_path));
        SpService sp(m_path);
        const Status status = sp.init();
        QVERIFY(!status);
        QVERIFY(!status.error().isEmpty());
        // After a failed init the service acts like one that was never opened and refuses writes.
        QVERIFY(!sp.setBool(QStringLiteral("k"), true));
        QVERIFY(QFileInfo(m_path).isDir());
        QCOMPARE(QDir(QFileInfo(m_path).absolutePath()).entryList({u"*.broken-*"_qs}), QStringList{});
        QDir(m_path).removeRecursively();
    }

    // It holds the user's record and e-mail: nobody else may read it, nor its log.
    void storeFilesAreTheUsersOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addRow("new store") << false;
        QTest::addRow("store made readable by others") << true;
    }
    void storeFilesAreTheUsersOnly()
    {
        QFETCH(bool, existing);
        if (existing) {
            // The temporary service is destroyed at the end of this statement, so the store is
            // closed before its mode is widened.
            open()->setString(QStringLiteral("k"), QStringLiteral("v"));
            QVERIFY(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        auto sp = open();
        QVERIFY(sp->setString(QStringLiteral("email"), QStringLiteral("a@b.cn")));
        // Qt reports the rights of the owner and of the current user as separate flags; for one's
        // own file both sets are present, and the comparison is exact.
        const QFile::Permissions userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                            | QFileDevice::WriteUser;
        // The -wal and -shm files exist while the store is open, so sp has to stay alive through
        // this loop, and the write above makes sure there is something in the log.
        for (const QString &file : {m_path, QString(m_path + u"-wal"), QString(m_path + u"-shm")}) {
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QCOMPARE(QFileInfo(file).permissions(), userOnly);
        }
    }

    // A value over the stored bound (a store edited by hand) goes into the
    // file beside the store before anything reads it; the rest stays.
    void oversizedValueIsKeptAsideUnread_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("keptAside");
        // The bound itself is still allowed: the first row stays in the store, and a single byte
        // more sends the value aside, be it text or blob.
        const qint64 bound = JsonBounds::maxStoredBytes;
        QTest::addRow("text at the bound") << bound << u"text"_qs << false;
        QTest::addRow("text one over") << bound + 1 << u"text"_qs << true;
        QTest::addRow("blob one over") << bound + 1 << u"blob"_qs << true;
        QTest::addRow("fifty megabytes") << (qint64(50) << 20) << u"text"_qs << true;
    }

    void oversizedValueIsKeptAsideUnread()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, type);
        QFETCH(bool, keptAside);
        {
            auto sp = open();
            QVERIFY(sp->setString(QStringLiteral("name"), QStringLiteral("雀言坊")));
            QVERIFY(sp->setInt(QStringLiteral("count"), 7));
            QVERIFY(sp->setList(QStringLiteral("list"), {u"a"_qs, u"b"_qs}));
        }
        // The value is built inside SQLite. hex gives two characters per byte, so the blob has
        // half the length, rounded up, and substr cuts the surplus: for 5 characters, 3 bytes make
        // 6 and one is dropped.
        const QString value = type == u"text" ? u"substr(hex(zeroblob(%1)), 1, %2)"_qs.arg((bytes + 1) / 2).arg(bytes)
                                              : u"zeroblob(%1)"_qs.arg(bytes);
        // Two such values: each goes, and the store shrinks once they are gone.
        QVERIFY(BrokenStores::runSql(m_path, {u"INSERT INTO kv(key, kind, value) VALUES('big', 0, "_qs + value + u')',
                                              u"INSERT INTO kv(key, kind, value) VALUES('big too', 4, "_qs + value + u')'}));
        // Moves each row a minute on, as in the test of broken stores, so that the log line looked
        // for below is not held back.
        static int row = 0;
        const QDateTime at = QDateTime(QDate(2026, 4, 2), QTime(9, 0, 0)).addSecs(60 * row++);
        FakeClock clock;
        clock.setDateTime(at);
        auto sp = open();
        QVERIFY(sp);
        QCOMPARE(sp->contains(QStringLiteral("big")), !keptAside);
        QCOMPARE(sp->contains(QStringLiteral("big too")), !keptAside);
        // Shows that a value at the bound is not cut short on reading.
        if (!keptAside)
            QCOMPARE(sp->getString(QStringLiteral("big")).size(), bytes);
        QCOMPARE(sp->getString(QStringLiteral("name")), u"雀言坊"_qs);
        QCOMPARE(sp->getInt(QStringLiteral("count")), 7);
        QCOMPARE(sp->getList(QStringLiteral("list")), (QStringList{u"a"_qs, u"b"_qs}));
        const QString aside = QFileInfo(m_path).absolutePath() + u"/preferences.broken-"
                              + at.toString(u"yyyyMMdd-HHmmss"_qs) + u".sqlite";
        // Both big values share one file, and rows within the bound leave none at all.
        QCOMPARE(StoreAside::files(m_path), keptAside ? QStringList{aside} : QStringList());
        if (!keptAside)
            return;
        const std::optional<StoreAside::Row> kept = StoreAside::row(aside, u"big"_qs, false);
        QVERIFY(kept);
        QCOMPARE(kept->kind, 0);
        QCOMPARE(kept->length, bytes);
        const std::optional<StoreAside::Row> keptToo = StoreAside::row(aside, u"big too"_qs, false);
        QVERIFY(keptToo);
        QCOMPARE(keptToo->kind, 4);
        QCOMPARE(keptToo->length, bytes);
        QVERIFY(TestSupport::readFile(LogWriteUtils::getIns().logFilePath()).contains(u"记录 big 无法使用"_qs));
        QCOMPARE(QFileInfo(aside).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ReadUser | QFileDevice::WriteUser);
        // Writes go on, and a later start has nothing more to move.
        QVERIFY(sp->setString(QStringLiteral("after"), QStringLiteral("x")));
        sp.reset();
        // Half a minute later a second move would make a file with another time in its name, so
        // the unchanged list below proves that nothing was moved again.
        clock.setDateTime(at.addSecs(30));
        sp = open();
        QVERIFY(!sp->contains(QStringLiteral("big")));
        QCOMPARE(sp->getString(QStringLiteral("after")), u"x"_qs);
        QCOMPARE(StoreAside::files(m_path), QStringList{aside});
        // Brings the log's contents into the main file first; otherwise its size would not yet
        // show the removals. Ending up smaller than one of the two values means that the space of
        // both was given back.
        QVERIFY(sp->checkpoint());
        QCOMPARE_LT(QFileInfo(m_path).size(), bytes);
    }

    // One value a feature cannot use goes beside the store as it was, the
    // others stay; every value set aside in one run shares one file.
    void keepAsideMovesOneValueBeside()
    {
        FakeClock clock;
        const QDateTime at(QDate(2026, 4, 3), QTime(10, 0, 0));
        clock.setDateTime(at);
        auto sp = open();
        QVERIFY(sp->setString(QStringLiteral("record"), QStringLiteral("[[[雀")));
        QVERIFY(sp->setInt(QStringLiteral("n"), 3));
        QVERIFY(sp->setString(QStringLiteral("keep"), QStringLiteral("me")));
        const QString aside = sp->keepAside(QStringLiteral("record"), QStringLiteral("测试原因"));
        QCOMPARE(aside, QFileInfo(m_path).absolutePath() + u"/preferences.broken-20260403-100000.sqlite");
        QVERIFY(!sp->contains(QStringLiteral("record")));
        // With the clock five seconds on, the same path must still come back: the name is fixed by
        // the first value set aside and not worked out anew for each.
        clock.setDateTime(at.addSecs(5));
        QCOMPARE(sp->keepAside(QStringLiteral("n"), QStringLiteral("测试原因")), aside);
        // A key that is not there gives an empty path, and by the check further down no second
        // file.
        QCOMPARE(sp->keepAside(QStringLiteral("missing"), QStringLiteral("测试原因")), QString());
        QVERIFY(TestSupport::readFile(LogWriteUtils::getIns().logFilePath())
                    .contains(u"记录 record 无法使用（测试原因），已移至 "_qs + aside));
        // Reopening shows that the removals were written to the store and not just forgotten in
        // memory.
        sp.reset();
        sp = open();
        QVERIFY(!sp->contains(QStringLiteral("record")));
        QVERIFY(!sp->contains(QStringLiteral("n")));
        QCOMPARE(sp->getString(QStringLiteral("keep")), u"me"_qs);
        QCOMPARE(StoreAside::files(m_path), QStringList{aside});
        const std::optional<StoreAside::Row> record = StoreAside::row(aside, u"record"_qs);
        QVERIFY(record);
        QCOMPARE(record->kind, 0);
        // The broken text has to come back byte for byte, as it is what could still be rescued by
        // hand.
        QCOMPARE(QString::fromUtf8(record->bytes), u"[[[雀"_qs);
        const std::optional<StoreAside::Row> number = StoreAside::row(aside, u"n"_qs);
        QVERIFY(number);
        // A number keeps its own kind and is held as its decimal text.
        QCOMPARE(number->kind, 1);
        QCOMPARE(number->bytes, QByteArray("3"));
    }

    void unknownStoredKindIsSkipped()
    {
        {
            auto sp = open();
            sp->setString(QStringLiteral("good"), QStringLiteral("1"));
        }
        {
            // The inner block ends the life of the query and the database handle before
            // removeDatabase, which otherwise warns that the connection is still in use. The
            // service has closed the store by then.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO kv(key, kind, value) VALUES('odd', 99, 'x')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        // One row of a kind the service does not know must not spoil the opening: it is passed
        // over, and its neighbour loads as usual.
        auto sp = open();
        QCOMPARE(sp->getString(QStringLiteral("good")), u"1"_qs);
        QVERIFY(!sp->contains(QStringLiteral("odd")));
    }
};

QY_REGISTER_TEST(TestSpService);
#include "tst_sp_service.moc"
