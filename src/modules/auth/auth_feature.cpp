/*
 * Builds the feature object for the account pages: the routes for sign-in, registration and
 * password reset, plus the WeChat sign-in as an application service.
 */
#include "auth_feature.h"

#include "modules/auth/forgot_password_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/auth/wechat_login_service.h"

Feature authFeature()
{
    Feature feature(QStringLiteral("Queyan.Auth"));
    // The three account routes share one binding: opening any registers all
    // three, and the WeChat sign-in that start-up registers lazily.
    const BindingPtr authBinding = makeBinding({
        bind::put<WeChatLoginService>(),
        bind::put<LoginController>(),
        bind::put<RegisterController>(),
        bind::put<ForgotPasswordController>(),
    });
    // In the binding above, keep the WeChat service ahead of LoginController: that controller
    // looks the service up when it starts, and reports WeChat as unavailable if it finds none.
    feature.routes = {
        feature.route(QStringLiteral("/login"), QStringLiteral("登录"), QStringLiteral("LoginPage"), {authBinding}),
        feature.route(QStringLiteral("/register"), QStringLiteral("创建账号"), QStringLiteral("RegisterPage"), {authBinding}),
        feature.route(QStringLiteral("/retrievePw"), QStringLiteral("找回密码"), QStringLiteral("ForgotPasswordPage"), {authBinding}),
    };
    feature.services = {AppService::lazy<WeChatLoginService>(StartupSlot::core(20))};
    return feature;
}
