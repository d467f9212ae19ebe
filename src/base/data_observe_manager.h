#pragma once

#include <QList>
#include <QString>

#include <functional>

// Tells interested parties that the application server's base address
// changed (the developer tools switch it).
class DataObserveManager
{
public:
    using Observer = std::function<void(const QString &baseUrl)>;

    static DataObserveManager &instance();

    void addObserver(Observer observer) { m_observers.append(std::move(observer)); }
    // Calls every observer in registration order.
    void notifyAllApiObservers(const QString &baseUrl);

private:
    DataObserveManager() = default;
    QList<Observer> m_observers;
};
