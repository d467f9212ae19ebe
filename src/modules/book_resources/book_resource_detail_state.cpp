/*
 * Mirrors one resource's download and local copy for the page. setResource() leads through
 * follow(), which subscribes to the shared downloader, to takeProgress(), which copies the job's
 * state into the properties, and then to checkFileExists(). From there the downloader's changed
 * and completed signals keep both up to date.
 */
#include "book_resource_detail_state.h"

#include "modules/book_resources/book_resource_downloads.h"
#include "modules/book_resources/book_resource_files.h"
#include "widgets/toast_utils.h"

BookResourceDetailState::BookResourceDetailState(QObject *parent) : QObject(parent) {}

void BookResourceDetailState::setResource(const BookResourceResponse &resource)
{
    if (m_resource == resource)
        return;
    m_resource = resource;
    Q_EMIT resourceChanged();
    m_fileChecked = false;
    follow();
    checkFileExists();
}

void BookResourceDetailState::follow()
{
    // Asked again on each call because the downloader may appear or be replaced after this object
    // is made. The same instance is not connected twice.
    BookResourceDownloads *downloads = BookResourceDownloads::to();
    if (downloads == m_downloads)
        return takeProgress();
    if (m_downloads)
        disconnect(m_downloads, nullptr, this, nullptr);
    m_downloads = downloads;
    if (downloads) {
        // The address is compared when the signal arrives, so a change of resource needs no new
        // connection.
        connect(downloads, &BookResourceDownloads::changed, this, [this](const QString &address) {
            if (address == m_resource.fileUrl)
                takeProgress();
        });
        connect(downloads, &BookResourceDownloads::completed, this, [this](const QString &address) {
            if (address == m_resource.fileUrl)
                refreshFileCheck();
        });
    }
    takeProgress();
}

void BookResourceDetailState::takeProgress()
{
    // Without a downloader or a job the panel falls back to idle: not downloading, 0.0 and an
    // empty status.
    const QString &address = m_resource.fileUrl;
    setIsDownloading(m_downloads && m_downloads->isDownloading(address));
    setDownloadProgress(m_downloads ? m_downloads->progress(address) : 0.0);
    setDownloadStatus(m_downloads ? m_downloads->status(address) : QString());
}

void BookResourceDetailState::checkFileExists()
{
    // An empty address does not count as checked, so a later resource with an address is still
    // looked up.
    if (isCheckingFile() || m_fileChecked || m_resource.fileUrl.isEmpty())
        return;
    setIsCheckingFile(true);
    const std::optional<QString> copy = BookResourceFiles::localCopy(m_resource.fileUrl);
    setLocalFilePath(copy.value_or(QString()));
    m_fileChecked = true;
    setIsCheckingFile(false);
}

void BookResourceDetailState::refreshFileCheck()
{
    // The flag must be cleared first, or checkFileExists() would return at once and miss a file
    // that has just been downloaded.
    m_fileChecked = false;
    checkFileExists();
}

void BookResourceDetailState::downloadFile()
{
    follow();
    if (!m_downloads) {
        ToastUtils::showError(QStringLiteral("下载失败: 下载服务不可用"));
        return;
    }
    m_downloads->download(m_resource.fileUrl);
}

void BookResourceDetailState::cancelDownload()
{
    if (m_downloads)
        m_downloads->cancel(m_resource.fileUrl);
}

void BookResourceDetailState::openFile(const QString &path)
{
    BookResourceDownloads::openFile(path);
}
