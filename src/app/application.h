#pragma once

class QCoreApplication;
class QQmlApplicationEngine;

// The process: error hooks, start-up, then the application root.
class Application
{
public:
    static int run(int argc, char **argv);
    // Builds the root window once start-up has finished or failed.
    static void buildRoot(QQmlApplicationEngine &engine);
    // Sends Qt's own warnings and errors to the log.
    static void installErrorHooks();
    // SIGTERM (a desktop logout) and SIGINT end the event loop, so the
    // process closes down in order; a second one ends it at once.
    static void installQuitSignals(QCoreApplication &app);
};
