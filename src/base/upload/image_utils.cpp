#include "image_utils.h"

#include "logging/log_utils.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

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

QCoro::Task<bool> ImageUtils::compressImg(QString source, QString target)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        LogUtils::printErrorStack(u"图片压缩异常: "_qs + reader.errorString(), LogUtils::currentStack(), imageUtilsTag);
        co_return false;
    }
    const int width = targetWidth(image.width());
    imageUtilsLog(u"开始压缩图片: " + source + u", 原始尺寸: " + QString::number(image.width()) + u'x'
        + QString::number(image.height()) + u", 目标宽度: " + QString::number(width));

    const QImage scaled = width == image.width() ? image
                                                 : image.scaledToWidth(width, Qt::SmoothTransformation);
    bool written = false;
    for (int attempt = 0; attempt < tries && !written; ++attempt) {
        QImageWriter writer(target, "jpeg");
        writer.setQuality(quality);
        written = writer.write(scaled.convertToFormat(QImage::Format_RGB32));
    }
    if (!written) {
        imageUtilsLog(QStringLiteral("压缩失败：返回 null"));
        co_return false;
    }
    const QFileInfo compressed(target);
    if (!compressed.exists()) {
        imageUtilsLog(QStringLiteral("压缩失败：压缩文件不存在"));
        co_return false;
    }
    const qint64 sourceBytes = QFileInfo(source).size();
    imageUtilsLog(u"压缩完成: " + mebibytesText(sourceBytes) + u"MB -> " + mebibytesText(compressed.size()) + u"MB");
    if (compressed.size() < sourceBytes)
        co_return true;
    imageUtilsLog(QStringLiteral("压缩后文件更大，建议使用原图"));
    QFile::remove(target);
    co_return false;
}

QCoro::Task<Result<QSizeF>> AssetUtils::getImageSizeFromPath(QString path)
{
    QImageReader reader(path.startsWith(u"assets/") ? u":/"_qs + path : path);
    co_return sizeOf(reader);
}

QCoro::Task<Result<QSizeF>> AssetUtils::getImageSizeFromBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    co_return sizeOf(reader);
}
