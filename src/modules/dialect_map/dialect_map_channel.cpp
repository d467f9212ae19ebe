/*
 * Serves the packaged region data to the map as text and relays the map's messages as a signal.
 */
#include "dialect_map_channel.h"

#include "logging/log_utils.h"

#include <QFile>

QString DialectMapChannel::regionsFile()
{
    return QStringLiteral(":/assets/dialect_map/dialect_regions.json");
}

QString DialectMapChannel::regionsJson()
{
    // The static initializer runs once, so a failed read is logged once and leaves the text empty
    // for the whole run.
    static const QString text = [] {
        QFile file(regionsFile());
        if (!file.open(QIODevice::ReadOnly)) {
            LogUtils::printLog(
                QStringLiteral("DialectMap"), u"方言数据无法读取: " + regionsFile(), {}, LogLevel::Warning, true);
            return QString();
        }
        return QString::fromUtf8(file.readAll());
    }();
    return text;
}

void DialectMapChannel::postMessage(const QString &message)
{
    Q_EMIT messageReceived(message);
}
