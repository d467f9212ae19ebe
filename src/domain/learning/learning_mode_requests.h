#pragma once

#include "domain/learning/learning_mode.h"

#include <QObject>
#include <qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

// Asks for a learning mode to be the selected one: the home's learning
// cards call it, and the word-book tab, which listens while it lives,
// switches to it.
class LearningModeRequests : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static LearningModeRequests *instance();
    static LearningModeRequests *create(QQmlEngine *, QJSEngine *);

    // `name` is the enumerator's name ("wordFlashcard"); other names do nothing.
    Q_INVOKABLE void request(const QString &name);

Q_SIGNALS:
    void requested(LearningMode mode);
};
