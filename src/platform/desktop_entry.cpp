/*
 * Names the desktop entry, taking the application's own desktop file name and falling back to
 * "queyan".
 */
#include "desktop_entry.h"

#include <QGuiApplication>

namespace DesktopEntry {

QString name()
{
    const QString set = QGuiApplication::desktopFileName();
    return set.isEmpty() ? QStringLiteral("queyan") : set;
}

QString applicationUri()
{
    return u"application://" + name() + u".desktop";
}

} // namespace DesktopEntry
