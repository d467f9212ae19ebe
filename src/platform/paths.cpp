#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcPaths, "queyan.Paths")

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

constexpr mode_t othersBits = S_IRWXG | S_IRWXO;

// Entries of another user go; the user's own lose group and other rights.
// The number of entries that could not be made private.
int closeEntries(const QString &folder, int &removed)
{
    int left = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray name = QFile::encodeName(path);
        struct stat entry {};
        if (::lstat(name.constData(), &entry) != 0) {
            ++left;
            continue;
        }
        const bool folderEntry = S_ISDIR(entry.st_mode);
        if (entry.st_uid != ::geteuid()) {
            const bool gone = folderEntry ? QDir(path).removeRecursively() : QFile::remove(path);
            gone ? ++removed : ++left;
            continue;
        }
        if (S_ISLNK(entry.st_mode))
            continue; // its own mode means nothing; what it points at is checked where it is
        if ((entry.st_mode & othersBits) != 0 && ::chmod(name.constData(), entry.st_mode & 07700) != 0)
            ++left;
        if (folderEntry)
            left += closeEntries(path, removed);
    }
    return left;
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

void Paths::keepPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

bool Paths::ownFolder(const QString &path)
{
    if (path.isEmpty() || !QDir().mkpath(path)) {
        qCWarning(lcPaths).noquote() << (u"目录无法创建，不使用: " + path);
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat folder {};
    if (::stat(name.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        qCWarning(lcPaths).noquote() << (u"不是目录，不使用: " + path);
        return false;
    }
    if (folder.st_uid != ::geteuid()) {
        qCWarning(lcPaths).noquote() << (u"目录不属于当前用户，不使用: " + path);
        return false;
    }
    if ((folder.st_mode & othersBits) == 0)
        return true;
    // Closed first, so nothing new comes in while what others may have put
    // here goes and the rest (a clip left writable to all) becomes private.
    int removed = 0;
    const bool closed = ::chmod(name.constData(), S_IRWXU) == 0;
    if (!closed || closeEntries(path, removed) > 0) {
        qCWarning(lcPaths).noquote() << (u"目录对其他用户开放且无法收回，不使用: " + path);
        return false;
    }
    qCInfo(lcPaths).noquote() << (u"目录曾对其他用户开放，已改为仅当前用户可用: " + path
                                  + (removed > 0 ? u"（删除了 " + QString::number(removed) + u" 个他人的条目）" : QString()));
    return true;
}
