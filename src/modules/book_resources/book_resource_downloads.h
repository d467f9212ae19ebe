#pragma once

#include "framework/controller.h"
#include "framework/newest_wins.h"
#include "framework/registry.h"

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

struct BookDownloadTransfer;

// The book downloads of the whole program: a transfer outlives the detail
// page that started it (leaving the page neither stops it nor loses its end:
// the file is still completed, announced and opened). One transfer per
// address. The body is written to "<name>.part" as it arrives and renamed
// to its name only when it is whole (its length, when declared, agrees);
// a failed or cancelled transfer leaves no file. A transfer ends after 30 s
// of the program's clock without a byte, at a body longer than it announced,
// at a body past the size limit, and when the disk would keep less than the
// margin free: nothing writes without bound, also after its page is left.
// Each failure says why ("下载失败: " + the reason) and may be tried again.
// Logs name the address without its query, where a token may ride.
class BookResourceDownloads : public Controller, public AppWide<BookResourceDownloads>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    // No book comes near it; a body without a length stops there too.
    static constexpr qint64 maxBookBytes = qint64(500) << 20;
    // What a download leaves free on the disk, for the rest of the system.
    static constexpr qint64 freeSpaceMarginBytes = qint64(200) << 20;
    // How often the free space is looked at while a body is written.
    static constexpr qint64 spaceCheckBytes = qint64(1) << 20;

    struct Limits
    {
        qint64 maxBytes = maxBookBytes;
        qint64 freeSpaceMargin = freeSpaceMarginBytes;
        // The free bytes of the disk holding `folder`; below 0 when unknown.
        // None: the file system's own figure.
        std::function<qint64(const QString &folder)> freeBytes{};
    };

    explicit BookResourceDownloads(QObject *parent = nullptr);
    explicit BookResourceDownloads(Limits limits, QObject *parent = nullptr);
    ~BookResourceDownloads() override;

    static constexpr qint64 idleLimitMs = 30'000;
    static constexpr qint64 openDelayMs = 500;

    bool isDownloading(const QString &address) const { return m_jobs.contains(address); }
    // 0 to 1; 0 while the length is unknown.
    double progress(const QString &address) const;
    QString status(const QString &address) const;

    // Downloads `address` into the book folder, then opens the file. A second
    // call while it runs only says so.
    QCoro::Task<> download(QString address);
    // Stops the transfer of `address`: its part file goes, nothing more is shown but "已取消下载".
    void cancel(const QString &address);

    // Opens a downloaded file with the desktop's application for its type,
    // when it is one of the book types and its content agrees; reports in a toast.
    static void openFile(const QString &path);

    // "下载中... 1.7 MB", or with a length "下载中... 42.5% (1.7 MB / 4.0 MB)".
    static QString statusLine(qint64 received, qint64 total);
    // The address as logs show it: no query, fragment or user part.
    static QString logAddress(const QString &address);

Q_SIGNALS:
    // Whether `address` runs, or its progress, changed.
    void changed(const QString &address);
    // `address` is now the file at `path`.
    void completed(const QString &address, const QString &path);

private:
    struct Job
    {
        NewestWins::Ticket ticket = 0;
        std::shared_ptr<BookDownloadTransfer> transfer;
        double progress = 0;
        QString status;
    };

    // Whether the disk keeps the margin once `stillToCome` more bytes are written.
    bool roomFor(qint64 stillToCome) const;
    QString noRoomText() const;
    QString tooLargeText() const;
    void fail(const QString &address, NewestWins::Ticket ticket, const QString &error);
    void finish(const QString &address, NewestWins::Ticket ticket);
    bool owns(const QString &address, NewestWins::Ticket ticket) const;

    Limits m_limits;
    QHash<QString, Job> m_jobs;
    NewestWins m_tickets;
};
