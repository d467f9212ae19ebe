#include "host_lookup.h"

#include <QHostInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroSignal>

#include <optional>

namespace {
// Holds the answer even when it comes before anyone waits for it, and says
// once that the wait is over: at the answer or at the time limit, whichever
// comes first. A time limit of the signal's own wait raced the answer: both
// could end the wait in one turn of the loop, and the answer's queued call
// then ran into the finished wait.
class LookupWaiter : public QObject
{
    Q_OBJECT

public:
    std::optional<QHostInfo> info;
    bool over = false;

    void deliver(const QHostInfo &answer)
    {
        if (over)
            return;
        info = answer;
        end();
    }

    void end()
    {
        if (over)
            return;
        over = true;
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
    if (timeout.count() >= 0) {
        auto *limit = new QTimer(waiter);
        limit->setSingleShot(true);
        QObject::connect(limit, &QTimer::timeout, waiter, &LookupWaiter::end);
        limit->start(timeout);
    }
    const int id = QHostInfo::lookupHost(host, waiter, [waiter](const QHostInfo &info) { waiter->deliver(info); });
    if (!waiter->over)
        co_await qCoro(waiter, &LookupWaiter::answered);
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
