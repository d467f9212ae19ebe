#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Tells interested parties that the application server's base address
// changed (the developer tools switch it).
class DataObserveManager
{
public:
    using Observer = std::function<void(const QString &baseUrl)>;

    static DataObserveManager &instance();

    // Returns the observer's id, for removeObserver when its owner goes.
    int addObserver(Observer observer);
    void removeObserver(int id);
    // Calls every observer in registration order.
    void notifyAllApiObservers(const QString &baseUrl);

private:
    DataObserveManager() = default;
    QList<QPair<int, Observer>> m_observers;
    int m_nextId = 0;
};
