#pragma once

#include "base/base_controller.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"

#include <functional>

// The word-book pages follow the sign-in flag and the user record; the
// watchers go with the controller's close.
inline void watchSession(BaseController *controller, std::function<void(bool signedIn)> onSignIn,
                         std::function<void()> onUserChanged)
{
    if (AuthService *auth = AuthService::to())
        controller->watch(auth, &AuthService::isLoggedInChanged,
                          [auth, onSignIn = std::move(onSignIn)] { onSignIn(auth->isLoggedInValue()); });
    if (UserManager *users = UserManager::instance())
        controller->watch(users, &UserManager::userInfoChanged, std::move(onUserChanged));
}
