#pragma once

#include "base/api_client.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// A multipart body with the content type that names its boundary.
struct MultipartForm
{
    QByteArray body;
    QString contentType;
};

// One part of a multipart form: a file part when it has a file name.
struct MultipartPart
{
    QByteArray name;
    std::optional<QString> fileName{};
    QByteArray contentType{};
    QByteArray body{};
};

// The parts in order, under a boundary that cannot occur in them.
MultipartForm multipartForm(const QList<MultipartPart> &parts);

// The application server's file store.
class UploadApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/file/upload": the parts "file" (the bytes) and
    // "fileDetail" (JSON); the envelope's data is the stored file's address.
    QCoro::Task<ApiResult<QString>> uploadFileToServer(const QByteArray &bytes, const QString &fileName,
                                                       const QString &category,
                                                       const std::optional<QString> &mimeType,
                                                       std::function<void(int percent)> progress = {}) const;
};

// The upload's two parts, "file" (the bytes) and "fileDetail" (JSON).
MultipartForm uploadForm(const QByteArray &bytes, const QString &fileName, const QString &category,
                         const std::optional<QString> &mimeType);
