/*
 * Turns mouse, touch and key presses into one flag by filtering the application's events before
 * their receivers get them, and signals only when the flag flips.
 */
#include "focus_visibility.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

FocusVisibility::FocusVisibility(QObject *parent) : QObject(parent)
{
    // Without an application object nothing is watched and the flag keeps its initial true.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool FocusVisibility::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setKeyboard(false);
        break;
    case QEvent::KeyPress: {
        // A modifier alone (Ctrl before a click) moves no focus.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            setKeyboard(true);
        break;
    }
    default:
        break;
    }
    // The base filter returns false, so events still reach their receivers.
    return QObject::eventFilter(watched, event);
}

void FocusVisibility::setKeyboard(bool keyboard)
{
    if (m_keyboard == keyboard)
        return;
    m_keyboard = keyboard;
    Q_EMIT keyboardChanged();
}
