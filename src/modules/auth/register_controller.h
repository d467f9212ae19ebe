/*
 * Holds the sign-up form's state for QML and starts its work. The page edits the text properties,
 * while flags such as isAgreed and isLoading change through the controller's own methods. The
 * countdown is not stored here: countdown(), countdownText() and canSendCode() read it from
 * m_codes, and its change signal is passed on from there. sendCode() and submit() start the
 * coroutines that do the waiting.
 */
#pragma once

#include "base/apis/login_api.h"
#include "base/upload/upload_records.h"
#include "domain/account/code_request.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "modules/auth/account_form.h"

#include <QPointer>
#include <QUrl>

#include <QCoroTask>

#include <optional>

class UserManager;

// The registration page: nickname, e-mail with a mailed code, password
// twice, an optional avatar and invitation code.
class RegisterController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_PROPERTY(QString, nickname, setNickname)
    QY_PROPERTY(QString, email, setEmail)
    QY_PROPERTY(QString, password, setPassword)
    QY_PROPERTY(QString, confirmPassword, setConfirmPassword)
    QY_PROPERTY(QString, code, setCode)
    QY_PROPERTY(QString, inviteCode, setInviteCode)
    QY_READONLY_PROPERTY(bool, isPasswordVisible, setIsPasswordVisible, false)
    QY_READONLY_PROPERTY(bool, isConfirmPasswordVisible, setIsConfirmPasswordVisible, false)
    QY_READONLY_PROPERTY(bool, isInvitationCodeVisible, setIsInvitationCodeVisible, false)
    QY_READONLY_PROPERTY(bool, isAgreed, setIsAgreed, false)
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    QY_READONLY_PROPERTY(bool, isSendingCode, setIsSendingCode, false)
    QY_READONLY_PROPERTY(QString, avatarPath, setAvatarPath)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
    Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY canSendCodeChanged)

public:
    explicit RegisterController(HttpUtils *http = nullptr, UserManager *users = nullptr, QObject *parent = nullptr);

    int countdown() const { return m_codes->seconds(); }
    QString countdownText() const { return AccountForm::countdownText(m_codes->seconds()); }
    // Needs both parts: the countdown alone may still be 0 while the request for a code is on its
    // way.
    bool canSendCode() const { return countdown() == 0 && !isSendingCode(); }
    const std::optional<PickedFile> &avatarFile() const { return m_avatarFile; }

    Q_INVOKABLE void toggleAgreement() { setIsAgreed(!isAgreed()); }
    Q_INVOKABLE void togglePasswordVisibility() { setIsPasswordVisible(!isPasswordVisible()); }
    Q_INVOKABLE void toggleConfirmPasswordVisibility() { setIsConfirmPasswordVisible(!isConfirmPasswordVisible()); }
    Q_INVOKABLE void toggleInvitationCodeVisibility() { setIsInvitationCodeVisible(!isInvitationCodeVisible()); }
    // Asks the page for its picture dialog; the page answers with avatarPicked.
    Q_INVOKABLE void pickAvatarFromGallery() { Q_EMIT avatarPickRequested(); }
    Q_INVOKABLE void avatarPicked(const QUrl &file);
    Q_INVOKABLE void clearAvatar();
    Q_INVOKABLE void openUserAgreement() { AccountForm::openUserAgreement(); }
    Q_INVOKABLE void openPrivacyPolicy() { AccountForm::openPrivacyPolicy(); }
    // A QCoro task starts with the call and runs on after its Task object is dropped, so QML has
    // nothing to wait for; the outcome shows in toasts and property changes.
    Q_INVOKABLE void sendCode() { requestCode(); }
    Q_INVOKABLE void submit() { registerUser(); }

    QCoro::Task<> requestCode();
    QCoro::Task<> registerUser();
    bool validateInputs() const;
    // The avatar's stored address, or why there is none.
    QCoro::Task<Result<QString>> uploadAvatarForRegister(QString path, QString pickedName, QString pickedMime);

    // 300 seconds make five minutes; the constructor hands this to CodeRequest.
    static constexpr int countdownSeconds = 300;

Q_SIGNALS:
    void countdownChanged();
    void canSendCodeChanged();
    void avatarPickRequested();

protected:
    void onClose() override;

private:
    // Must stay declared before m_codes, which is constructed from it.
    LoginApi m_api;
    QPointer<UserManager> m_users;
    CodeRequest *m_codes;
    // Empty when no avatar is picked, and registerUser() then skips the upload. It is set and
    // reset together with avatarPath, so the path on the page and the file to send agree.
    std::optional<PickedFile> m_avatarFile;
};
