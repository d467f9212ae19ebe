/*
 * Shrinks a picture to a smaller JPEG and measures pictures. compressImg hands compressNow to a
 * background worker, which reads, decodes, scales and writes; the worker only collects its log
 * lines and error, and the coroutine writes them out after the await. The two size functions share
 * one reader helper and decode without awaiting, so their work runs on the calling thread.
 */
#include "image_utils.h"

#include "base/upload/picture_file.h"
#include "framework/background.h"
#include "logging/log_utils.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

#include <QCoroFuture>

namespace {
const QString imageUtilsTag = QStringLiteral("compressImg");

void imageUtilsLog(const QString &message)
{
    LogUtils::printLog(imageUtilsTag, message, {}, LogLevel::Info, true);
}

Result<QSizeF> sizeOf(QImageReader &reader)
{
    // The size as shown: a picture turned by its orientation tag has its sides swapped.
    reader.setAutoTransform(true);
    // Decoding the whole picture gives the size after turning and makes broken data fail.
    const QImage image = reader.read();
    if (image.isNull())
        return Result<QSizeF>::failure(u"无法解码图片: "_qs + reader.errorString());
    return QSizeF(image.size());
}
} // namespace

QString mebibytesText(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 2);
}

// Named, not anonymous: the awaiting coroutine's frame holds these.
namespace ImageCompression {
// What a compression on the worker did, logged back on the UI thread.
struct Compressed
{
    bool smaller = false;
    QStringList lines;
    QString error; // for the error stack; empty when none
};

Compressed compressNow(const QString &source, const QString &target)
{
    Compressed out;
    const Result<PictureFile> picture = PictureFiles::readNow(source, ImageUtils::maxSourceBytes);
    if (!picture) {
        out.error = u"图片压缩异常: "_qs + picture.error();
        return out;
    }
    QBuffer buffer;
    buffer.setData(picture->bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        out.error = u"图片压缩异常: "_qs + reader.errorString();
        return out;
    }
    // A 1440 x 1000 picture becomes 720 x 500; one 600 wide keeps its size and is only re-encoded.
    const int width = ImageUtils::targetWidth(image.width());
    out.lines << u"开始压缩图片: " + source + u", 原始尺寸: " + QString::number(image.width()) + u'x'
            + QString::number(image.height()) + u", 目标宽度: " + QString::number(width);

    const QImage scaled = width == image.width() ? image
                                                 : image.scaledToWidth(width, Qt::SmoothTransformation);
    bool written = false;
    // Stops at the first success; each try opens a fresh writer on the same target.
    for (int attempt = 0; attempt < ImageUtils::tries && !written; ++attempt) {
        QImageWriter writer(target, "jpeg");
        writer.setQuality(ImageUtils::quality);
        // JPEG has no alpha channel, so the pixels go in as opaque RGB.
        written = writer.write(scaled.convertToFormat(QImage::Format_RGB32));
    }
    if (!written) {
        out.lines << QStringLiteral("压缩失败：返回 null");
        return out;
    }
    const QFileInfo compressed(target);
    if (!compressed.exists()) {
        out.lines << QStringLiteral("压缩失败：压缩文件不存在");
        return out;
    }
    // Counted from the bytes that were read, so a source changed meanwhile cannot skew the
    // comparison.
    const qint64 sourceBytes = picture->bytes.size();
    out.lines << u"压缩完成: " + mebibytesText(sourceBytes) + u"MB -> " + mebibytesText(compressed.size()) + u"MB";
    // Equal sizes count as no gain: the target is removed below and `smaller` stays false.
    if (compressed.size() < sourceBytes) {
        out.smaller = true;
        return out;
    }
    out.lines << QStringLiteral("压缩后文件更大，建议使用原图");
    QFile::remove(target);
    return out;
}
} // namespace ImageCompression

// The paths come by value and are copied into the worker's lambda, so neither depends on the
// caller's strings after the first suspension.
QCoro::Task<bool> ImageUtils::compressImg(QString source, QString target)
{
    using ImageCompression::Compressed;
    QFuture<Compressed> running
        = Background::run([source, target] { return ImageCompression::compressNow(source, target); });
    const Compressed done = co_await running;
    for (const QString &line : done.lines)
        imageUtilsLog(line);
    if (!done.error.isEmpty())
        LogUtils::printErrorStack(done.error, LogUtils::currentStack(), imageUtilsTag);
    co_return done.smaller;
}

QCoro::Task<Result<QSizeF>> AssetUtils::getImageSizeFromPath(QString path)
{
    // "assets/a.png" becomes the resource path ":/assets/a.png".
    QImageReader reader(path.startsWith(u"assets/") ? u":/"_qs + path : path);
    co_return sizeOf(reader);
}

QCoro::Task<Result<QSizeF>> AssetUtils::getImageSizeFromBytes(QByteArray bytes)
{
    // The buffer reads from `bytes` in place, so it must not outlive this parameter.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    co_return sizeOf(reader);
}
