#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <QCoroTask>

#include "framework/result.h"

// Making a picked picture small enough to send.
class ImageUtils
{
public:
    // A JPEG (quality 85) at `target`, upright by the picture's orientation
    // tag, at most 720 wide (never enlarged), without metadata. True only
    // when a smaller file than the source now lies at `target`; a larger one
    // is removed. Runs off the UI thread; a source that is no regular file
    // of at most `maxSourceBytes` holding a picture is false. Never fails
    // towards the caller.
    static QCoro::Task<bool> compressImg(QString source, QString target);

    static constexpr int maxWidth = 720;
    static constexpr int quality = 85;
    static constexpr int tries = 5;
    static constexpr qint64 maxSourceBytes = 64 * 1048576;

    // The width a picture of `width` pixels is compressed to.
    static int targetWidth(int width) { return width >= maxWidth ? maxWidth : width; }
};

// Pixel sizes of pictures.
class AssetUtils
{
public:
    // "assets/…" from the program's resources, anything else from the file system.
    static QCoro::Task<Result<QSizeF>> getImageSizeFromPath(QString path);
    static QCoro::Task<Result<QSizeF>> getImageSizeFromBytes(QByteArray bytes);
};

// Bytes as MiB with two decimals ("1.50").
QString mebibytesText(qint64 bytes);
