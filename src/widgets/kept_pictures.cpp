/*
 * Keeps painted pictures as PNG files that a later run can load instead of painting again. Storing
 * hands the image to a pool thread, which writes the file with its key inside and then prunes the
 * prefix's older files. Loading runs on the caller's thread and returns a null image on any
 * mismatch, so the caller must be ready to paint.
 */
#include "kept_pictures.h"

#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QThreadPool>

namespace {
const QString keptPicturesTag = QStringLiteral("KeptPictures");

// Pictures are read on the render thread and written on a worker; the logger
// lives on the main thread.
void logOnMainThread(const QString &message)
{
    // Without an application object the message is dropped.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [message] { LogUtils::printLog(keptPicturesTag, message, {}, LogLevel::Warning, true); },
            Qt::QueuedConnection);
    }
}

void dropOldest(const QString &prefix)
{
    // QDir::Time puts the newest first, so with six files indexes 4 and 5 are removed.
    const QFileInfoList files
        = QDir(KeptPictures::folder()).entryInfoList({prefix + u"-*.png"}, QDir::Files, QDir::Time);
    for (qsizetype i = KeptPictures::keptPerPrefix; i < files.size(); ++i)
        QFile::remove(files.at(i).absoluteFilePath());
}

void write(const QString &prefix, const QString &key, const QImage &image)
{
    const QString path = KeptPictures::fileFor(prefix, key);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the earlier picture intact.
    QSaveFile file(path);
    // The cache folder is the user's alone (made so at start-up), and so is what the program makes in it.
    bool written = QDir().mkpath(KeptPictures::folder()) && file.open(QIODevice::WriteOnly);
    QString error = file.errorString();
    if (written) {
        QImageWriter writer(&file, "png");
        writer.setText(QLatin1String(KeptPictures::keyText), key);
        written = writer.write(image);
        error = written ? QString() : writer.errorString();
        written = written && file.commit();
        // Still empty when the writer succeeded, so a failed commit reports the file's own error.
        if (error.isEmpty())
            error = file.errorString();
    }
    if (!written) {
        logOnMainThread(u"图片缓存写入失败: " + path + u"，" + error);
        return;
    }
    dropOldest(prefix);
}
} // namespace

QString KeptPictures::folder()
{
    return Paths::appDirectory() + QStringLiteral("/pictures");
}

QString KeptPictures::fileFor(const QString &prefix, const QString &key)
{
    // Hashing gives any key a fixed-length name without characters a path could misread.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder() + u'/' + prefix + u'-' + QString::fromLatin1(hash) + u".png";
}

QImage KeptPictures::load(const QString &prefix, const QString &key, QSize pixels, qreal ratio)
{
    const QString path = fileFor(prefix, key);
    if (!QFileInfo(path).isFile())
        return {};
    // Key and size are compared before read() decodes the pixels.
    QImageReader reader(path, "png");
    // The reader gives a text with its white space folded.
    if (reader.text(QLatin1String(keyText)) != key.simplified() || reader.size() != pixels)
        return {};
    QImage image = reader.read();
    if (image.isNull() || image.size() != pixels) {
        logOnMainThread(u"图片缓存无法读取，重新绘制: " + path + u"，" + reader.errorString());
        return {};
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

void KeptPictures::store(const QString &prefix, const QString &key, const QImage &image)
{
    // The lambda holds its own copies, so the caller's may go before the write runs.
    QThreadPool::globalInstance()->start([prefix, key, image] { write(prefix, key, image); });
}
