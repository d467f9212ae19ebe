#pragma once

#include "base/upload/upload_records.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class HttpUtils;

// Where uploads go and whose they are.
struct UploadContext
{
    HttpUtils *http = nullptr;         // nullptr: the shared client
    std::function<QString()> userId{}; // empty: UserManager's user id
};

// Coroutines here take the picked file's fields one by one, and no temporary
// goes into an awaited call: GCC 12 destroys such copies twice.

// Sends a picked picture to the application server as the user's avatar.
class Uploader
{
public:
    explicit Uploader(UploadContext context = {}) : m_context(std::move(context)) {}

    // `pickedName` and `pickedMime` as the picker reports them (the MIME type
    // may be empty). Nothing is sent unless the file is a regular file of at
    // most `maxPictureBytes` whose content is a picture (read off the UI thread).
    QCoro::Task<UploaderResult> uploadMobileFilesToBackEnd(QString filePath, QString pickedName,
                                                           QString pickedMime) const;
    // Sends bytes already read and checked; `filePath` only names their type.
    QCoro::Task<UploaderResult> uploadBytes(QByteArray bytes, QString filePath, QString pickedName,
                                            QString pickedMime) const;
    static constexpr qint64 maxPictureBytes = 3 * 1048576;

    // user id + "_avatar" + the picked name's extension with its dot.
    static QString uploadFileName(const QString &userId, const QString &pickedName);
    static inline const QString category = QStringLiteral("avatar");

private:
    UploadContext m_context;
};

// The upload with its size limit and toasts.
class FileUploadUtils
{
public:
    explicit FileUploadUtils(UploadContext context = {}) : m_uploader(std::move(context)) {}

    // Files of `maxBytes` or more are refused before any request (warning
    // "文件太大了"); a file that is no regular file or whose content is no
    // picture, whatever its name, is refused before any request too, and a
    // failed upload shows "上传失败". Status 0 with the stored address,
    // pixel size and size in MiB on success.
    QCoro::Task<ImgUrlBean> uploadFile(QString filePath, QString pickedName, QString pickedMime) const;

    static constexpr qint64 maxBytes = 3 * 1048576;

    // Which file of a picked picture goes up: the compressed copy when there
    // is one under 3 MiB and smaller than the pick, else the pick under
    // 1.5 MiB; none when neither fits.
    static std::optional<QString> pictureToSend(const QString &picked, qint64 pickedBytes,
                                                const std::optional<QString> &copy, qint64 copyBytes);
    static constexpr qint64 compressedMaxBytes = 3 * 1048576;
    static constexpr qint64 uncompressedMaxBytes = 1572864; // 1.5 MiB

private:
    Uploader m_uploader;
};
