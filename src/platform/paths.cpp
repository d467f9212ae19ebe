#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace {
QString appName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("queyan") : name;
}

// A folder of our own under the temporary directory, never the shared one itself.
QString privateTempFolder(const QString &purpose)
{
    return QDir::tempPath() + u'/' + appName() + u'-' + QString::number(getuid()) + u'/' + purpose;
}

QString writable(QStandardPaths::StandardLocation location, const QString &fallbackPurpose)
{
    QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty() || QDir::cleanPath(path) == QDir::rootPath() || QDir::cleanPath(path) == QDir::homePath())
        path = privateTempFolder(fallbackPurpose);
    return QDir::cleanPath(path);
}
} // namespace

QString Paths::dataDirectory()
{
    return writable(QStandardPaths::AppDataLocation, QStringLiteral("data"));
}

QString Paths::appDirectory()
{
    return writable(QStandardPaths::CacheLocation, QStringLiteral("cache"));
}

QString Paths::preferencesFile()
{
    return dataDirectory() + QStringLiteral("/preferences.sqlite");
}

QString Paths::credentialsFile()
{
    return dataDirectory() + QStringLiteral("/credentials.json");
}

QString Paths::tempDirectory()
{
    return privateTempFolder(QStringLiteral("tmp"));
}

QString Paths::deepLinkSocket()
{
    return writable(QStandardPaths::RuntimeLocation, QStringLiteral("run")) + u'/' + appName() + u"-deep-link";
}

bool Paths::ensureDirectory(const QString &path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}
