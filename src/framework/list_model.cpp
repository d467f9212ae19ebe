/*
 * Keeps the load state of a list and signals only real changes. A load takes its generation from
 * beginLoad and hands it back to endLoad or failLoad, which ignore it once newGeneration has run.
 */
#include "list_model.h"

void ListModelBase::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        requestMore();
}

quint64 ListModelBase::beginLoad()
{
    setError(QString());
    setLoading(true);
    // Read, not advanced: two loads begun with no newGeneration() between them both count as
    // current.
    return m_generation.current();
}

void ListModelBase::endLoad(quint64 generation, bool hasMore)
{
    if (!isCurrent(generation))
        return;
    // Set while loading is still true, so a loadingChanged handler already sees whether more
    // follows.
    setHasMore(hasMore);
    setLoading(false);
}

void ListModelBase::failLoad(quint64 generation, const QString &error)
{
    if (!isCurrent(generation))
        return;
    setError(error);
    setLoading(false);
}

void ListModelBase::newGeneration()
{
    m_generation.drop();
    setLoading(false);
    setHasMore(false);
    setError(QString());
}

void ListModelBase::settle(bool hasMore)
{
    setHasMore(hasMore);
    setLoading(false);
}

void ListModelBase::setTotal(qint64 total)
{
    if (m_total == total)
        return;
    m_total = total;
    Q_EMIT totalChanged();
}

void ListModelBase::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void ListModelBase::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void ListModelBase::setHasMore(bool hasMore)
{
    if (m_hasMore == hasMore)
        return;
    m_hasMore = hasMore;
    Q_EMIT hasMoreChanged();
}
