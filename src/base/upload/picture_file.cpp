#include "picture_file.h"

#include "framework/background.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Bytes of a regular file, at most `maxBytes`; a FIFO, a device or a folder
// is refused before a byte is read.
Result<QByteArray> regularFileBytes(const QString &path, qint64 maxBytes)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Result<QByteArray>::failure(u"无法打开文件: "_qs + QString::fromLocal8Bit(strerror(errno)));
    struct stat info {};
    QByteArray bytes;
    QString problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = QStringLiteral("不是普通文件");
    } else if (info.st_size > maxBytes) {
        problem = u"文件超过 "_qs + QString::number(maxBytes) + u" 字节"_qs;
    } else {
        bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        // A file that grows while read is cut at the size it had.
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    if (!problem.isEmpty())
        return Result<QByteArray>::failure(problem);
    return bytes;
}
} // namespace

Result<PictureFile> PictureFiles::readNow(const QString &path, qint64 maxBytes)
{
    Result<QByteArray> read = regularFileBytes(path, maxBytes);
    if (!read)
        return Result<PictureFile>::failure(read.error());
    PictureFile picture;
    picture.bytes = std::move(read.value());
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    picture.format = reader.format();
    // Decoded whole: a valid header over broken data is no picture either.
    const QImage image = picture.format.isEmpty() ? QImage() : reader.read();
    if (image.isNull())
        return Result<PictureFile>::failure(u"不是图片: "_qs + reader.errorString());
    picture.size = image.size();
    return picture;
}

QFuture<Result<PictureFile>> PictureFiles::read(QString path, qint64 maxBytes)
{
    return Background::run([path = std::move(path), maxBytes] { return readNow(path, maxBytes); });
}
