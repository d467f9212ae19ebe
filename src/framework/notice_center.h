#pragma once

#include "framework/property.h"

#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// Short notices that float above the pages and ask for nothing: toasts in the
// bar at the top, snack bars at the bottom. The root's notice host shows them.
class NoticeCenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The bottom edge, in the window, of a banner showing at its top (0
    // when none does): toasts float below it rather than over it.
    QY_READONLY_PROPERTY(qreal, bannerBottom, setBannerBottom, 0)

public:
    static NoticeCenter &instance();
    static NoticeCenter *create(QQmlEngine *, QJSEngine *);

    // `kind` picks the look: "success", "error", "warning", "info" or "loading".
    void showToast(const QString &title, const QString &message, const QString &kind, int durationMs);
    Q_INVOKABLE void showSnackbar(const QString &title, const QString &message, int durationMs = 3000);

Q_SIGNALS:
    // {title, message, kind, durationMs}
    void toastRequested(const QVariantMap &toast);
    // {title, message, durationMs}
    void snackbarRequested(const QVariantMap &snackbar);

private:
    // Not default-constructible from outside: QML must come through create().
    NoticeCenter() = default;
};
