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
    if (toFile && level < LogLevel::Error) {
        LogWriteUtils::getIns().appendContent(u" - " + tag, message);
        return;
    }
    print(message, tag, level, secTag, throttleMs);
}

void LogUtils::printErrorStack(const QString &error, const QString &stackTrace, const QString &secTag)
{
    print(error + u'\n' + stackTrace, QStringLiteral("ErrorStack"), LogLevel::Error, secTag, 0);
}

void LogUtils::print(const QString &message, const QString &tag, LogLevel level, const QString &secTag,
                     int throttleIntervalMs)
{
    LogState &s = state();
    const qint64 now = Clock::current().nowMs();
    const QString key = tag + u'|' + secTag;

    if (throttleIntervalMs > 0) {
        const qint64 last = s.lastLogEpochMs.value(key, 0);
        if (now - last < throttleIntervalMs)
            return;
        s.lastLogEpochMs.insert(key, now);
    }

    auto content = s.lastLogContent.find(key);
    if (content != s.lastLogContent.end() && *content == message)
        return;
    s.lastLogContent.insert(key, message);

    if (level < LogLevel::Error)
        return;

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
    printLog(QStringLiteral("Navigation"), text, isError ? QStringLiteral("NavigationError") : QString());
}

QString LogUtils::currentStack()
{
    void *frames[32];
    const int count = backtrace(frames, 32);
    char **symbols = backtrace_symbols(frames, count);
    QString text;
    if (symbols) {
        // Frame 0 is this function.
        for (int i = 1; i < count; ++i)
            text += u"#" + QString::number(i - 1) + u' ' + QString::fromLocal8Bit(symbols[i]) + u'\n';
        free(symbols);
    }
    return text;
}

bool LogUtils::routeOwnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QLatin1StringView category(context.category ? context.category : "");
    if (!category.startsWith(ownCategoryPrefix))
        return false;
    const QString tag = QString(category.sliced(ownCategoryPrefix.size()));
    switch (type) {
    case QtDebugMsg:
        printLog(tag, message);
        break;
    case QtInfoMsg:
        printLog(tag, message, {}, LogLevel::Info, true);
        break;
    case QtWarningMsg:
        printLog(tag, message, {}, LogLevel::Warning, true);
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        printLog(tag, message, {}, LogLevel::Error);
        break;
    }
    return true;
}
