#pragma once

#include <QObject>
#include <qqmlintegration.h>

// An object with the registry's lifecycle: init when it is started (registered
// by put, or created by its first lookup), ready after the next frame, close
// once when it is removed. App-wide services and page controllers derive from it.
class Controller : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using QObject::QObject;

    bool isInitialized() const { return m_initialized; }
    bool isReady() const { return m_ready; }
    bool isClosed() const { return m_closed; }

    // Called by the registry; each runs its hook at most once.
    void start();
    void close();

    // Tells pages that rebuild from the controller as a whole.
    Q_INVOKABLE virtual void update();

Q_SIGNALS:
    void updated();

protected:
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

private:
    bool m_initialized = false;
    bool m_ready = false;
    bool m_closed = false;
};
