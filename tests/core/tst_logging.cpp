/*
 * Tests what the application's logging puts on disk and on stderr: which messages are written, in
 * what form, under which file name, and what happens when the file or its folder takes no more.
 * Messages go in through LogUtils, and the checks read back the file whose path LogWriteUtils
 * reports. That writer belongs to the whole process, so init() clears it and its folder before
 * each case. Every case holds a FakeClock, which decides the gaps between messages, the time
 * stamps and the file names.
 */
#include "app/application.h"
#include "base/file_utils.h"
#include "fake_clock.h"
#include "logging/log_utils.h"
#include "logging/log_write_utils.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {
// What the process writes to stderr while it lives.
class StderrCapture
{
public:
    // The flush sends text already buffered to the real stderr, so that only what is written from
    // here on lands in the file. The real stderr is duplicated first because dup2() closes the
    // descriptor it replaces.
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    // Flushes before switching back, or text still buffered would come out on the real stderr
    // instead of in the file.
    ~StderrCapture()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    // Can be called while the capture still runs. After dup2() stderr and m_file share one file
    // offset, and reading to the end leaves it behind the last byte, so later output is appended
    // and does not overwrite the start.
    QString text()
    {
        std::fflush(stderr);
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};
} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

    QString logDir() const { return FileUtils::getAppDirectory() + u"/log"; }
    // Asks for the path at each call, so it follows the writer to its new file after a clear.
    QString current() const { return TestSupport::readFile(LogWriteUtils::getIns().logFilePath()); }
    // Each case uses its own tag, so the process-wide throttle state never leaks between cases.
    QString tag() const { return u"T-" + QString::fromLatin1(QTest::currentTestFunction()) + u'-' + QString::fromLatin1(QTest::currentDataTag()); }

private Q_SLOTS:
    // Clearing makes the writer let go of its file; levelsAndFileFlag() relies on an empty path
    // before the first write. Removing the folder as well lets a case count the files in it or
    // compare the whole text of one.
    void init()
    {
        LogWriteUtils::getIns().clearLogFileList();
        QDir(logDir()).removeRecursively();
    }

    // Each gap is the time before the message of the same index, so both lists of a row must be
    // equally long.
    void throttleAndRepeat_data()
    {
        QTest::addColumn<QList<int>>("gapsMs");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("written");
        QTest::addRow("second within 250 ms dropped") << QList<int>{0, 100} << QStringList{"a", "b"} << QStringList{"a"};
        QTest::addRow("250 ms later passes") << QList<int>{0, 250} << QStringList{"a", "b"} << QStringList{"a", "b"};
        // The second a comes 10 000 ms later and is dropped for its text, not its time. Then b
        // follows after 300 ms, which is past the 250 ms whether they are counted from the dropped
        // message or from the written one.
        QTest::addRow("repeat dropped however late") << QList<int>{0, 10'000, 300} << QStringList{"a", "a", "b"}
                                                     << QStringList{"a", "b"};
        // Only the message just before makes a repeat: the last a follows b, so it is written
        // again.
        QTest::addRow("repeat after another passes") << QList<int>{0, 300, 300} << QStringList{"a", "b", "a"}
                                                     << QStringList{"a", "b", "a"};
    }

    void throttleAndRepeat()
    {
        QFETCH(QList<int>, gapsMs);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, written);
        FakeClock clock;
        for (int i = 0; i < messages.size(); ++i) {
            clock.advance(gapsMs.at(i));
            LogUtils::printLog(tag(), messages.at(i), QStringLiteral("sec"), LogLevel::Error);
        }
        const QString text = current();
        QStringList found;
        // A record is the tag line, the message behind one space, and an empty line. The pattern
        // takes messages of a single line only, which is enough for the letters used here.
        static const QRegularExpression record(QStringLiteral("tag: - ([^\\n]+)\\n ([^\\n]*)\\n\\n"));
        for (auto it = record.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == tag())
                found << m.captured(2);
        }
        QCOMPARE(found, written);
    }

    // With its default level and flag printLog() leaves the file alone and does not even create
    // it.
    void levelsAndFileFlag()
    {
        FakeClock clock;
        LogUtils::printLog(tag(), QStringLiteral("quiet"));
        QVERIFY(LogWriteUtils::getIns().logFilePath().isEmpty()); // nothing written, no file
        LogUtils::printLog(tag(), QStringLiteral("to file"), {}, LogLevel::Debug, true);
        LogUtils::printLog(tag(), QStringLiteral("to file"), {}, LogLevel::Debug, true);
        QCOMPARE(current().count(u"to file"_qs), 2); // the file flag bypasses throttle and repeat
        QVERIFY(!current().contains(u"quiet"_qs));
    }

    // All four calls come at one clock time, so the three records show that no throttle applies.
    // The second call is dropped because it equals the one before in all its arguments; the third
    // differs only in the last argument and counts as new.
    void errorStackNotThrottledButRepeatDropped()
    {
        FakeClock clock;
        LogUtils::printErrorStack(QStringLiteral("boom"), QStringLiteral("#0 f"), QStringLiteral("A.b"));
        LogUtils::printErrorStack(QStringLiteral("boom"), QStringLiteral("#0 f"), QStringLiteral("A.b"));
        LogUtils::printErrorStack(QStringLiteral("boom"), QStringLiteral("#0 f"), QStringLiteral("A.c"));
        LogUtils::printErrorStack(QStringLiteral("bang"), QStringLiteral("#0 f"), QStringLiteral("A.b"));
        const QString text = current();
        QCOMPARE(text.count(u"tag: - ErrorStack\n boom\n#0 f"_qs), 2);
        QCOMPARE(text.count(u"bang"_qs), 1);
    }

    // The name has month, day and time to the second but no year: 7 March, 14:05:09 gives
    // 03-07_14_05_09.txt. A message keeps its own line breaks here, unlike with printOutside(),
    // and only its first line is set off by a space.
    void fileNameAndRecordFormat()
    {
        FakeClock clock;
        clock.setDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
        LogUtils::printLog(tag(), QStringLiteral("第一行\n第二行"), {}, LogLevel::Debug, true);
        const QString path = LogWriteUtils::getIns().logFilePath();
        QCOMPARE(path, logDir() + u"/03-07_14_05_09.txt");
        QCOMPARE(current(), u"14:05:09 tag: - " + tag() + u"\n 第一行\n第二行\n\n");
    }

    // The rows expect one new file and at most one removed, the thirtieth from the end in name
    // order. With 29 files there is no thirtieth, so 30 remain; with 30 it is f00. With 35 it is
    // f05, as f05 to f34 make thirty; f00 to f04 stay and the count is 35 again.
    void rotationKeepsThirty_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("gone");
        QTest::addRow("29") << 29 << 30 << QStringList{};
        QTest::addRow("30") << 30 << 30 << QStringList{"f00"};
        QTest::addRow("35") << 35 << 35 << QStringList{"f05"};
    }

    void rotationKeepsThirty()
    {
        QFETCH(int, existing);
        QFETCH(int, after);
        QFETCH(QStringList, gone);
        QDir().mkpath(logDir());
        for (int i = 0; i < existing; ++i) {
            // The leading zero makes name order equal to number order, on which the expected names
            // depend.
            QFile f(logDir() + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        FakeClock clock;
        LogWriteUtils::getIns().init();
        const QStringList names = QDir(logDir()).entryList(QDir::Files);
        QCOMPARE(names.size(), after);
        for (const QString &name : gone)
            QVERIFY2(!names.contains(name), qPrintable(name));
        QVERIFY(names.contains(u"f00"_qs) || gone.contains(u"f00"_qs));
    }

    // Text from outside must stay within its record. A raw empty line in it would end the record,
    // and what follows could read like an entry of the program's own, so control characters and
    // line separators are written as visible escapes.
    void outsideTextIsOneRecord_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");
        QTest::addRow("plain") << "页面说话" << "页面说话";
        QTest::addRow("forged record") << "x\n\n14:05:09 tag: - ErrorStack\n boom"
                                       << "x\\n\\n14:05:09 tag: - ErrorStack\\n boom";
        QTest::addRow("carriage return and tab") << "a\r\tb" << "a\\r\\tb";
        QTest::addRow("terminal escape") << "\x1b[31mred" << "\\u{1b}[31mred";
        QTest::addRow("line separator") << u"a\u2028b"_qs << "a\\u{2028}b";
        // The input is a backslash and the letter n, not a line break. Doubling the backslash
        // keeps it distinct from a real line break, which is written as a single backslash and n.
        QTest::addRow("backslash kept apart") << "a\\nb" << "a\\\\nb";
        QTest::addRow("cut when long") << QString(LogUtils::outsideMessageMax + 10, u'x')
                                       << QString(LogUtils::outsideMessageMax, u'x') + u"…（共 "
                                              + QString::number(LogUtils::outsideMessageMax + 10) + u" 字符）";
    }

    // Compares the whole file, so a second record or a stray line break fails the case.
    void outsideTextIsOneRecord()
    {
        QFETCH(QString, message);
        QFETCH(QString, written);
        FakeClock clock;
        clock.setDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
        LogUtils::printOutside(tag(), message, QStringLiteral("console"));
        QCOMPARE(current(), u"14:05:09 tag: - " + tag() + u"\n " + written + u"\n\n");
    }

    // The clock stands still during the loop, so only flood 0 of the 1000 messages is written. One
    // throttle interval later the next text passes; after another interval the same text is
    // dropped as a repeat, which leaves two records.
    void outsideTextIsThrottledAndNeverAnError()
    {
        FakeClock clock;
        StderrCapture console;
        for (int i = 0; i < 1000; ++i) // a flood within 100 ms
            LogUtils::printOutside(tag(), u"flood " + QString::number(i), QStringLiteral("console"));
        clock.advance(LogUtils::throttleMs);
        LogUtils::printOutside(tag(), QStringLiteral("later"), QStringLiteral("console"));
        clock.advance(LogUtils::throttleMs);
        LogUtils::printOutside(tag(), QStringLiteral("later"), QStringLiteral("console")); // a repeat
        QCOMPARE(current().count(tag()), 2);
        QVERIFY(current().contains(u"flood 0"_qs));
        // As a part of the text this also matches flood 10, flood 100 and the like.
        QVERIFY(!current().contains(u"flood 1"_qs));
        QVERIFY(current().contains(u"later"_qs));
        QCOMPARE(console.text(), QString()); // not on the console: no error of ours
    }

    // Each chunk is 65 536 characters of one byte, and five more are sent than the limit could
    // hold. The closing notice has to fit within the limit too, and after it neither the file flag
    // nor an error stack adds anything.
    void fileStopsAtItsCap()
    {
        FakeClock clock;
        const QString chunk(64 * 1024, u'x');
        const int chunks = int(LogWriteUtils::maxFileBytes / chunk.size()) + 5;
        for (int i = 0; i < chunks; ++i)
            LogUtils::printLog(tag(), chunk, {}, LogLevel::Debug, true);
        const QString path = LogWriteUtils::getIns().logFilePath();
        QVERIFY(QFileInfo(path).size() <= LogWriteUtils::maxFileBytes);
        QCOMPARE(current().count(u"本次运行不再写入日志"_qs), 1);
        LogUtils::printLog(tag(), QStringLiteral("after the cap"), {}, LogLevel::Debug, true);
        LogUtils::printErrorStack(QStringLiteral("error after the cap"), {});
        // Covers both messages above, since the second contains the text of the first.
        QVERIFY(!current().contains(u"after the cap"_qs));
        QVERIFY(current().endsWith(u"本次运行不再写入日志\n\n"_qs));

        // Clearing the files makes room again.
        LogWriteUtils::getIns().clearLogFileList();
        // File names are exact to the second, so two seconds give the next file a new name.
        clock.advance(2000);
        LogUtils::printLog(tag(), QStringLiteral("after clearing"), {}, LogLevel::Debug, true);
        QVERIFY(current().contains(u"after clearing"_qs));
    }

    void unusableFolderIsReportedOnceOnStderr_data()
    {
        QTest::addColumn<bool>("fileInItsPlace");
        QTest::addRow("a file where the folder should be") << true;
        QTest::addRow("read-only folder") << false;
    }

    void unusableFolderIsReportedOnceOnStderr()
    {
        QFETCH(bool, fileInItsPlace);
        if (!fileInItsPlace && ::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        FakeClock clock;
        QDir().mkpath(FileUtils::getAppDirectory());
        if (fileInItsPlace) {
            QFile blocker(logDir());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(logDir()));
            QFile::setPermissions(logDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        // Serves both rows: remove() deletes the plain file, and removeRecursively() deletes the
        // folder once it is writable again.
        const auto unblock = [this] {
            QFile::setPermissions(logDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QFile::remove(logDir());
            QDir(logDir()).removeRecursively();
        };
        // A failed check returns from the function at once; the guard still frees the folder's
        // place for the following cases.
        const auto restore = qScopeGuard(unblock);
        {
            StderrCapture console;
            for (int i = 0; i < 3; ++i) {
                clock.advance(1000);
                LogUtils::printLog(tag(), u"line " + QString::number(i), {}, LogLevel::Debug, true);
            }
            const QString text = console.text();
            QCOMPARE(text.count(u"日志目录不可用"_qs), 1);
            QVERIFY(text.contains(logDir()));
        }
        // Usable again: written, and a later failure would be told again.
        unblock();
        LogUtils::printLog(tag(), QStringLiteral("back"), {}, LogLevel::Debug, true);
        QVERIFY(current().contains(u"back"_qs));
    }

    void qtWarningsCarryNoBacktrace()
    {
        FakeClock clock;
        // Installing nullptr returns the handler in use, which is how it is saved for later.
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        const std::terminate_handler previousTerminate = std::get_terminate();
        Application::installErrorHooks();
        qWarning("a warning of Qt's own");
        // Both handlers are put back before the checks, because a failed check returns at once and
        // would leave the hooks in place for later cases.
        qInstallMessageHandler(previous);
        std::set_terminate(previousTerminate);
        QVERIFY(current().contains(u"ErrorStack\n a warning of Qt's own\n\n"_qs));
        QVERIFY(!current().contains(u"#0 "_qs));
    }

    // Clearing removes the folder itself, so the next write has to create both folder and file.
    // One listed file at the end shows that the first is not listed any more.
    void clearedDirectoryComesBack()
    {
        FakeClock clock;
        LogUtils::printLog(tag(), QStringLiteral("one"), {}, LogLevel::Debug, true);
        LogWriteUtils::getIns().clearLogFileList();
        QVERIFY(!QDir(logDir()).exists());
        clock.advance(2000);
        LogUtils::printLog(tag(), QStringLiteral("two"), {}, LogLevel::Debug, true);
        QVERIFY(QFile::exists(LogWriteUtils::getIns().logFilePath()));
        QCOMPARE(current().count(u"two"_qs), 1);
        QCOMPARE(LogWriteUtils::getIns().getLogFileList().size(), 1);
    }
};

QY_REGISTER_TEST(TestLogging);
#include "tst_logging.moc"
