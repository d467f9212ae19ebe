#include "host_lookup.h"

#include <QHostInfo>
#include <QObject>
#include <QPointer>

#include <QCoroSignal>

#include <optional>

namespace {
// Holds the answer even when it comes before anyone waits for it.
class LookupWaiter : public QObject
{
    Q_OBJECT

public:
    std::optional<QHostInfo> info;

    void deliver(const QHostInfo &answer)
    {
        info = answer;
        Q_EMIT answered();
    }

Q_SIGNALS:
    void answered();
};
} // namespace

QCoro::Task<HostLookupResult> HostLookups::system(QString host, std::chrono::milliseconds timeout)
{
    HostLookupResult result;
    if (host.trimmed().isEmpty()) {
        result.error = QStringLiteral("主机名为空");
        co_return result;
    }
    auto *waiter = new LookupWaiter;
    const int id = QHostInfo::lookupHost(host, waiter, [waiter](const QHostInfo &info) { waiter->deliver(info); });
    if (!waiter->info)
        co_await qCoro(waiter, &LookupWaiter::answered, timeout);
    if (!waiter->info) {
        QHostInfo::abortHostLookup(id);
        waiter->deleteLater();
        result.timedOut = true;
        result.error = QStringLiteral("解析超时");
        co_return result;
    }
    const QHostInfo info = *waiter->info;
    waiter->deleteLater(); // this may run inside its own signal
    if (info.error() != QHostInfo::NoError) {
        result.notFound = info.error() == QHostInfo::HostNotFound;
        result.error = info.errorString();
        co_return result;
    }
    result.addresses = info.addresses();
    co_return result;
}

#include "host_lookup.moc"
