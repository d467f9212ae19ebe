#pragma once

#include <QObject>
#include <qqmlintegration.h>

class QJSEngine;
class QQmlEngine;
class RouteInstance;

// Asks the home shell for one of its tabs: a page of any feature calls
// `HomeTabs.select(4)` (the Me tab) and the shell's controller, which
// listens while it lives, shows it. Nothing happens without a shell.
//
// The shell also asks it for what a tab needs before its page is built:
// a tab's bindings run when the tab is first shown, not with "/home", so a
// tab never opened has made nothing.
class HomeTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HomeTabs *instance();
    static HomeTabs *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void select(int index) { Q_EMIT selectRequested(index); }
    // Runs the bindings of the tab at `index` as registrations of `route`
    // (the shell's); false for a tab no feature gave or without a route.
    Q_INVOKABLE bool prepare(int index, RouteInstance *route);

Q_SIGNALS:
    void selectRequested(int index);
};
