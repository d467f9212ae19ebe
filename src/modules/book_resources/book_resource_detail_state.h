#pragma once

#include "framework/property.h"
#include "modules/book_resources/book_resource_records.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

class BookResourceDownloads;

// The detail page's state, made by the page for the resource it shows: the
// local copy and the download panel. The transfer itself belongs to the
// program's downloader, so it goes on when the page closes; this only shows
// it for the resource's address.
class BookResourceDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BookResourceResponse resource READ resource WRITE setResource NOTIFY resourceChanged)
    QY_READONLY_PROPERTY(bool, isDownloading, setIsDownloading, false)
    QY_READONLY_PROPERTY(double, downloadProgress, setDownloadProgress, 0.0)
    QY_READONLY_PROPERTY(QString, downloadStatus, setDownloadStatus)
    // The local copy's path; empty when there is none.
    QY_READONLY_PROPERTY(QString, localFilePath, setLocalFilePath)
    QY_READONLY_PROPERTY(bool, isCheckingFile, setIsCheckingFile, false)

public:
    explicit BookResourceDetailState(QObject *parent = nullptr);

    const BookResourceResponse &resource() const { return m_resource; }
    void setResource(const BookResourceResponse &resource);
    bool fileChecked() const { return m_fileChecked; }

    // Looks for the local copy once; again only after refreshFileCheck().
    Q_INVOKABLE void checkFileExists();
    Q_INVOKABLE void refreshFileCheck();
    Q_INVOKABLE void downloadFile();
    Q_INVOKABLE void cancelDownload();
    Q_INVOKABLE void openFile(const QString &path);

Q_SIGNALS:
    void resourceChanged();

private:
    void follow();
    void takeProgress();

    BookResourceResponse m_resource;
    QPointer<BookResourceDownloads> m_downloads;
    bool m_fileChecked = false;
};
