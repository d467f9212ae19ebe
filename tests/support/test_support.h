#pragma once

#include <QCoreApplication>
#include <QCoroTask>
#include <QRegularExpression>
#include <QString>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace TestSupport {

// Points every standard location at a fresh temporary folder, and the speech
// server at a socket that is not there; call before the application object exists.
void isolateStandardPaths();
QString sandboxRoot();
// The folder isolateStandardPaths made goes when the run ends: a suite
// leaves hundreds of them (up to 200 MB each) otherwise.
void removeSandbox();
// For the program itself started from a test: nothing leaves the machine, no
// desktop bus or keyring of the one who runs the tests, offscreen.
void keepProgramLocal(QProcessEnvironment &env);

// Removes every registration and deletes what was pending deletion.
void resetRegistry();
void flushDeferredDeletes();
// Lets work that is still under way when the tests end (answers, queued
// steps) finish, so nothing is left half done at exit.
void drainEventLoop();

// Matches every warning but the one Qt's network layer prints about its own
// state when a request that was cut short ends a second time; it says
// nothing about the code under test and comes at random under load.
QRegularExpression anyOwnWarning();

// Navigation's transitions done, closed routes gone, their controllers deleted.
bool settleNavigation();
// The same wait, without deleting what is pending deletion: items a test
// holds stay valid.
bool waitForSettledNavigation();

// Reads a whole text file, or "" when it is missing.
QString readFile(const QString &path);

// What the log file gains from the moment the mark is made.
class LogMark
{
public:
    LogMark();
    QString text() const;

private:
    qsizetype m_start;
};

// Several test classes in one executable: each runs with the same arguments.
using TestFactory = std::function<QObject *()>;
int registerTest(const char *name, TestFactory factory);
int runRegisteredTests(int argc, char **argv);

// Whether row `index` of a long table belongs to this run: QUEYAN_TEST_SHARD
// "i/n" keeps every n-th row from row i, so CTest can run a table in parts.
bool inShard(int index);
// Whether the running test function belongs to this run, for a class whose
// time lies in many functions rather than one long table: every n-th of its
// test functions, in declaration order. Call it from init() and skip if not.
bool functionInShard(const QObject *test);

} // namespace TestSupport

// Fails the running test on any warning (QML ones included).
void failOnAnyWarning();

// What an awaiting caller receives; it may arrive after the test function returned.
template<typename T>
using Awaited = std::shared_ptr<std::optional<T>>;

template<typename T>
Awaited<T> resultOf(QCoro::Task<T> &&task)
{
    auto result = std::make_shared<std::optional<T>>();
    QCoro::connect(std::move(task), qApp, [result](const T &value) { *result = value; });
    return result;
}

// Registers a Qt Test class with the executable's runner.
#define QY_REGISTER_TEST(Class)                                                                    \
    static const int qyRegistered##Class = TestSupport::registerTest(#Class, [] { return new Class; })
