/*
 * Works out whether the desktop is dark from the settings portal on the session bus, with the
 * palette as fallback. start subscribes to changes and then asks for the current value without
 * blocking. Both answers pass through schemeFromReply into apply, which stores the number and
 * emits changed only when the dark or light result flips. Until then m_scheme is 0 and isDark asks
 * the palette at each call.
 */
#include "system_color_scheme.h"

#include "logging/log_utils.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPalette>

namespace {
const QString systemColorSchemeTag = QStringLiteral("ThemeService");
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
constexpr int callTimeoutMs = 5000;
constexpr int preferDark = 1;
constexpr int preferLight = 2;
} // namespace

bool PortalColorScheme::isDark() const
{
    if (m_scheme == preferDark)
        return true;
    if (m_scheme == preferLight)
        return false;
    return paletteIsDark();
}

bool PortalColorScheme::paletteIsDark()
{
    if (!qGuiApp)
        return false;
    // Lightness runs from 0 to 255: 127 counts as dark, 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

int PortalColorScheme::schemeFromReply(const QVariant &value)
{
    QVariant inner = value;
    // Read answers v(v(u)); the change signal carries v(u).
    for (int depth = 0; depth < 4 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    // toUInt would also turn the text "1" into 1, so strings are refused even when they convert.
    if (!ok || inner.metaType() == QMetaType::fromType<QString>())
        return 0;
    return scheme == preferDark || scheme == preferLight ? int(scheme) : 0;
}

void PortalColorScheme::start()
{
    if (m_started)
        return;
    // Set before the bus is checked, so a later call does nothing even when this one found no bus.
    m_started = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        LogUtils::printLog(systemColorSchemeTag, QStringLiteral("无法连接会话总线，按调色板明暗决定深色模式"), {},
            LogLevel::Info, true);
        return;
    }
    // The string-based connect looks the argument types up by name.
    qRegisterMetaType<QDBusVariant>();
    // Subscribing comes before the Read call, so a change made while the answer is pending is not
    // missed.
    if (!bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QString,QString,QDBusVariant))))
        LogUtils::printLog(
            systemColorSchemeTag, QStringLiteral("无法订阅桌面门户的设置变化"), {}, LogLevel::Info, true);

    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    call << group << colorSchemeKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // A failed call leaves m_scheme alone, so a value already delivered by SettingChanged
        // survives.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            LogUtils::printLog(systemColorSchemeTag,
                u"桌面门户不可用，按调色板明暗决定深色模式: " + reply.errorMessage(), {}, LogLevel::Info, true);
            return;
        }
        apply(schemeFromReply(reply.arguments().constFirst()));
    });
}

void PortalColorScheme::onSettingChanged(const QString &changedGroup, const QString &changedKey,
                                         const QDBusVariant &value)
{
    // The signal reports other settings too. Wrapping the value in a QVariant again lets
    // schemeFromReply unwrap it like a Read answer.
    if (changedGroup == group && changedKey == colorSchemeKey)
        apply(schemeFromReply(QVariant::fromValue(value)));
}

void PortalColorScheme::apply(int scheme)
{
    // Taken before m_scheme changes, since isDark depends on it. Going from 0 with a dark palette
    // to 1 stays dark and emits nothing.
    const bool wasDark = isDark();
    m_scheme = scheme;
    if (isDark() != wasDark)
        Q_EMIT changed();
}
