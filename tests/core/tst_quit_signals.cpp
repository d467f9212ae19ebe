/*
 * Starts the built executable as a child process in a throw-away home, sends it one signal and
 * checks that it ends by itself with its store closed. The data function gives one row per signal,
 * and the test body runs once for each. What happened is read from outside the process: its exit
 * status, the files beside the store and the log text under its cache folder.
 */
#include "test_paths.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The built program itself, ended the way a desktop logout or Ctrl+C ends it.
class TestQuitSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalClosesTheStore_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::addRow("SIGTERM") << int(SIGTERM) << "SIGTERM";
        QTest::addRow("SIGINT") << int(SIGINT) << "SIGINT";
    }

    void signalClosesTheStore()
    {
        QFETCH(int, signal);
        QFETCH(QString, name);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The folder names are the variable names in lower case, and the store and log paths
        // further down depend on that spelling.
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const QString dir = home.path() + u'/' + QString::fromLatin1(variable).toLower();
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QString::fromLatin1(variable), dir);
        }
        TestSupport::keepProgramLocal(env);

        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(QUEYAN_PROGRAM));
        QVERIFY(program.waitForStarted());
        const QString store = home.path() + u"/xdg_data_home/queyan/preferences.sqlite";
        // The store is open (in WAL mode) and start-up has gone past it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(store + u"-wal"), 60000);
        QTest::qWait(500);
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));

        // A process killed by the default action of a signal reports CrashExit, so NormalExit with
        // code 0 means the program handled the signal itself.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(QFileInfo::exists(store));
        // SQLite deletes the -wal file when the last connection closes in order.
        QVERIFY2(!QFileInfo::exists(store + u"-wal"), "the log of the store was left behind");
        QString log;
        for (const QFileInfo &file : QDir(home.path() + u"/xdg_cache_home/queyan/log").entryInfoList(QDir::Files))
            log += TestSupport::readFile(file.absoluteFilePath());
        QVERIFY(log.contains(u"收到信号 " + name + u"，正在退出"));
    }
};

QY_REGISTER_TEST(TestQuitSignals);
#include "tst_quit_signals.moc"
