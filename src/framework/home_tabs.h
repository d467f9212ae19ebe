#pragma once

#include <QObject>
#include <qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

// Asks the home shell for one of its tabs: a page of any feature calls
// `HomeTabs.select(4)` (the Me tab) and the shell's controller, which
// listens while it lives, shows it. Nothing happens without a shell.
class HomeTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HomeTabs *instance();
    static HomeTabs *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void select(int index) { Q_EMIT selectRequested(index); }

Q_SIGNALS:
    void selectRequested(int index);
};
