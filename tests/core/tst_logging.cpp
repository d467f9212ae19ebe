#include "base/file_utils.h"
#include "fake_clock.h"
#include "logging/log_utils.h"
#include "logging/log_write_utils.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestLogging : public QObject
{
    Q_OBJECT

    QString logDir() const { return FileUtils::getAppDirectory() + u"/log"; }
    QString current() const { return TestSupport::readFile(LogWriteUtils::getIns().logFilePath()); }
    // Each case uses its own tag, so the process-wide throttle state never leaks between cases.
    QString tag() const { return u"T-" + QString::fromLatin1(QTest::currentTestFunction()) + u'-' + QString::fromLatin1(QTest::currentDataTag()); }

private Q_SLOTS:
    void init()
    {
        LogWriteUtils::getIns().clearLogFileList();
        QDir(logDir()).removeRecursively();
    }

    void throttleAndRepeat_data()
    {
        QTest::addColumn<QList<int>>("gapsMs");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("written");
        QTest::addRow("second within 250 ms dropped") << QList<int>{0, 100} << QStringList{"a", "b"} << QStringList{"a"};
        QTest::addRow("250 ms later passes") << QList<int>{0, 250} << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::addRow("repeat dropped however late") << QList<int>{0, 10'000, 300} << QStringList{"a", "a", "b"}
                                                     << QStringList{"a", "b"};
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
        static const QRegularExpression record(QStringLiteral("tag: - ([^\\n]+)\\n ([^\\n]*)\\n\\n"));
        for (auto it = record.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == tag())
                found << m.captured(2);
        }
        QCOMPARE(found, written);
    }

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

    void fileNameAndRecordFormat()
    {
        FakeClock clock;
        clock.setDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
        LogUtils::printLog(tag(), QStringLiteral("第一行\n第二行"), {}, LogLevel::Debug, true);
        const QString path = LogWriteUtils::getIns().logFilePath();
        QCOMPARE(path, logDir() + u"/03-07_14_05_09.txt");
        QCOMPARE(current(), u"14:05:09 tag: - " + tag() + u"\n 第一行\n第二行\n\n");
    }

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
