#pragma once

#include "framework/property.h"

#include <QObject>
#include <QString>
#include <qcoroqmltask.h>
#include <qqmlintegration.h>

// The speech test page's state: the test text, the status line and whether
// a spoken test runs. It works on the app-wide speech service; what it
// chooses there (engine, language) stays saved for the whole program.
class TtsTestState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QY_PROPERTY(QString, text, setText, QStringLiteral("Привет! Как дела?"))
    QY_READONLY_PROPERTY(QString, status, setStatus, QStringLiteral("准备就绪"))
    QY_READONLY_PROPERTY(bool, testing, setTesting, false)
    // The speech service's engine ("edgeTtsV2"; "未知" without the service).
    Q_PROPERTY(QString engineName READ engineName NOTIFY engineChanged)
    Q_PROPERTY(bool systemTtsAvailable READ systemTtsAvailable NOTIFY engineChanged)

public:
    explicit TtsTestState(QObject *parent = nullptr);

    QString engineName() const;
    bool systemTtsAvailable() const;

    static inline const QString russianSample = QStringLiteral("Привет! Как дела?");
    static inline const QString chineseSample = QStringLiteral("你好，这是语音测试。");

    // The sample of a language into the field, and that language as the default.
    Q_INVOKABLE void useRussian();
    Q_INVOKABLE void useChinese();

    Q_INVOKABLE QCoro::QmlTask testSystem() { return testSystemTts(); }
    Q_INVOKABLE QCoro::QmlTask testCloud() { return testEdgeTts(); }
    Q_INVOKABLE QCoro::QmlTask testConnectionNow() { return testConnection(); }
    Q_INVOKABLE QCoro::QmlTask clearCacheNow() { return clearCache(); }
    Q_INVOKABLE QCoro::QmlTask stopNow() { return stop(); }

    QCoro::Task<> testSystemTts();
    QCoro::Task<> testEdgeTts();
    QCoro::Task<> testConnection();
    QCoro::Task<> clearCache();
    QCoro::Task<> stop();

Q_SIGNALS:
    void engineChanged();

private:
    struct SpeakTexts
    {
        QString running;
        QString played;
        QString failed;
        QString errorPrefix;
    };
    QCoro::Task<> speakWith(int engine, SpeakTexts texts);
};
