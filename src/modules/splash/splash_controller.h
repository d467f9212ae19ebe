#pragma once

#include "framework/controller.h"

// Until the splash page's animation and preloads exist: once the first frame
// is up, go on to "/home" when the terms were agreed to, else to
// "/terms-agreement", replacing every page.
class SplashController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;

    // Where the splash goes on to, by the key "hasAgreedToTerms".
    static QString nextRoute();

protected:
    void onReady() override;
};
