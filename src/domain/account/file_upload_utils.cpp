#include "file_upload_utils.h"

#include "base/session/user_manager.h"
#include "base/upload/image_utils.h"
#include "base/upload/upload_api.h"
#include "widgets/toast_utils.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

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
    QString mime = pickedMime;
    if (mime.isEmpty()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
        if (!type.isDefault())
            mime = type.name();
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        co_return UploaderResult();
    const QByteArray bytes = file.readAll();
    const QString userId = m_context.userId ? m_context.userId() : UserManager::instance()->getUserid();
    const UploadApi api(m_context.http);
    // Named, not a temporary of the awaited call: GCC 12 destroys those twice.
    const std::optional<QString> mimeType = mime.isEmpty() ? std::nullopt : std::optional<QString>(mime);
    const QString uploadName = uploadFileName(userId, pickedName);
    const ApiResult<QString> result = co_await api.uploadFileToServer(bytes, uploadName, category, mimeType);
    UploaderResult uploaded;
    if (result.isSuccess() && result.data()) {
        uploaded.success = true;
        uploaded.url = *result.data();
    }
    co_return uploaded;
}

std::optional<QString> FileUploadUtils::pictureToSend(const QString &picked, qint64 pickedBytes,
                                                      const std::optional<QString> &copy, qint64 copyBytes)
{
    if (copy && copyBytes < compressedMaxBytes && copyBytes < pickedBytes)
        return copy;
    if (pickedBytes < uncompressedMaxBytes)
        return picked;
    return std::nullopt;
}

QCoro::Task<ImgUrlBean> FileUploadUtils::uploadFile(QString filePath, QString pickedName, QString pickedMime) const
{
    const qint64 size = QFileInfo(filePath).size();
    if (size >= maxBytes) {
        ToastUtils::showWarning(QStringLiteral("文件太大了"));
        co_return ImgUrlBean::failed();
    }
    const UploaderResult uploaded = co_await m_uploader.uploadMobileFilesToBackEnd(filePath, pickedName, pickedMime);
    const Result<QSizeF> pixels = co_await AssetUtils::getImageSizeFromPath(filePath);
    if (!uploaded.success || !uploaded.url || !pixels) {
        ToastUtils::showError(QStringLiteral("上传失败"));
        co_return ImgUrlBean::failed();
    }
    ImgUrlBean bean;
    bean.status = 0;
    bean.msg = QStringLiteral("Upload Success");
    bean.storage = ImageStorageInfo{*uploaded.url, pixels.value().width(), pixels.value().height(),
                                    mebibytesText(size)};
    co_return bean;
}
