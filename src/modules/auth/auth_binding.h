#pragma once

#include "framework/binding.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/auth/forgot_password_controller.h"

// "/login", "/register" and "/retrievePw" share it: any of them registers all three.
class AuthBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        put(new LoginController);
        put(new RegisterController);
        put(new ForgotPasswordController);
    }
};
