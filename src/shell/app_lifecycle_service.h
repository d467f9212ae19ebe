#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QPointer>
#include <QString>

#include <QWindow>

#include <optional>

class ScreenAwakeLock;

// Follows the application's lifecycle state: "resumed" (the window in sight,
// whether or not it has the focus), "paused" (the window minimised or hidden,
// or the application suspended), "hidden" (the platform hides the
// application), "inactive" (only when told) and "detached" (quitting). Observers connect to
// `lifecycleStateChanged`. It keeps the screen awake only while the
// background playlist plays with the window not in front.
class AppLifecycleService : public Controller, public AppWide<AppLifecycleService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(QString, state, setState, QStringLiteral("resumed"))

public:
    explicit AppLifecycleService(QObject *parent = nullptr);

    // Follows this window's visibility as well (once per window).
    void attachWindow(QWindow *window);
    // Stores the state and acts on it; observers hear of it only when it changed.
    Q_INVOKABLE void didChangeAppLifecycleState(const QString &state);
    bool isInBackground() const { return state() != u"resumed"; }

    // Whether the background playlist plays; switches the screen-awake lock.
    Q_INVOKABLE void setAudioPlaying(bool playing);
    bool isAudioPlaying() const { return m_audioPlaying; }
    const ScreenAwakeLock &screenAwakeLock() const { return *m_lock; }

    // The state for the window's visibility and the application's state.
    static QString stateFor(std::optional<QWindow::Visibility> window, Qt::ApplicationState application,
                            bool detached);

Q_SIGNALS:
    void lifecycleStateChanged(const QString &state);

protected:
    void onInit() override;

private:
    // The state the application and the window are in now.
    QString platformState() const;
    void follow();
    void enterBackground();
    void releaseLock();

    QPointer<QWindow> m_window;
    ScreenAwakeLock *m_lock;
    bool m_detached = false;
    bool m_audioPlaying = false;
};
