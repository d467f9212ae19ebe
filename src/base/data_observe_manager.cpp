/*
 * Keeps one program-wide list of callbacks under rising ids and passes the new base address to
 * them.
 */
#include "data_observe_manager.h"

DataObserveManager &DataObserveManager::instance()
{
    static DataObserveManager manager;
    return manager;
}

int DataObserveManager::addObserver(Observer observer)
{
    m_observers.append({++m_nextId, std::move(observer)});
    return m_nextId;
}

void DataObserveManager::removeObserver(int id)
{
    m_observers.removeIf([id](const QPair<int, Observer> &entry) { return entry.first == id; });
}

void DataObserveManager::notifyAllApiObservers(const QString &baseUrl)
{
    // An observer removed during the round is still called from this copy; one added waits for the
    // next round.
    const QList<QPair<int, Observer>> observers = m_observers; // an observer may add or remove one
    for (const auto &[id, observer] : observers)
        observer(baseUrl);
}
