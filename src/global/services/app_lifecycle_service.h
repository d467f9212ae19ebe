#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QPointer>
#include <QString>

class QWindow;

// Follows the application's lifecycle state: "resumed" (in front and
// active), "inactive" (focus elsewhere), "paused" (the window minimised or
// hidden, or the application suspended), "hidden" and "detached" (quitting).
// Observers connect to `lifecycleStateChanged`.
class AppLifecycleService : public Controller, public AppWide<AppLifecycleService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(QString, state, setState, QStringLiteral("resumed"))
    QY_READONLY_PROPERTY(bool, audioPlaying, setAudioPlaying, false)

public:
    using Controller::Controller;

    // Follows this window's visibility as well (once per window).
    void attachWindow(QWindow *window);
    // Stores the state; observers hear of it only when it changed.
    Q_INVOKABLE void didChangeAppLifecycleState(const QString &state);
    bool isInBackground() const { return state() != u"resumed"; }

Q_SIGNALS:
    void lifecycleStateChanged(const QString &state);

protected:
    void onInit() override;

private:
    // The state the application and the window are in now.
    QString platformState() const;
    void follow();

    QPointer<QWindow> m_window;
    bool m_detached = false;
};
