#include "splash_controller.h"

#include "framework/navigation.h"
#include "global/sp_service.h"

QString SplashController::nextRoute()
{
    const SpService *store = SpService::to();
    const bool agreed = store && store->getBool(QStringLiteral("hasAgreedToTerms"));
    return agreed ? QStringLiteral("/home") : QStringLiteral("/terms-agreement");
}

void SplashController::onReady()
{
    Navigation::instance().open(nextRoute(), {}, Navigation::Operation::ReplaceAll);
}
