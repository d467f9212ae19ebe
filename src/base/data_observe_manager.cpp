#include "data_observe_manager.h"

DataObserveManager &DataObserveManager::instance()
{
    static DataObserveManager manager;
    return manager;
}

void DataObserveManager::notifyAllApiObservers(const QString &baseUrl)
{
    const QList<Observer> observers = m_observers; // an observer may add another
    for (const Observer &observer : observers)
        observer(baseUrl);
}
