/*
 * Follows one address through the shared picture cache and publishes the outcome as a status and a
 * local URL, which change together under one signal.
 */
#include "network_image.h"

#include "widgets/network_image_cache.h"

#include <QPointer>

NetworkImage::NetworkImage(QObject *parent) : QObject(parent)
{
}

void NetworkImage::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    load();
}

void NetworkImage::reload()
{
    load();
}

QCoro::Task<> NetworkImage::load()
{
    const NewestWins::Ticket generation = m_generation.next();
    // The ticket is drawn before this check, so emptying the source also discards an answer still
    // on its way.
    if (m_source.trimmed().isEmpty()) {
        setState(Null, {});
        co_return;
    }
    setState(Loading, {});
    QPointer<NetworkImage> self = this;
    const Result<QString> file = co_await NetworkImageCache::instance().fetch(m_source);
    // The object may be destroyed during the wait, so self is tested before m_generation, a
    // member, is read.
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    if (file)
        setState(Ready, QUrl::fromLocalFile(*file));
    else
        setState(Failed, {});
}

void NetworkImage::setState(Status status, const QUrl &localUrl)
{
    if (m_status == status && m_localUrl == localUrl)
        return;
    m_status = status;
    m_localUrl = localUrl;
    Q_EMIT statusChanged();
}
