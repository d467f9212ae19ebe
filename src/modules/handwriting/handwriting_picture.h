#pragma once

#include "framework/result.h"
#include "widgets/share_utils.h"

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <functional>

// Where the converter's and the board's pictures go: the folder they are
// written to and the share they are handed to. Tests give their own.
struct PictureShareTarget
{
    using ShareFiles = std::function<QCoro::Task<std::optional<ShareResult>>(
        QStringList files, ShareUtils::ErrorCallback onError, ShareUtils::SuccessCallback onSuccess, QString subject,
        QString text)>;

    std::function<QString()> folder;
    ShareFiles share;

    // The program's temporary folder and the share dialog.
    static PictureShareTarget program();
};

// What one share says: the share's subject and text, and its log lines
// under `tag` (the failure line is followed by the share's error).
struct PictureShareWords
{
    QString tag;
    QString subject;
    QString text;
    QString sharedLine;
    QString failedLine;
};

namespace HandwritingPicture {

// Both pictures are painted at this ratio whatever the screen's.
inline constexpr qreal shareRatio = 3.0;

// The picture as PNG at Qt's default level (lower levels measured no quicker
// for these pictures, bench_handwriting).
Result<QByteArray> encodedPng(const QImage &picture);

// The PNG written to `folder`, named `prefix` + `nowMs` + ".png"; a name
// already taken (a second share within the millisecond) gets "_2", "_3", …
// The path written, or why nothing was.
Result<QString> write(const QByteArray &png, const QString &folder, const QString &prefix, qint64 nowMs);

// Removes from `folder` the pictures ("handwriting_…png",
// "handwriting_practice_…png") that this run did not write.
void removeEarlierRuns(const QString &folder);

// Encodes the picture off the window's thread, writes it and hands it to the
// share, whose own failure is only logged; a failure before it (encoding, no
// folder, the write) comes back for the caller's toast.
QCoro::Task<Status> share(QImage picture, QString prefix, PictureShareTarget target, PictureShareWords words);

} // namespace HandwritingPicture
