/*
 * Streams book files to disk, with one job per address in m_jobs. download() writes the pieces to
 * a part file and renames it to the target once the transfer is complete; its head and piece
 * callbacks enforce the size and space limits and report progress through changed(). A job leaves
 * the map through finish(), which fail() also calls, or through cancel(). Each job carries a
 * ticket, so what is left of an earlier transfer cannot touch a newer job for the same address.
 */
#include "book_resource_downloads.h"

#include "base/network_utils.h"
#include "base/plain_http.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/book_resources/book_resource_files.h"
#include "platform/file_opener.h"
#include "platform/paths.h"
#include "widgets/toast_utils.h"

#include <QFile>
#include <QPointer>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>

namespace {
const QString bookDownloadsTag = QStringLiteral("BookResourceDetailController");

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 1);
}
} // namespace

// What one transfer writes, shared with the stream's callbacks.
struct BookDownloadTransfer
{
    std::shared_ptr<PlainHttp::StreamHandle> handle = std::make_shared<PlainHttp::StreamHandle>();
    QFile part;
    // Empty until the response head arrives, which lets download() tell a transfer that was cut
    // from a server that never answered.
    std::optional<int> status;
    // 0 means that no length is known: progress then stays at 0.0, and the final size cannot be
    // compared.
    qint64 total = 0;
    qint64 received = 0;
    bool writeFailed = false;
    // Why the transfer was stopped from this side; empty while it runs.
    QString stopReason;

    void discard()
    {
        part.close();
        // The name is still empty when a download fails before its part file is chosen, for
        // instance on an address that is not http or https.
        if (!part.fileName().isEmpty())
            part.remove();
    }
};

BookResourceDownloads::BookResourceDownloads(QObject *parent) : BookResourceDownloads(Limits(), parent) {}

BookResourceDownloads::BookResourceDownloads(Limits limits, QObject *parent)
    : Controller(parent), m_limits(std::move(limits))
{
    // Fills in the real disk query when the caller's limits bring none, so roomFor() can call
    // freeBytes without a test.
    if (!m_limits.freeBytes)
        m_limits.freeBytes = [](const QString &folder) { return QStorageInfo(folder).bytesAvailable(); };
}

BookResourceDownloads::~BookResourceDownloads()
{
    // The transfers are shared with callbacks that may outlive this object, so each stream is told
    // to stop and its file is closed and removed here.
    for (const Job &job : std::as_const(m_jobs)) {
        job.transfer->handle->cancel();
        job.transfer->discard();
    }
}

double BookResourceDownloads::progress(const QString &address) const
{
    const auto found = m_jobs.find(address);
    return found == m_jobs.end() ? 0.0 : found->progress;
}

QString BookResourceDownloads::status(const QString &address) const
{
    const auto found = m_jobs.find(address);
    return found == m_jobs.end() ? QString() : found->status;
}

// With 1572864 of 3145728 bytes the line reads 50.0% (1.5 MB / 3.0 MB). A total below 1 is
// unknown, so the line shows the received amount alone and nothing is divided by zero.
QString BookResourceDownloads::statusLine(qint64 received, qint64 total)
{
    if (total < 1)
        return u"下载中... " + megabytes(received) + u" MB";
    const QString percent = QString::number(double(received) / double(total) * 100.0, 'f', 1);
    return u"下载中... " + percent + u"% (" + megabytes(received) + u" MB / " + megabytes(total) + u" MB)";
}

// Keeps user names, passwords and query values out of logs and toasts: an address ending in
// book.pdf?k=1#p2 is shown ending in book.pdf.
QString BookResourceDownloads::logAddress(const QString &address)
{
    return QUrl(address).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

// Asks whether the margin would still be free after stillToCome more bytes. With 0 it checks the
// margin alone, as download() does before the size is known.
bool BookResourceDownloads::roomFor(qint64 stillToCome) const
{
    const qint64 free = m_limits.freeBytes(BookResourceFiles::folder());
    if (free < 0)
        return true; // unknown: the write itself still fails on a full disk
    return free - stillToCome >= m_limits.freeSpaceMargin;
}

QString BookResourceDownloads::noRoomText() const
{
    // Shifting right by 20 bits divides by 1048576, so 209715200 bytes read as 200 MB.
    return u"磁盘空间不足（下载后至少要留 " + QString::number(m_limits.freeSpaceMargin >> 20) + u" MB 可用空间）";
}

QString BookResourceDownloads::tooLargeText() const
{
    return u"文件过大（超过 " + QString::number(m_limits.maxBytes >> 20) + u" MB）";
}

// The address alone is not enough: after cancel() and a new download() the map holds a job for the
// same address but with another ticket, and the older coroutine must leave it alone.
bool BookResourceDownloads::owns(const QString &address, NewestWins::Ticket ticket) const
{
    const auto found = m_jobs.find(address);
    return found != m_jobs.end() && found->ticket == ticket;
}

// The address is taken by value because the coroutine goes on using it after the caller has
// returned.
QCoro::Task<> BookResourceDownloads::download(QString address)
{
    if (isDownloading(address)) {
        ToastUtils::showInfo(QStringLiteral("正在下载中，请稍候..."));
        co_return;
    }
    const NewestWins::Ticket ticket = m_tickets.next();
    auto transfer = std::make_shared<BookDownloadTransfer>();
    // Inserted before the checks below, because fail() does nothing unless the map holds a job
    // with this ticket.
    m_jobs.insert(address, Job{ticket, transfer, 0.0, QStringLiteral("准备下载...")});
    Q_EMIT changed(address);

    const QUrl url(address);
    if (!PlainHttp::isWebAddress(url)) {
        fail(address, ticket, QStringLiteral("只能下载 http 或 https 地址"));
        co_return;
    }
    if (!Paths::ensureDirectory(BookResourceFiles::folder())) {
        fail(address, ticket, QStringLiteral("无法创建下载目录"));
        co_return;
    }
    if (!roomFor(0)) {
        fail(address, ticket, noRoomText());
        co_return;
    }
    const QString target = BookResourceFiles::targetFor(address);
    transfer->part.setFileName(BookResourceFiles::partFor(target));
    LogUtils::printLog(bookDownloadsTag, u"开始下载: " + logAddress(address) + u" -> " + target);
    // Truncate drops whatever an earlier attempt left in the part file; a download starts from the
    // first byte, not where the last one stopped.
    if (!transfer->part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(address, ticket, u"无法写入文件: " + transfer->part.errorString());
        co_return;
    }

    QPointer self = this;
    PlainHttp::StreamCallbacks callbacks;
    callbacks.head = [self, transfer](int status, std::optional<qint64> length) {
        transfer->status = status;
        // A missing or negative length becomes 0, the mark for unknown. The size limit then takes
        // effect in the piece callback, as the bytes arrive.
        transfer->total = std::max<qint64>(length.value_or(0), 0);
        if (status != 200 || !self)
            return true; // an error page is no book: the status says so
        if (transfer->total > self->m_limits.maxBytes)
            transfer->stopReason = self->tooLargeText();
        else if (!self->roomFor(transfer->total))
            transfer->stopReason = self->noRoomText();
        return transfer->stopReason.isEmpty();
    };
    callbacks.piece = [self, transfer, address, ticket](const QByteArray &piece) {
        if (transfer->status != 200 || !self)
            return false; // an error page is no book
        // Every limit is tested on the size after this piece, before it is written. Free space is
        // queried again when the count passes a multiple of spaceCheckBytes: if that were 10,
        // going from 8 to 12 would ask (0 and 1 differ), but going from 12 to 18 would not.
        const qint64 after = transfer->received + piece.size();
        if (transfer->total > 0 && after > transfer->total)
            transfer->stopReason = QStringLiteral("收到的数据比服务器声明的文件大小多");
        else if (after > self->m_limits.maxBytes)
            transfer->stopReason = self->tooLargeText();
        else if (after / spaceCheckBytes != transfer->received / spaceCheckBytes
                 && !self->roomFor(std::max<qint64>(transfer->total - after, 0)))
            transfer->stopReason = self->noRoomText();
        if (!transfer->stopReason.isEmpty())
            return false;
        if (transfer->part.write(piece) != piece.size()) {
            transfer->writeFailed = true;
            return false;
        }
        transfer->received += piece.size();
        // The owner test must come before m_jobs[address], which would insert an empty job for an
        // address that is gone.
        if (self && self->owns(address, ticket)) {
            Job &job = self->m_jobs[address];
            if (transfer->total >= 1)
                job.progress = double(transfer->received) / double(transfer->total);
            job.status = statusLine(transfer->received, transfer->total);
            // Emitted after the last use of job, because a slot may cancel the download and so
            // erase the job that the reference points to.
            Q_EMIT self->changed(address);
        }
        return true;
    };
    const HttpAnswer answer = co_await PlainHttp::getStreamed(url, idleLimitMs, callbacks, transfer->handle);
    if (!self || !self->owns(address, ticket) || transfer->handle->cancelled())
        co_return; // cancelled: cancel() has cleaned up

    // The order of these checks picks the message. A refusal by a callback also ends the stream,
    // so the HTTP status, stopReason and writeFailed are read before the network's answer, which
    // could blame the connection instead.
    if (transfer->status && *transfer->status != 200) {
        fail(address, ticket, u"Exception: 下载失败: HTTP " + QString::number(*transfer->status));
        co_return;
    }
    if (!transfer->stopReason.isEmpty()) {
        fail(address, ticket, transfer->stopReason);
        co_return;
    }
    if (transfer->writeFailed) {
        fail(address, ticket, u"写入文件失败: " + transfer->part.errorString());
        co_return;
    }
    if (answer.error == NetworkErrorKind::Timeout) {
        fail(address, ticket, u"下载停滞（" + QString::number(idleLimitMs / 1000) + u" 秒没有收到数据）");
        co_return;
    }
    if (!answer.answered()) {
        // The network's own text is English; after the head the transfer was cut.
        fail(address, ticket, transfer->status ? QStringLiteral("连接中断，文件不完整")
                                               : NetworkUtils::getNetworkErrorMessage(answer.error));
        co_return;
    }
    // Catches a stream that ended without an error but too early, such as 900 of 1000 announced
    // bytes.
    if (transfer->total > 0 && transfer->received != transfer->total) {
        fail(address, ticket, QStringLiteral("连接中断，文件不完整"));
        co_return;
    }
    transfer->part.close();
    // QFile::rename() does not overwrite, so an older copy has to go first. That happens after all
    // checks of the transfer, so a failed download leaves the older copy in place.
    QFile::remove(target);
    if (!transfer->part.rename(target)) {
        fail(address, ticket, u"无法保存文件: " + transfer->part.errorString());
        co_return;
    }
    LogUtils::printLog(bookDownloadsTag, u"下载完成: " + target);
    ToastUtils::showSuccess(QStringLiteral("下载完成！"));
    // Sent after the rename, so a listener that looks for the local copy finds the file under its
    // final name.
    Q_EMIT completed(address, target);
    co_await Timers::sleep(openDelayMs);
    // The job stays in the map during the pause, and it may be gone by now, or the whole object
    // with it; in both cases the file is not opened.
    if (!self || !self->owns(address, ticket))
        co_return;
    openFile(target);
    finish(address, ticket);
}

// Ends a job with an error: cleans up its file, logs, shows the toast and removes the job. A
// caller whose ticket is out of date gets no toast and changes nothing.
void BookResourceDownloads::fail(const QString &address, NewestWins::Ticket ticket, const QString &error)
{
    if (!owns(address, ticket))
        return;
    m_jobs.value(address).transfer->discard();
    // The network's own texts may quote the whole address, query and all.
    const QString shown = QString(error).replace(address, logAddress(address));
    LogUtils::printErrorStack(u"下载失败: " + shown, QString(), bookDownloadsTag);
    ToastUtils::showError(u"下载失败: " + shown);
    finish(address, ticket);
}

void BookResourceDownloads::finish(const QString &address, NewestWins::Ticket ticket)
{
    if (!owns(address, ticket))
        return;
    // Removed before the signal, so listeners that ask again read progress 0.0 and an empty
    // status.
    m_jobs.remove(address);
    Q_EMIT changed(address);
}

void BookResourceDownloads::cancel(const QString &address)
{
    const auto found = m_jobs.find(address);
    if (found == m_jobs.end())
        return;
    // This copy keeps the transfer alive once its job is erased. The job goes first, so whatever
    // the stream still runs after the cancel finds that it no longer owns the address.
    const std::shared_ptr<BookDownloadTransfer> transfer = found->transfer;
    m_jobs.erase(found);
    transfer->handle->cancel();
    transfer->discard();
    ToastUtils::showInfo(QStringLiteral("已取消下载"));
    Q_EMIT changed(address);
}

void BookResourceDownloads::openFile(const QString &path)
{
    LogUtils::printLog(bookDownloadsTag, u"尝试打开文件: " + path);
    const std::optional<QString> type = BookResourceFiles::openableType(path);
    if (!type) {
        LogUtils::printLog(bookDownloadsTag, u"打开文件结果: 类型不符或不可打开, " + path);
        ToastUtils::showWarning(QStringLiteral("没有可以打开此文件的应用"));
        return;
    }
    const FileOpener::Outcome outcome = FileOpener::open(path, *type);
    // Indexed by the numeric value of outcome.kind, so the names must follow the order of
    // FileOpener::Kind, and a new kind needs an entry here.
    static const char *const kindNames[] = {"done", "noAppToOpen", "error", "other"};
    LogUtils::printLog(bookDownloadsTag,
                       u"打开文件结果: " + QString::fromLatin1(kindNames[int(outcome.kind)]) + u", " + outcome.message);
    switch (outcome.kind) {
    case FileOpener::Kind::Done:
        ToastUtils::showSuccess(QStringLiteral("已打开文件"));
        break;
    case FileOpener::Kind::NoApplication:
        ToastUtils::showWarning(QStringLiteral("没有可以打开此文件的应用"));
        break;
    case FileOpener::Kind::Error:
        ToastUtils::showError(u"打开文件失败: " + outcome.message);
        break;
    // This outcome is written to the log above but shows no toast.
    case FileOpener::Kind::Other:
        break;
    }
}
