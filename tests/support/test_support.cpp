/*
 * Gives the test executables a private environment, a list of test classes to run, and ways to
 * bring the program to rest. The environment variables lead into one temporary folder, which must
 * be set up before the application object exists and removed last. Test classes enter the list
 * during static initialisation; the runner later builds, runs and destroys them one at a time,
 * clearing the shared Registry after each.
 */
#include "test_support.h"

#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_write_utils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {
struct Registered
{
    const char *name;
    TestSupport::TestFactory factory;
};

std::vector<Registered> &registered()
{
    // Local to the function because registerTest runs from static initialisers of other source
    // files, whose order is not fixed; the vector is built on first use.
    static std::vector<Registered> tests;
    return tests;
}

QTemporaryDir *sandbox()
{
    // Never deleted, so the folder stays until removeSandbox is called, whatever order statics are
    // destroyed in.
    static QTemporaryDir *dir = new QTemporaryDir;
    return dir;
}
} // namespace

namespace TestSupport {

void isolateStandardPaths()
{
    const QString root = sandbox()->path();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = root + u'/' + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        // A runtime folder has to be its owner's alone (0700); Qt warns about other permissions.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, QFile::encodeName(dir));
    }
    // The temporary folder too: classes of one program run side by side, and
    // the program keeps its working files (recordings) there.
    const QString temporary = root + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    qputenv("TMPDIR", QFile::encodeName(temporary));
    // No speech server either: the system synthesiser finds a closed socket and
    // reports itself unavailable (tests of the real one set their own).
    if (qEnvironmentVariableIsEmpty("SPEECHD_ADDRESS"))
        qputenv("SPEECHD_ADDRESS", QFile::encodeName(u"unix_socket:" + root + u"/no-speechd.sock"));
}

QString sandboxRoot()
{
    return sandbox()->path();
}

void removeSandbox()
{
    sandbox()->remove();
}

void keepProgramLocal(QProcessEnvironment &env)
{
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // These values replace inherited ones, so a test that gives the program a fake server must set
    // its address after this call.
    for (const char *server : {"QUEYAN_API_BASE_URL", "QUEYAN_UPDATE_BASE_URL", "QUEYAN_AGREEMENT_BASE_URL"})
        env.insert(QString::fromLatin1(server), QStringLiteral("http://127.0.0.1:9"));
    env.insert(QStringLiteral("QUEYAN_REACHABILITY_HOST"), QStringLiteral("localhost"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    // The web engine keeps its caches past the end of the process.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:new_delete_type_mismatch=0"));
}

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Handlers run by processEvents may call deleteLater themselves; this second pass deletes
    // those objects too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void resetRegistry()
{
    Registry::instance().clear();
    flushDeferredDeletes();
}

bool waitForSettledNavigation()
{
    // The deadline runs on real time, not on the installed Clock, so a FakeClock cannot use it up.
    QDeadlineTimer deadline(TestSupport::patienceMs);
    while (!Navigation::instance().isSettled() && !deadline.hasExpired())
        QTest::qWait(10);
    return Navigation::instance().isSettled();
}

bool settleNavigation()
{
    waitForSettledNavigation();
    flushDeferredDeletes();
    return Navigation::instance().isSettled();
}

QRegularExpression anyOwnWarning()
{
    // The anchor matters: without it the lookahead would succeed one character further on, and the
    // exempt message would match as well.
    return QRegularExpression(QStringLiteral("^(?!QNetworkReplyImplPrivate::error: Internal problem)"));
}

QString readFile(const QString &path)
{
    if (path.isEmpty()) // no log file before the first record
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

int registerTest(const char *name, TestFactory factory)
{
    registered().push_back({name, std::move(factory)});
    return int(registered().size());
}

void drainEventLoop()
{
    resetRegistry();
    // One event may queue another, hence many turns; their fixed number keeps endless events from
    // holding up the exit.
    for (int turn = 0; turn < 50; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        flushDeferredDeletes();
    }
}

bool inShard(int index)
{
    const QStringList shard = qEnvironmentVariable("QUEYAN_TEST_SHARD").split(u'/');
    bool okPart = false;
    bool okCount = false;
    const int part = shard.value(0).toInt(&okPart);
    const int count = shard.value(1).toInt(&okCount);
    // An unset or malformed value runs everything. Parts count from 0: "1/3" keeps rows 1, 4 and
    // 7. A count below 1 must not reach the modulo.
    if (shard.size() != 2 || !okPart || !okCount || count < 1)
        return true;
    return index % count == part;
}

bool functionInShard(const QObject *test)
{
    const QMetaObject *meta = test->metaObject();
    const QByteArray current = QTest::currentTestFunction();
    int index = 0;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        // Leaves what Qt Test runs as test functions: private slots without parameters, minus data
        // providers and the four fixture slots.
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0 || name.endsWith("_data") || name == "init" || name == "cleanup"
            || name == "initTestCase" || name == "cleanupTestCase")
            continue;
        // With five test functions and shard "1/2", the second and fourth run.
        if (name == current)
            return inShard(index);
        ++index;
    }
    // Reached from initTestCase, for example, which belongs to every shard.
    return true;
}

int runRegisteredTests(int argc, char **argv)
{
    // QUEYAN_TEST_CLASS picks one class, so CTest can run the classes of one
    // executable side by side.
    const QString only = qEnvironmentVariable("QUEYAN_TEST_CLASS");
    int failures = 0;
    for (const Registered &test : registered()) {
        if (!only.isEmpty() && only != QLatin1String(test.name))
            continue;
        std::unique_ptr<QObject> object(test.factory());
        failures += QTest::qExec(object.get(), argc, argv);
        // Runs while the test object still lives, so registered objects that refer to it can be
        // torn down first.
        resetRegistry();
    }
    return failures;
}

// Counts characters of the decoded text, as text() does, not bytes. With no log file yet the mark
// is 0, and text() returns the whole log.
LogMark::LogMark() : m_start(readFile(LogWriteUtils::getIns().logFilePath()).size()) {}

QString LogMark::text() const
{
    return readFile(LogWriteUtils::getIns().logFilePath()).mid(m_start);
}

} // namespace TestSupport

void failOnAnyWarning()
{
    // Qt Test drops this setting after each test function, so it has to be made again for each
    // one, for instance in init().
    QTest::failOnWarning(TestSupport::anyOwnWarning());
}
