#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "modules/splash/splash_services.h"

// The start sequence behind the splash page: the logo animation, the steps of
// `progress` (not shown; they pace the sequence), the background picture
// decoded ahead, the start-up optimiser and the marketing poster queued, then
// every page replaced with "/home" (terms agreed to) or "/terms-agreement".
// The controller removes itself on the way out; the background preloading
// runs on without it.
class SplashController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(double, progress, setProgress, 0)
    QY_READONLY_PROPERTY(double, logoScale, setLogoScale, 0)
    QY_READONLY_PROPERTY(double, logoOpacity, setLogoOpacity, 0)

public:
    explicit SplashController(QObject *parent = nullptr);
    explicit SplashController(SplashServices services, QObject *parent = nullptr);

    // Where the splash goes on to, by the key "hasAgreedToTerms".
    static QString nextRoute();

    static constexpr int logoSteps = 16;
    static constexpr std::chrono::milliseconds logoStepWait{40};
    static constexpr int progressSteps = 8;
    static constexpr std::chrono::milliseconds progressStepWait{30};
    static constexpr std::chrono::milliseconds pauseBeforeLeaving{200};

protected:
    void onInit() override;

private:
    QCoro::Task<> initializeApp();
    // False once the controller is gone or closed: the sequence then ends.
    QCoro::Task<bool> animateLogo();
    QCoro::Task<bool> updateProgress(double target);
    QCoro::Task<> preloadBackgroundImage();
    // Waits for the next step's place on the sequence's schedule.
    QCoro::Task<> pace(std::chrono::milliseconds step);
    static void lightweightGlobalInit();
    static QCoro::Task<> optimizeStartup();
    static void preloadMarketingPoster();
    static void navigateToHome();
    static void safeDeleteSplashController();

    SplashServices m_services;
    qint64 m_stepDueMs = 0;
};
