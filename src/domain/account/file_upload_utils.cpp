/*
 * Checks a picked picture, uploads it as the user's avatar and turns the answer into a result
 * record. FileUploadUtils adds a size limit and toasts around Uploader, which works out the file
 * name, MIME type and user id. Both entry points read the file first and pass on the bytes they
 * read, so the file is not read again for sending.
 */
#include "file_upload_utils.h"

#include "base/session/user_manager.h"
#include "base/upload/image_utils.h"
#include "base/upload/picture_file.h"
#include "base/upload/upload_api.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <QCoroFuture>

namespace {
const QString fileUploadTag = QStringLiteral("FileUploadUtils");

void logUploadRefused(const QString &filePath, const QString &why)
{
    LogUtils::printLog(fileUploadTag, u"拒绝上传 "_qs + filePath + u": "_qs + why, {}, LogLevel::Warning, true);
}
} // namespace

// Only the last extension survives: for user 42, "me.old.JPG" becomes "42_avatar.JPG". A name
// whose only dot comes first, such as ".png", gets no extension.
QString Uploader::uploadFileName(const QString &userId, const QString &pickedName)
{
    const QString name = QFileInfo(pickedName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return userId + u"_avatar" + extension;
}

QCoro::Task<UploaderResult> Uploader::uploadMobileFilesToBackEnd(QString filePath, QString pickedName,
                                                                 QString pickedMime) const
{
    QFuture<Result<PictureFile>> reading = PictureFiles::read(filePath, maxPictureBytes);
    const Result<PictureFile> picture = co_await reading;
    if (!picture) {
        logUploadRefused(filePath, picture.error());
        co_return UploaderResult();
    }
    const QByteArray bytes = picture->bytes;
    co_return co_await uploadBytes(bytes, filePath, pickedName, pickedMime);
}

QCoro::Task<UploaderResult> Uploader::uploadBytes(QByteArray bytes, QString filePath, QString pickedName,
                                                  QString pickedMime) const
{
    QString mime = pickedMime;
    if (mime.isEmpty()) {
        // Guesses from the file name alone, without opening the file. An unknown extension yields
        // the default type, which is dropped so that the request carries no MIME type.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
        if (!type.isDefault())
            mime = type.name();
    }
    const QString userId = m_context.userId ? m_context.userId() : UserManager::instance()->getUserid();
    const UploadApi api(m_context.http);
    // Named, not a temporary of the awaited call: GCC 12 destroys those twice.
    const std::optional<QString> mimeType = mime.isEmpty() ? std::nullopt : std::optional<QString>(mime);
    const QString uploadName = uploadFileName(userId, pickedName);
    const ApiResult<QString> result = co_await api.uploadFileToServer(bytes, uploadName, category, mimeType);
    UploaderResult uploaded;
    // Success needs both a good answer and an address, so a successful result has its url set.
    if (result.isSuccess() && result.data()) {
        uploaded.success = true;
        uploaded.url = *result.data();
    }
    co_return uploaded;
}

std::optional<QString> FileUploadUtils::pictureToSend(const QString &picked, qint64 pickedBytes,
                                                      const std::optional<QString> &copy, qint64 copyBytes)
{
    // With a 2 MiB pick, a 1 MiB copy is sent. A 2.5 MiB copy is larger than the pick, and the
    // pick is over its own limit, so nothing is returned. A copy of equal size loses to the pick.
    if (copy && copyBytes < compressedMaxBytes && copyBytes < pickedBytes)
        return copy;
    if (pickedBytes < uncompressedMaxBytes)
        return picked;
    return std::nullopt;
}

QCoro::Task<ImgUrlBean> FileUploadUtils::uploadFile(QString filePath, QString pickedName, QString pickedMime) const
{
    const qint64 size = QFileInfo(filePath).size();
    // QFileInfo gives size 0 for a missing file, which passes here and is left to the read below.
    if (size >= maxBytes) {
        ToastUtils::showWarning(QStringLiteral("文件太大了"));
        co_return ImgUrlBean::failed();
    }
    // Read and checked before a byte goes out: what is sent is what was checked.
    QFuture<Result<PictureFile>> reading = PictureFiles::read(filePath, maxBytes - 1);
    const Result<PictureFile> picture = co_await reading;
    if (!picture) {
        logUploadRefused(filePath, picture.error());
        ToastUtils::showError(QStringLiteral("上传失败"));
        co_return ImgUrlBean::failed();
    }
    const QByteArray bytes = picture->bytes;
    const UploaderResult uploaded = co_await m_uploader.uploadBytes(bytes, filePath, pickedName, pickedMime);
    if (!uploaded.success || !uploaded.url) {
        ToastUtils::showError(QStringLiteral("上传失败"));
        co_return ImgUrlBean::failed();
    }
    ImgUrlBean bean;
    bean.status = 0;
    bean.msg = QStringLiteral("Upload Success");
    // The pixel size and the byte count come from the picture as read, not from the server's
    // answer.
    bean.storage = ImageStorageInfo{*uploaded.url, double(picture->size.width()), double(picture->size.height()),
                                    mebibytesText(bytes.size())};
    co_return bean;
}
