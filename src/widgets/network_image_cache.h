#pragma once

#include "framework/completion.h"
#include "framework/result.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

class QNetworkAccessManager;

// Pictures from the network kept on disk for 7 days, one file per address
// under the application directory. Only http and https are fetched (a
// redirect elsewhere is refused), each try with a time-out and a size cap;
// a failed download is tried again up to 3 times, 100 ms apart. What arrives
// must decode as a picture before it is kept. Several views asking for one
// address share one download.
class NetworkImageCache : public QObject
{
    Q_OBJECT

public:
    static NetworkImageCache &instance();

    static constexpr qint64 maxAgeMs = 7LL * 24 * 60 * 60 * 1000;
    static constexpr qint64 maxBytes = 20LL * 1024 * 1024;
    static constexpr int timeoutMs = 20'000;
    static constexpr int retries = 3;
    static constexpr qint64 retryDelayMs = 100;

    // A server address made absolute (AppUtils::appendHost).
    static QUrl resolve(const QString &address);
    // The local file of `address`, downloading it unless a fresh copy is kept.
    QCoro::Task<Result<QString>> fetch(QString address);
    // The kept copy when it is younger than 7 days.
    std::optional<QString> freshFile(const QUrl &url) const;

    QString directory() const;
    // Forgets every kept picture.
    void clear();

private:
    explicit NetworkImageCache(QObject *parent = nullptr);

    QString fileFor(const QUrl &url) const;
    QCoro::Task<Result<QString>> download(QUrl url);
    QCoro::Task<Result<QByteArray>> attempt(const QUrl &url);
    Result<QString> keep(const QUrl &url, const QByteArray &bytes) const;

    // Reads pictures itself: each redirect is checked and a body stops at its size cap while it streams.
    QNetworkAccessManager *m_network;
    QHash<QString, Completion<Result<QString>>> m_inFlight;
};
