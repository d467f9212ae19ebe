#pragma once

#include "base/apis/login_api.h"
#include "base/apis/mine_api.h"
#include "base/base_controller.h"

#include <QPointer>

#include <QCoroTask>

class CodeRequest;
class UserManager;

// The e-mail change: a code mailed to the new address proves it, the
// current password is asked for unless the account is bound to WeChat or
// Apple, and a new password may go with the same request. The addresses and
// the code are trimmed; passwords are checked and sent as typed, as sign-in
// sends them.
class ChangeEmailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_PROPERTY(QString, newEmail, setNewEmail)
    QY_PROPERTY(QString, code, setCode)
    QY_PROPERTY(QString, password, setPassword)
    QY_PROPERTY(QString, newPassword, setNewPassword)
    QY_READONLY_PROPERTY(bool, isPasswordVisible, setIsPasswordVisible, false)
    QY_READONLY_PROPERTY(bool, isNewPasswordVisible, setIsNewPasswordVisible, false)
    QY_READONLY_PROPERTY(bool, isSending, setIsSending, false)
    QY_READONLY_PROPERTY(bool, isSubmitting, setIsSubmitting, false)
    QY_READONLY_PROPERTY(QString, currentEmail, setCurrentEmail)
    QY_READONLY_PROPERTY(bool, isThirdPartyLogin, setIsThirdPartyLogin, false)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)

public:
    // nullptr: the shared client and the program's UserManager.
    explicit ChangeEmailController(HttpUtils *http = nullptr, UserManager *users = nullptr, QObject *parent = nullptr);

    int countdown() const;
    // "获取验证码" when a code may be asked for, else "60秒" … "1秒".
    QString countdownText() const;

    Q_INVOKABLE void togglePasswordVisibility() { setIsPasswordVisible(!isPasswordVisible()); }
    Q_INVOKABLE void toggleNewPasswordVisibility() { setIsNewPasswordVisible(!isNewPasswordVisible()); }
    Q_INVOKABLE void sendCode() { sendVerificationCode(); }
    Q_INVOKABLE void submit() { submitChangeEmail(); }

    QCoro::Task<> sendVerificationCode();
    QCoro::Task<> submitChangeEmail();

    // One or more of letters, digits and "._%+-", "@", letters, digits, dots
    // and hyphens, then "." and two or more ASCII letters.
    static bool isValidEmail(const QString &text);

    static constexpr int countdownSeconds = 60;
    static inline const QString tag = QStringLiteral("ChangeEmailController");

Q_SIGNALS:
    void countdownChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    MineApi m_mine;
    LoginApi m_login;
    QPointer<UserManager> m_users;
    CodeRequest *m_codes;
};
