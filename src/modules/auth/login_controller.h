#pragma once

#include "base/apis/login_api.h"
#include "framework/controller.h"
#include "framework/property.h"

#include <QPointer>

#include <QCoroTask>

class UserManager;
class WeChatLoginService;

// The sign-in page: e-mail and password, or Apple. A sign-in that runs
// takes no second tap, so a double tap sends one request.
class LoginController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_PROPERTY(QString, email, setEmail)
    QY_PROPERTY(QString, password, setPassword)
    QY_READONLY_PROPERTY(bool, isPasswordVisible, setIsPasswordVisible, false)
    QY_READONLY_PROPERTY(bool, isAgreed, setIsAgreed, false)
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    QY_READONLY_PROPERTY(bool, isWeChatAvailable, setIsWeChatAvailable, false)

public:
    // nullptr: the shared client, the program's UserManager.
    explicit LoginController(HttpUtils *http = nullptr, UserManager *users = nullptr, QObject *parent = nullptr);

    Q_INVOKABLE void login() { loginWithEmail(); }
    Q_INVOKABLE void appleLogin() { loginWithApple(); }
    Q_INVOKABLE void togglePasswordVisibility() { setIsPasswordVisible(!isPasswordVisible()); }
    Q_INVOKABLE void toggleAgreement() { setIsAgreed(!isAgreed()); }
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();

    QCoro::Task<> loginWithEmail();
    QCoro::Task<> loginWithApple();
    QCoro::Task<> loadWeChatAvailability();

    // The first failing check's toast shows; false then.
    bool validateInputs() const;
    // "apple_user_" + the identifier up to its first "." ("unknown" without
    // one) + "@" + the placeholder mail domain.
    static QString applePlaceholderEmail(const std::optional<QString> &userIdentifier);

protected:
    void onInit() override;

private:

    LoginApi m_api;
    QPointer<UserManager> m_users;
};
