#pragma once

#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QPointer>

// The terms agreement page: a 3 s reading countdown, the agreement box, the
// two agreement pages, agreeing (stored under "hasAgreedToTerms", then the
// notification permission, then "/home" as the only page) and browsing
// without agreeing (nothing stored, so the page comes back at the next start).
class TermsAgreementController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(bool, isAgreed, setIsAgreed, false)
    QY_READONLY_PROPERTY(int, countdown, setCountdown, countdownSeconds)
    QY_READONLY_PROPERTY(bool, canAgree, setCanAgree, false)
    Q_PROPERTY(QString userAgreementUrl READ userAgreementUrl CONSTANT)
    Q_PROPERTY(QString privacyPolicyUrl READ privacyPolicyUrl CONSTANT)

public:
    explicit TermsAgreementController(QObject *parent = nullptr);

    QString userAgreementUrl() const { return m_userAgreementUrl; }
    QString privacyPolicyUrl() const { return m_privacyPolicyUrl; }

    Q_INVOKABLE void toggleAgreement() { setIsAgreed(!isAgreed()); }
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();
    Q_INVOKABLE void agreeAndContinue();
    Q_INVOKABLE void enterBrowseMode();

    // The permissions asked for once the user agreed; every failure is
    // logged and swallowed, so the agreement always goes on.
    QCoro::Task<> requestNecessaryPermissions();
    QCoro::Task<> requestNotificationPermission();

    static constexpr int countdownSeconds = 3;
    static constexpr int permissionNoticeMs = 800;

protected:
    void onInit() override;
    void onClose() override;

private:
    void startCountdown();
    void tick();
    QCoro::Task<> agree();
    QCoro::Task<> browse();

    QString m_userAgreementUrl;
    QString m_privacyPolicyUrl;
    QPointer<ClockTimer> m_countdownTimer;
    // One agreement or browse at a time: a second tap must not open "/home" twice.
    bool m_leaving = false;
};
