/*
 * Asks an injected source for the machine's name, system and model, and keeps the first outcome
 * for later calls. The header values are derived from that same kept record, with percent-encoding
 * applied on the way out, so other callers of getDeviceInfo() see plain text.
 */
#include "device_info_utils.h"

#include "logging/log_utils.h"

#include <QUrl>

DeviceInfoUtils::DeviceInfoUtils(Source source) : m_source(std::move(source)) {}

DeviceInfoUtils &DeviceInfoUtils::instance()
{
    static DeviceInfoUtils utils;
    return utils;
}

DeviceInfoData DeviceInfoUtils::getDeviceInfo()
{
    if (m_kept)
        return *m_kept;
    // Calling an empty std::function would throw, so a missing source is treated like a platform
    // without an answer.
    const std::optional<PlatformDeviceInfo> platform = m_source ? m_source() : std::nullopt;
    if (platform) {
        // The release text already names the system ("Debian GNU/Linux 12 (bookworm)").
        m_kept = DeviceInfoData{platform->computerName, platform->releaseText, platform->modelIdentifier};
    } else {
        LogUtils::printLog(QStringLiteral("DeviceInfoUtils"), QStringLiteral("获取设备信息失败: 系统未提供设备信息"));
        // The fallback is kept as well, so the source is not asked again after a failure.
        m_kept = DeviceInfoData{QStringLiteral("Unknown Device"), QStringLiteral("Unknown"), QStringLiteral("Unknown")};
    }
    return *m_kept;
}

QHash<QString, QString> DeviceInfoUtils::getDeviceInfoHeaders()
{
    const DeviceInfoData info = getDeviceInfo();
    return {{QStringLiteral("deviceName"), encodeUriComponent(info.deviceName)},
            {QStringLiteral("deviceModel"), encodeUriComponent(info.deviceModel)},
            {QStringLiteral("systemVersion"), encodeUriComponent(info.systemVersion)}};
}

QString DeviceInfoUtils::encodeUriComponent(const QString &text)
{
    // The second argument lists characters to leave as they are: "Debian 12 (bookworm)" becomes
    // "Debian%2012%20(bookworm)". The result is pure ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}
