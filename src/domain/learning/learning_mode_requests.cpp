/*
 * Gives QML and C++ the same single object, so a request made in QML reaches whoever is connected
 * to `requested` on `instance()`.
 */
#include "learning_mode_requests.h"

#include <QQmlEngine>

LearningModeRequests *LearningModeRequests::instance()
{
    static LearningModeRequests requests;
    return &requests;
}

LearningModeRequests *LearningModeRequests::create(QQmlEngine *, QJSEngine *)
{
    LearningModeRequests *requests = instance();
    // The object is a function-local static, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(requests, QQmlEngine::CppOwnership);
    return requests;
}

void LearningModeRequests::request(const QString &name)
{
    if (const std::optional<LearningMode> mode = LearningModes::fromName(name))
        Q_EMIT requested(*mode);
}
