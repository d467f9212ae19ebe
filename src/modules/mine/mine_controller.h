#pragma once

#include "base/base_controller.h"

#include <QCoroTask>

// The Me tab's controller, kept for the life of the process. Until the Me
// tab is built it has no data of its own: a refresh only passes through the
// loading flag, and a user switch has nothing to clear.
class MineController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;

    // Reloads the tab's data (the signed-in user's profile among it).
    Q_INVOKABLE QCoro::Task<> refreshData()
    {
        showLoading(QString());
        hideLoading();
        co_return;
    }
    Q_INVOKABLE void resetForUserSwitch() {}
};
