#pragma once

#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QMessageLogger>

enum class LogLevel { Debug, Info, Warning, Error };

// The one logger. Lines are keyed by tag and section tag: one line per key
// passes in any 250 ms (error stacks are not throttled) and a line repeating
// the key's last message is dropped. Only `Error` lines produce output (the
// console and the log file); other lines reach the log file only with the
// file flag, and otherwise go nowhere. Never pass credentials in a message.
class LogUtils
{
public:
    static void printLog(const QString &tag, const QString &message, const QString &secTag = {},
                         LogLevel level = LogLevel::Debug, bool toFile = false);
    // An empty trace adds nothing to the message.
    static void printErrorStack(const QString &error, const QString &stackTrace,
                                const QString &secTag = QStringLiteral("try-catch"));
    // Text from outside the program (a web page's console): it is not an
    // error of ours, so it goes to the log file only, under the throttle and
    // the repeat rule like any line, cut to `outsideMessageMax` characters
    // and with its control characters escaped so it can only ever be one
    // record, never something that looks like another.
    static void printOutside(const QString &tag, const QString &message, const QString &secTag);
    // The first `max` characters of `text` at most, without splitting a pair.
    static QString headOf(const QString &text, qsizetype max);
    // Control characters (line breaks, escape, the Unicode line separators)
    // written as \n, \r, \t or \u{hex}; a backslash as two.
    static QString escapeControl(const QString &text);
    // The caller's stack as text, for printErrorStack.
    static QString currentStack();
    // Where the navigation's own lines go: debug lines without the file flag,
    // so they reach no output.
    static void containerLogWriter(const QString &text, bool isError = false);

    // Lowest level that reaches the console.
    static void setMinConsoleLevel(LogLevel level);

    // The floors below this one (framework, platform) log through Qt logging
    // categories named "queyan.<Tag>". This turns such a message into a line
    // of this logger and returns true; other messages return false.
    // Debug → nowhere, info and warning → the log file, critical and fatal → an error line.
    static bool routeOwnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static constexpr QLatin1StringView ownCategoryPrefix{"queyan."};

    static constexpr int throttleMs = 250;
    static constexpr int outsideMessageMax = 2000;

private:
    enum class Output { ByLevel, FileOnly };
    static void print(const QString &message, const QString &tag, LogLevel level, const QString &secTag,
                      int throttleIntervalMs, Output output = Output::ByLevel);
};
