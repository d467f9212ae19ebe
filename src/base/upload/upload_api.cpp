/*
 * Builds multipart bodies and posts an upload to the server. uploadFileToServer has uploadForm
 * describe the file as two parts, multipartForm joins them under a boundary hashed from their
 * bodies, and post sends the result as a raw body with the matching content type.
 */
#include "upload_api.h"

#include "base/model/model_factories.h"

#include <QCryptographicHash>

namespace {
// Wraps the text in quotes for a header: a"b becomes "a%22b".
QByteArray quoted(const QString &text)
{
    // A quote or line break would end the header early.
    QByteArray out = text.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}
} // namespace

MultipartForm multipartForm(const QList<MultipartPart> &parts)
{
    // Derived from the content, so it cannot occur in it (short of a hash collision).
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The boundary needs every body hashed first, so the parts are walked twice; equal bodies give
    // an equal boundary.
    for (const MultipartPart &part : parts)
        hash.addData(part.body);
    const QByteArray boundary = "queyan-" + hash.result().toHex();

    QByteArray body;
    for (const MultipartPart &part : parts) {
        body += "--" + boundary + "\r\n";
        body += "content-disposition: form-data; name=\"" + part.name + '"';
        if (part.fileName)
            body += "; filename=" + quoted(*part.fileName);
        body += "\r\n";
        if (!part.contentType.isEmpty())
            body += "content-type: " + part.contentType + "\r\n";
        // The blank line ends the part's headers; the line break after the body belongs to the
        // next delimiter.
        body += "\r\n" + part.body + "\r\n";
    }
    // The two trailing hyphens mark the end of the form.
    body += "--" + boundary + "--\r\n";
    return {body, u"multipart/form-data; boundary="_qs + QString::fromLatin1(boundary)};
}

MultipartForm uploadForm(const QByteArray &bytes, const QString &fileName, const QString &category,
                         const std::optional<QString> &mimeType)
{
    const Json detail{{"fileName", toStdString(fileName)},
                      {"uploadCategory", toStdString(category)},
                      {"duration", 0},
                      {"aspectRatio", 0.0},
                      {"mime", mimeType ? Json(toStdString(*mimeType)) : Json(nullptr)}};
    // An empty type falls back here like a missing one, while "mime" above carries it as "".
    const QByteArray fileType = mimeType && !mimeType->isEmpty() ? mimeType->toUtf8() : "application/octet-stream";
    return multipartForm({{.name = "file", .fileName = fileName, .contentType = fileType, .body = bytes},
                          {.name = "fileDetail", .body = QByteArray::fromStdString(detail.dump())}});
}

QCoro::Task<ApiResult<QString>> UploadApi::uploadFileToServer(const QByteArray &bytes, const QString &fileName,
                                                             const QString &category,
                                                             const std::optional<QString> &mimeType,
                                                             std::function<void(int)> progress) const
{
    // Not a coroutine: the arguments are copied into the form before the task is returned, so the
    // references need not outlive the call.
    MultipartForm form = uploadForm(bytes, fileName, category, mimeType);
    HttpPostArgs args;
    args.contentType = form.contentType;
    args.rawBody = std::move(form.body);
    args.uploadProgress = std::move(progress);
    return post(QStringLiteral("/api/file/upload"), Json(), Envelope::strict(&StringModelFactory::fromJson),
                std::move(args));
}
