/*
 * Opens files with the desktop's default application and answers questions about content types,
 * both through GIO. Opening goes through a replaceable launcher held in a function-local static,
 * while the type queries call GIO directly. Strings and objects that GIO hands over are released
 * here, after their contents have been copied into Qt types.
 */
#include "file_opener.h"

#include <QFile>

#include <gio/gio.h>

namespace {
FileOpener::Outcome launchWithDesktop(const QString &path, const QString &contentType)
{
    const QByteArray type = contentType.toUtf8();
    GAppInfo *app = g_app_info_get_default_for_type(type.constData(), FALSE);
    if (!app)
        return {FileOpener::Kind::NoApplication, QStringLiteral("没有默认应用")};
    GFile *file = g_file_new_for_path(QFile::encodeName(path).constData());
    // A one-element list on the stack: the zeroed links end it, so only the file object needs
    // releasing and not the list.
    GList files{};
    files.data = file;
    GError *error = nullptr;
    const bool launched = g_app_info_launch(app, &files, nullptr, &error);
    FileOpener::Outcome outcome{FileOpener::Kind::Done, QStringLiteral("done")};
    if (!launched) {
        outcome = {FileOpener::Kind::Error,
                   error ? QString::fromUtf8(error->message) : QStringLiteral("无法启动应用")};
    }
    // Freed only now, because the outcome above copies the message out of it.
    if (error)
        g_error_free(error);
    g_object_unref(file);
    g_object_unref(app);
    return outcome;
}

FileOpener::Launcher &fileOpenerLauncher()
{
    static FileOpener::Launcher launcher = &launchWithDesktop;
    return launcher;
}

// Takes ownership of the string and frees it; null gives an empty text.
QString takeContentType(gchar *type)
{
    const QString text = type ? QString::fromUtf8(type) : QString();
    g_free(type);
    return text;
}

// Enough for the magic of every type the shared database knows by content.
constexpr qint64 fileOpenerSniffBytes = 64 * 1024;
} // namespace

namespace FileOpener {

Outcome open(const QString &path, const QString &contentType)
{
    return fileOpenerLauncher()(path, contentType);
}

void setLauncher(Launcher launcher)
{
    // An empty launcher restores the desktop one, so open always has something to call.
    fileOpenerLauncher() = launcher ? std::move(launcher) : Launcher(&launchWithDesktop);
}

QString typeOfContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first 64 KiB are read, so a large file costs no more than a small one. An
    // unreadable file returns an empty type above.
    const QByteArray head = file.read(fileOpenerSniffBytes);
    gboolean uncertain = FALSE;
    // No name is passed, so the extension has no influence on the guess. The best guess is
    // returned even when GIO marks it uncertain.
    return takeContentType(g_content_type_guess(nullptr, reinterpret_cast<const guchar *>(head.constData()),
                                                gsize(head.size()), &uncertain));
}

QString typeOfName(const QString &fileName)
{
    gboolean uncertain = FALSE;
    // Judges by the name alone; the file need not exist.
    return takeContentType(g_content_type_guess(fileName.toUtf8().constData(), nullptr, 0, &uncertain));
}

bool isA(const QString &type, const QString &parent)
{
    return g_content_type_is_a(type.toUtf8().constData(), parent.toUtf8().constData());
}

bool canBeExecutable(const QString &type)
{
    return g_content_type_can_be_executable(type.toUtf8().constData());
}

} // namespace FileOpener
