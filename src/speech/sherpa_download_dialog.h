#pragma once

#include "framework/completion.h"
#include "framework/property.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

class SherpaOnnxTtsService;

// The voice-pack prompts: the offline voice download dialog (the missing
// default packs) and the prompt of a newly chosen variant. Both render the
// engine's download state; one object per open dialog, gone when it closes.
class SherpaDownloadDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by show()")

    QY_READONLY_PROPERTY(QString, body, setBody)
    QY_READONLY_PROPERTY(bool, running, setRunning, false)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY stateChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY stateChanged)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY stateChanged)
    Q_PROPERTY(bool laterEnabled READ laterEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString mainText READ mainText NOTIFY stateChanged)

public:
    using ShowingCallback = std::function<void(bool)>;
    // Opens the download dialog for the default packs not ready yet and
    // returns once it is open. `onShowing` is told false when it stops showing;
    // `onDownloading` follows the run of its downloads.
    static QCoro::Task<> show(SherpaOnnxTtsService *service, ShowingCallback onShowing,
                              ShowingCallback onDownloading = {});
    // The prompt for the pack of a variant's model key; returns when it closed.
    static QCoro::Task<> showVariant(SherpaOnnxTtsService *service, QString modelKey);

    static QString defaultsBody(const QStringList &missing);
    static QString variantBody(const QString &modelKey);
    static QString languageLabel(const QString &modelKey);

    QString title() const { return QStringLiteral("离线语音未就绪"); }
    bool showProgress() const;
    QString progressText() const;
    double progressValue() const;
    bool laterEnabled() const;
    bool mainEnabled() const;
    QString mainText() const;
    QStringList missingKeys() const { return m_missing; }

    Q_INVOKABLE void later();
    Q_INVOKABLE void start();

Q_SIGNALS:
    void stateChanged();

private:
    enum class Kind { Defaults, Variant };
    SherpaDownloadDialog(Kind kind, SherpaOnnxTtsService *service);
    QCoro::Task<> run();
    QCoro::Task<> runDownloads();
    void close();
    void stopShowing();
    bool serviceBusy() const;

    Kind m_kind;
    QPointer<SherpaOnnxTtsService> m_service;
    QStringList m_missing;
    QString m_variantKey;
    bool m_openedBusy = false;
    bool m_open = false;
    bool m_toldStopped = false;
    Completion<bool> m_closed;
    ShowingCallback m_onShowing;
    ShowingCallback m_onDownloading;
};
