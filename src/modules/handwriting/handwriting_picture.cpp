/*
 * Takes a painted picture through encoding, writing and sharing, and clears out files left by
 * earlier runs. share() runs the steps in order and stops at the first that fails. write() records
 * each finished path in a set that lives as long as the program, and removeEarlierRuns() spares
 * the paths in it.
 */
#include "handwriting_picture.h"

#include "framework/background.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace {
// Shared by both pages, so opening one does not delete a picture just shared from the other. Paths
// are compared as text, so writing and removing must build them from the same folder in the same
// way.
QSet<QString> &writtenThisRun()
{
    static QSet<QString> written;
    return written;
}
} // namespace

PictureShareTarget PictureShareTarget::program()
{
    return {&Paths::tempDirectory, &ShareUtils::shareFiles};
}

namespace HandwritingPicture {

Result<QByteArray> encodedPng(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return Result<QByteArray>::failure(QStringLiteral("无法生成图片"));
    return bytes;
}

Result<QString> write(const QByteArray &png, const QString &folder, const QString &prefix, qint64 nowMs)
{
    if (!Paths::ensureDirectory(folder))
        return Result<QString>::failure(u"无法创建临时目录: " + folder);
    const QDir dir(folder);
    const QString stem = prefix + QString::number(nowMs);
    QString path = dir.filePath(stem + u".png");
    for (int n = 2; QFile::exists(path); ++n)
        path = dir.filePath(stem + u'_' + QString::number(n) + u".png");
    // QSaveFile puts the data under the final name only on commit, so a failed write leaves no
    // partial picture there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return Result<QString>::failure(u"无法写入图片: " + file.errorString());
    // Recorded only once the file is really in place.
    writtenThisRun().insert(path);
    return path;
}

void removeEarlierRuns(const QString &folder)
{
    // The wildcard below is only a first sieve. This pattern accepts "handwriting_17.png" and
    // "handwriting_practice_17_2.png" but not "handwriting_notes.png", so other files stay. A new
    // prefix or name form must be added here too.
    static const QRegularExpression picture(QStringLiteral("^handwriting_(practice_)?\\d+(_\\d+)?\\.png$"));
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("handwriting_*.png")}, QDir::Files)) {
        const QString path = dir.filePath(name);
        if (picture.match(name).hasMatch() && !writtenThisRun().contains(path))
            QFile::remove(path);
    }
}

// The parameters are taken by value because the coroutine outlives the caller's expression;
// references could dangle after the first suspension.
QCoro::Task<Status> share(QImage picture, QString prefix, PictureShareTarget target, PictureShareWords words)
{
    // Empty when it could not be encoded.
    QFuture<QByteArray> encoding = Background::run([picture] { return encodedPng(picture).valueOr({}); });
    const QByteArray png = co_await encoding;
    if (png.isEmpty())
        co_return Status::failure(QStringLiteral("无法生成图片"));
    const Result<QString> path = write(png, target.folder(), prefix, Clock::current().nowMs());
    if (!path)
        co_return Status::failure(path.error());
    const QString tag = words.tag;
    const QString shared = words.sharedLine;
    const QString failed = words.failedLine;
    // The callbacks own copies of their strings, so they do not depend on this coroutine's frame.
    ShareUtils::ErrorCallback onError = [tag, failed](const QString &error) {
        LogUtils::printLog(tag, failed + error, {}, LogLevel::Error);
    };
    ShareUtils::SuccessCallback onSuccess = [tag, shared] { LogUtils::printLog(tag, shared); };
    const QStringList files {*path};
    // The share's own result is not looked at: reaching this point counts as success for the
    // caller, and the callbacks log how it went.
    co_await target.share(files, std::move(onError), std::move(onSuccess), words.subject, words.text);
    co_return Status::success();
}

} // namespace HandwritingPicture
