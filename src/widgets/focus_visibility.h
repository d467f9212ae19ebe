#pragma once

#include <QObject>
#include <qqmlintegration.h>

// Whether the focus rings show: after a key press until the next press of a
// pointer, so a ring that the keyboard left on one control does not stay
// beside a control picked with the mouse. One per engine, watching the whole
// application's input.
class FocusVisibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)

public:
    explicit FocusVisibility(QObject *parent = nullptr);

    bool keyboard() const { return m_keyboard; }

Q_SIGNALS:
    void keyboardChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboard(bool keyboard);

    bool m_keyboard = true;
};
