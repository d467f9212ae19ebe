#pragma once

#include <QObject>
#include <qcoroqmltask.h>
#include <qqmlintegration.h>

#include <QCoroTask>

// What the study settings page shows besides its tiles: the sheet that asks
// before the app cache is cleared.
class StudySettingsPageUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Shows the sheet. "立即清除" closes it, then clears the app cache (its
    // toast carries the count) and shows the snack bar; "取消" and any other
    // way of closing do nothing. Completes when all that is done.
    static QCoro::Task<> showClearCacheBottomSheet();
    Q_INVOKABLE QCoro::QmlTask showClearCacheSheet() { return showClearCacheBottomSheet(); }

    static constexpr int snackbarMs = 2000;
};
