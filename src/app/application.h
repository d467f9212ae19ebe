#pragma once

class QCoreApplication;
class QQmlApplicationEngine;
class QString;

// The process: error hooks, start-up, then the application root.
class Application
{
public:
    static int run(int argc, char **argv);
    // Builds the root window once start-up has finished or failed.
    static void buildRoot(QQmlApplicationEngine &engine);
    // The program cannot run without its store: says so in a window of its
    // own, on stderr and in the log, and builds nothing else (nothing is
    // written, so the session of the last run is still there next time).
    static void showStoreFailure(QQmlApplicationEngine &engine, const QString &reason);
    // Sends Qt's own warnings and errors to the log.
    static void installErrorHooks();
    // SIGTERM (a desktop logout) and SIGINT end the event loop, so the
    // process closes down in order; a second one ends it at once.
    static void installQuitSignals(QCoreApplication &app);
};
