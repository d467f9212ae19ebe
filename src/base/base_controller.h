#pragma once

#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/worker.h"

#include <QList>
#include <QPointer>

#include <functional>

// Base of page controllers: a loading flag with its message, lifecycle log
// lines, and the release of the subscriptions, timers and watchers the
// controller registers (in that order) when it closes.
class BaseController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    QY_READONLY_PROPERTY(QString, loadingMessage, setLoadingMessage)

public:
    using Controller::Controller;

    Q_INVOKABLE virtual void showLoading(const QString &message);
    Q_INVOKABLE void hideLoading();
    void update() override;

    // Resources released when the controller closes.
    void addSubscription(Subscription subscription) { m_subscriptions.append(std::move(subscription)); }
    void addWorker(Worker worker) { m_workers.append(std::move(worker)); }
    // A timer on the clock, owned by the controller; it never fires after the
    // controller closed. Tests run it on virtual time.
    ClockTimer *addTimer(qint64 intervalMs, bool singleShot, std::function<void()> onTimeout);

    template<typename Source, typename Signal, typename Callback>
    void watch(const Source *source, Signal signal, Callback callback)
    {
        addWorker(ever(source, signal, this, std::move(callback)));
    }

    qsizetype resourceCount() const { return m_subscriptions.size() + m_timers.size() + m_workers.size(); }

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

    QString className() const { return QString::fromLatin1(metaObject()->className()); }

    // Releases in list order; a failure stops the release and is passed on.
    virtual void disposeResources();

    QList<Subscription> m_subscriptions;
    QList<QPointer<ClockTimer>> m_timers;
    QList<Worker> m_workers;
};

// Adds an error flag and releases each resource under its own guard.
class OptimizedBaseController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(bool, hasError, setHasError, false)
    QY_READONLY_PROPERTY(QString, errorMessage, setErrorMessage)

public:
    using BaseController::BaseController;

    void showLoading(const QString &message) override;
    Q_INVOKABLE void clearError();

protected:
    // The plain lifecycle, without log lines.
    void onInit() override {}
    void onReady() override {}
    void onClose() override;
    void disposeResources() override;
};
