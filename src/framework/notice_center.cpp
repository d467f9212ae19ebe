/*
 * Turns requests for a toast or a snack bar into signals that carry a map, sent from one
 * process-wide object. Nothing is queued or stored, so a notice raised while no host is connected
 * is lost.
 */
#include "notice_center.h"

#include <QQmlEngine>

NoticeCenter &NoticeCenter::instance()
{
    static NoticeCenter *center = new NoticeCenter;
    return *center;
}

NoticeCenter *NoticeCenter::create(QQmlEngine *, QJSEngine *)
{
    NoticeCenter *center = &instance();
    // Without this the engine could take ownership and delete the object that C++ goes on using.
    QQmlEngine::setObjectOwnership(center, QQmlEngine::CppOwnership);
    return center;
}

void NoticeCenter::showToast(const QString &title, const QString &message, const QString &kind, int durationMs)
{
    Q_EMIT toastRequested({{QStringLiteral("title"), title},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("durationMs"), durationMs}});
}

void NoticeCenter::showSnackbar(const QString &title, const QString &message, int durationMs)
{
    Q_EMIT snackbarRequested({{QStringLiteral("title"), title},
                              {QStringLiteral("message"), message},
                              {QStringLiteral("durationMs"), durationMs}});
}
