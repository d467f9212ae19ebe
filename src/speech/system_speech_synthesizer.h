#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

// The platform speech synthesiser as the speech services use it: the engine
// `system` speaks through it. Tests put a fake in its place.
class SystemSpeechSynthesizer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Language tags such as "ru-RU" and "zh-CN"; empty when the service has none
    // or cannot be reached.
    virtual QCoro::Task<QStringList> languages() = 0;
    virtual QCoro::Task<bool> isLanguageAvailable(QString language) = 0;
    // False when no voice speaks the language.
    virtual QCoro::Task<bool> setLanguage(QString language) = 0;
    // A signed offset, 0 the normal rate; the platform decides its scale.
    virtual void setSpeechRate(double rate) = 0;
    // 0 … 1.
    virtual void setVolume(double volume) = 0;
    // A factor, 1 the normal pitch.
    virtual void setPitch(double pitch) = 0;
    // 1 when the text was taken for speaking.
    virtual QCoro::Task<int> speak(QString text) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    // Lets go of what the platform keeps between uses (its voice lists), unless
    // it is speaking or being made; the next call makes it again.
    virtual void release() = 0;

Q_SIGNALS:
    void started();
    void completed();
    void errorOccurred(const QString &message);
};
