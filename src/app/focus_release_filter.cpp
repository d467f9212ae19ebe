#include "focus_release_filter.h"

#include "framework/clock.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
bool isTextInput(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}
} // namespace

FocusReleaseFilter::FocusReleaseFilter(QQuickWindow *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool FocusReleaseFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses: the window also sends events while it is being destroyed.
    if (event->type() != QEvent::MouseButtonPress || watched != m_window)
        return false;
    QQuickWindow *window = m_window;
    QPointer<QQuickItem> focused = window->activeFocusItem();
    if (!isTextInput(focused))
        return false;
    const QPointF scenePosition = static_cast<QMouseEvent *>(event)->scenePosition();
    // Decide once the press has been delivered: whoever took it may have taken the focus too.
    Timers::nextTurn(window, [window, focused, scenePosition] {
        if (!focused || window->activeFocusItem() != focused)
            return;
        if (focused->contains(focused->mapFromScene(scenePosition)))
            return;
        // Out of its focus scope; the scope itself keeps the focus.
        focused->setFocus(false, Qt::MouseFocusReason);
    });
    return false;
}
