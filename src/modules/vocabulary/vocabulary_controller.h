#pragma once

#include "base/base_controller.h"

#include <QCoroTask>

// The word-book tab's controller, kept for the life of the process. Its
// session hooks do nothing until the word-book tab is built.
class VocabularyController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;

    // After a sign-in: the new user's books.
    QCoro::Task<> refreshData() { co_return; }
    // After a sign-out: nothing of the previous user stays.
    void resetForUserSwitch() {}
};
