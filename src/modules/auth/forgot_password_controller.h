/*
 * Gives the password reset page its fields, its state and its two actions. QML writes the address,
 * code and password, then calls sendCode() or submitModifyPassword(), which start the coroutines.
 * The countdown is not stored here: its three properties read it from m_codes, and
 * countdownChanged tells QML to read them again.
 */
#pragma once

#include "base/apis/login_api.h"
#include "framework/controller.h"
#include "framework/property.h"

#include <QCoroTask>

class CodeRequest;

// The password reset page: a code mailed to the address, then the new
// password. One loading flag serves both requests.
class ForgotPasswordController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_PROPERTY(QString, email, setEmail)
    QY_PROPERTY(QString, code, setCode)
    QY_PROPERTY(QString, newPassword, setNewPassword)
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    QY_READONLY_PROPERTY(bool, isCodeSent, setIsCodeSent, false)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY countdownChanged)

public:
    explicit ForgotPasswordController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    int countdown() const;
    QString countdownText() const;
    bool canSendCode() const { return countdown() == 0; }

    // Starts the task and lets go of it, because QML has nothing to await; the coroutine runs on
    // by itself.
    Q_INVOKABLE void sendCode() { requestCode(); }
    Q_INVOKABLE void submitModifyPassword() { modifyPassword(); }

    QCoro::Task<> requestCode();
    QCoro::Task<> modifyPassword();

    // Handed to CodeRequest as its countdown length; as text, 120 reads "02:00".
    static constexpr int countdownSeconds = 120;
    static inline const QString networkFailure =
        QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试，请检查网络后重试");

Q_SIGNALS:
    void countdownChanged();

protected:
    void onClose() override;

private:
    LoginApi m_api;
    CodeRequest *m_codes;
};
