#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

// A press that lands outside the text field being edited and does not move the
// focus elsewhere (an empty part of a page, a label) takes the keyboard focus
// away from the field, so the field stops editing.
class FocusReleaseFilter : public QObject
{
    Q_OBJECT

public:
    // Watches `window`, which owns the filter.
    explicit FocusReleaseFilter(QQuickWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQuickWindow *m_window;
};
