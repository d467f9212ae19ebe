/*
 * Hands text, images, files and addresses to the desktop through four replaceable functions, and
 * copies files into a folder directly. The operations on files first run checkFiles() over the
 * whole list, so one missing or unreadable entry stops them before anything is copied or opened.
 * Opening files and showing folders both end in openUrl(), where a refusal by the desktop becomes
 * a failure status.
 */
#include "share_platform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QSet>

namespace {
// The clipboard needs a GUI application; under a plain QCoreApplication, or none, the cast gives
// null and the desktop's copy functions do nothing.
QClipboard *clipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

SharePlatform::Backend SharePlatform::system()
{
    Backend backend;
    backend.copyText = [](const QString &text) {
        if (QClipboard *board = clipboard())
            board->setText(text);
    };
    backend.copyImage = [](const QImage &image) {
        if (QClipboard *board = clipboard())
            board->setImage(image);
    };
    backend.copyFiles = [](const QList<QUrl> &urls) {
        if (QClipboard *board = clipboard()) {
            // Not deleted here: setMimeData() hands the object over to the clipboard.
            auto *data = new QMimeData;
            data->setUrls(urls);
            board->setMimeData(data);
        }
    };
    backend.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return backend;
}

SharePlatform::Backend &SharePlatform::current()
{
    static Backend backend = system();
    return backend;
}

// Gaps are filled with the desktop's functions, so callers can use the four members untested;
// calling an empty std::function would throw. A default-constructed Backend thus restores the
// desktop.
void SharePlatform::setBackend(Backend backend)
{
    const Backend desktop = system();
    if (!backend.copyText)
        backend.copyText = desktop.copyText;
    if (!backend.copyImage)
        backend.copyImage = desktop.copyImage;
    if (!backend.copyFiles)
        backend.copyFiles = desktop.copyFiles;
    if (!backend.openUrl)
        backend.openUrl = desktop.openUrl;
    current() = std::move(backend);
}

bool SharePlatform::isImageFile(const QString &path)
{
    QImageReader reader(path);
    return reader.canRead();
}

// Returns the text of the first problem, or an empty string when the list passes. An empty list is
// a problem too, so callers may use constFirst() afterwards.
QString SharePlatform::checkFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return QStringLiteral("没有要分享的文件");
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isFile())
            return u"文件不存在: " + path;
        if (!info.isReadable())
            return u"文件无法读取: " + path;
    }
    return {};
}

Status SharePlatform::copyText(const QString &text)
{
    if (text.isEmpty())
        return Status::failure(QStringLiteral("没有可复制的内容"));
    current().copyText(text);
    return Status::success();
}

Status SharePlatform::copyFiles(const QStringList &paths)
{
    if (const QString problem = checkFiles(paths); !problem.isEmpty())
        return Status::failure(problem);
    // A single image is copied as pixels; several files, or one of another kind, are copied as
    // file URLs.
    if (paths.size() == 1 && isImageFile(paths.constFirst())) {
        QImageReader reader(paths.constFirst());
        // Applies the orientation stored in the file's metadata; without it a photo could be
        // pasted sideways.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            return Status::failure(u"图片无法读取: " + reader.errorString());
        current().copyImage(image);
        return Status::success();
    }
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    current().copyFiles(urls);
    return Status::success();
}

Status SharePlatform::openFiles(const QStringList &paths)
{
    if (const QString problem = checkFiles(paths); !problem.isEmpty())
        return Status::failure(problem);
    // Stops at the first file that does not open; those before it stay open.
    for (const QString &path : paths) {
        if (Status opened = openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())); !opened)
            return opened;
    }
    return Status::success();
}

Status SharePlatform::showInFolder(const QStringList &paths)
{
    if (const QString problem = checkFiles(paths); !problem.isEmpty())
        return Status::failure(problem);
    // Files sharing a folder open it once: /a/x.png and /a/y.png both give /a.
    QSet<QString> opened;
    for (const QString &path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (opened.contains(folder))
            continue;
        opened.insert(folder);
        if (Status status = openUrl(QUrl::fromLocalFile(folder)); !status)
            return status;
    }
    return Status::success();
}

QString SharePlatform::freeName(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(fileName)))
        return dir.filePath(fileName);
    // Only the last suffix is split off: a taken "a.tar.gz" becomes "a.tar (2).gz", then "a.tar
    // (3).gz".
    const QFileInfo name(fileName);
    const QString base = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : u"." + name.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = dir.filePath(base + u" (" + QString::number(n) + u")" + suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

Status SharePlatform::saveTo(const QStringList &paths, const QString &folder)
{
    if (const QString problem = checkFiles(paths); !problem.isEmpty())
        return Status::failure(problem);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return Status::failure(u"文件夹不存在: " + folder);
    for (const QString &path : paths) {
        // Looked up after the previous copy is in place, so two sources both named a.png end as
        // "a.png" and "a (2).png".
        const QString target = freeName(folder, QFileInfo(path).fileName());
        QFile source(path);
        // QFile::copy() does not overwrite, so a target that appears after the lookup gives a
        // failure. Copies already made stay in the folder.
        if (!source.copy(target))
            return Status::failure(u"保存失败: " + target + u" (" + source.errorString() + u")");
    }
    return Status::success();
}

Status SharePlatform::openUrl(const QUrl &url)
{
    if (!url.isValid())
        return Status::failure(u"地址无效: " + url.toString());
    if (!current().openUrl(url))
        return Status::failure(u"没有可以打开此地址的程序: " + url.toString());
    return Status::success();
}
