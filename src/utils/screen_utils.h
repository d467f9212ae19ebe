#pragma once

#include "framework/property.h"

#include <QObject>
#include <qqmlintegration.h>

// Size classes of the window: phone below 600, tablet below 1200, desktop above.
class ScreenUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QY_READONLY_PROPERTY(qreal, width, setWidth, 0)

public:
    static ScreenUtils *instance();
    static ScreenUtils *create(class QQmlEngine *, class QJSEngine *);

    // Reads the primary screen's logical width.
    void initScreenSize();

private:
    using QObject::QObject;
};
