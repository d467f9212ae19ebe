/*
 * Sends log messages to the log file and, for errors, to stderr. Most calls end in print(), which
 * throttles by time, drops a repeat of the last message and then chooses the outputs. Both filters
 * remember their state per tag and secTag in one shared LogState. Messages below Error reach the
 * file only when asked to, through printLog() with toFile or through printOutside().
 * routeOwnMessage() feeds Qt messages of the program's own categories into the same path.
 */
#include "log_utils.h"

#include "framework/clock.h"
#include "logging/log_write_utils.h"


#include <cstdio>
#include <execinfo.h>

namespace {
struct LogState
{
    LogLevel minConsoleLevel = LogLevel::Error;
    QHash<QString, qint64> lastLogEpochMs;
    QHash<QString, QString> lastLogContent;
};

LogState &state()
{
    // A function-local static is built on first use, so logging also works from the initialisers
    // of other static objects.
    static LogState s;
    return s;
}
} // namespace

void LogUtils::setMinConsoleLevel(LogLevel level)
{
    state().minConsoleLevel = level;
}

void LogUtils::printLog(const QString &tag, const QString &message, const QString &secTag, LogLevel level,
                        bool toFile)
{
    // Goes straight to the file, past throttling and the duplicate check. Errors take the normal
    // path, which writes to the file anyway.
    if (toFile && level < LogLevel::Error) {
        LogWriteUtils::getIns().appendContent(u" - " + tag, message);
        return;
    }
    print(message, tag, level, secTag, throttleMs);
}

void LogUtils::printErrorStack(const QString &error, const QString &stackTrace, const QString &secTag)
{
    // The interval 0 switches throttling off, but the same error twice in a row is still logged
    // once.
    print(stackTrace.isEmpty() ? error : error + u'\n' + stackTrace, QStringLiteral("ErrorStack"), LogLevel::Error,
          secTag, 0);
}

void LogUtils::printOutside(const QString &tag, const QString &message, const QString &secTag)
{
    // Shortened before escaping, so the cut cannot fall inside an escape sequence. The number
    // added is the full length in UTF-16 units.
    const QString text = message.size() > outsideMessageMax
                             ? headOf(message, outsideMessageMax) + u"…（共 " + QString::number(message.size()) + u" 字符）"
                             : message;
    print(escapeControl(text), tag, LogLevel::Info, secTag, throttleMs, Output::FileOnly);
}

QString LogUtils::headOf(const QString &text, qsizetype max)
{
    // For a longer text max must be at least 1, because the unit at max - 1 is inspected. With a
    // letter and an emoji, 3 units in all, and max 2, that unit is a high surrogate and only the
    // letter is returned.
    if (text.size() <= max)
        return text;
    // Never half of a surrogate pair.
    return text.left(text.at(max - 1).isHighSurrogate() ? max - 1 : max);
}

QString LogUtils::escapeControl(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Here continue goes on with the next character and skips the code after the switch.
        // Backslashes are doubled so that a typed \n stays distinct from a real line break, which
        // becomes \n.
        switch (u) {
        case u'\\': out += u"\\\\"; continue;
        case u'\n': out += u"\\n"; continue;
        case u'\r': out += u"\\r"; continue;
        case u'\t': out += u"\\t"; continue;
        default: break;
        }
        // C0, DEL, C1 and the two Unicode separators all break or rewrite a line.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            out += u"\\u{" + QString::number(u, 16) + u'}';
        else
            out += c;
    }
    return out;
}

void LogUtils::print(const QString &message, const QString &tag, LogLevel level, const QString &secTag,
                     int throttleIntervalMs, Output output)
{
    LogState &s = state();
    const qint64 now = Clock::current().nowMs();
    const QString key = tag + u'|' + secTag;

    if (throttleIntervalMs > 0) {
        const qint64 last = s.lastLogEpochMs.value(key, 0);
        // A message dropped here leaves the stored time alone, so a steady stream still gets one
        // through per interval.
        if (now - last < throttleIntervalMs)
            return;
        s.lastLogEpochMs.insert(key, now);
    }

    // Only the last message under the key is compared: A, A logs once, while A, B, A can log three
    // times. The level is not part of the key.
    auto content = s.lastLogContent.find(key);
    if (content != s.lastLogContent.end() && *content == message)
        return;
    s.lastLogContent.insert(key, message);

    // Must come before the level check, since printOutside() logs at Info and would be discarded
    // there.
    if (output == Output::FileOnly) {
        LogWriteUtils::getIns().appendContent(u" - " + tag, message);
        return;
    }
    if (level < LogLevel::Error)
        return;

    // This level limits stderr only; the file gets the error either way.
    if (level >= s.minConsoleLevel) {
        // Straight to stderr: Qt's message handler forwards Qt's own warnings
        // here, so going through it would loop.
        const QByteArray line = (Clock::current().now().toString(QStringLiteral("HH:mm:ss.zzz"))
                                 + u" [Error] " + tag + u' ' + secTag + u": " + message + u'\n')
                                    .toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
    LogWriteUtils::getIns().appendContent(u" - " + tag, message);
}

void LogUtils::containerLogWriter(const QString &text, bool isError)
{
    // The separate secTag gives errors their own key, so ordinary navigation messages cannot
    // throttle them.
    printLog(QStringLiteral("Navigation"), text, isError ? QStringLiteral("NavigationError") : QString());
}

QString LogUtils::currentStack()
{
    // At most 32 frames are captured; a deeper stack loses its outermost callers.
    void *frames[32];
    const int count = backtrace(frames, 32);
    char **symbols = backtrace_symbols(frames, count);
    QString text;
    if (symbols) {
        // Frame 0 is this function.
        for (int i = 1; i < count; ++i)
            text += u"#" + QString::number(i - 1) + u' ' + QString::fromLocal8Bit(symbols[i]) + u'\n';
        // backtrace_symbols() allocates the array and its strings as one block, so a single free()
        // releases everything. If it returned null, the result is an empty string.
        free(symbols);
    }
    return text;
}

bool LogUtils::routeOwnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QLatin1StringView category(context.category ? context.category : "");
    // False tells the caller that the message is not the program's own and has not been logged
    // here.
    if (!category.startsWith(ownCategoryPrefix))
        return false;
    // What follows the prefix becomes the tag, so each category is throttled separately.
    const QString tag = QString(category.sliced(ownCategoryPrefix.size()));
    switch (type) {
    case QtDebugMsg:
        printLog(tag, message);
        break;
    case QtInfoMsg:
        // Passing true for toFile keeps information and warnings, which print() would drop for
        // being below Error.
        printLog(tag, message, {}, LogLevel::Info, true);
        break;
    case QtWarningMsg:
        printLog(tag, message, {}, LogLevel::Warning, true);
        break;
    case QtCriticalMsg:
    // A fatal message is only logged here, in the same way as a critical one.
    case QtFatalMsg:
        printLog(tag, message, {}, LogLevel::Error);
        break;
    }
    return true;
}
