#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The recording dialog's figures as text.
class RecordingTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "MM:SS" of whole seconds; the minutes are not limited to two digits (61:00).
    Q_INVOKABLE static QString duration(int seconds);
    // The whole percent of a progress of 0 … 1 (0.999 is "99%").
    Q_INVOKABLE static QString progress(double progress);
};
