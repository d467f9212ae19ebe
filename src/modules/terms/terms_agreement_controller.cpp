/*
 * Holds the user on the terms page until a countdown has run and the agreement is ticked, or lets
 * them in to browse without agreeing. Agreeing stores the consent, goes through the notification
 * permission steps and then replaces all pages with home; browsing goes home after a confirmation
 * and stores nothing. Both ways share one leaving flag, so only one of them navigates.
 */
#include "terms_agreement_controller.h"

#include "framework/clock.h"

#include "base/api.h"
#include "base/program_settings.h"
#include "base/sp_service.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/notification_permission.h"
#include "shell/app_badge_service.h"
#include "webview/web_view_pages.h"
#include "widgets/dialog_utils.h"
#include "widgets/toast_utils.h"


#include <chrono>

namespace {
const QString termsAgreementControllerTag = QStringLiteral("TermsAgreementController");
const QString homeRoute = QStringLiteral("/home");

void log(const QString &message, LogLevel level = LogLevel::Info)
{
    LogUtils::printLog(termsAgreementControllerTag, message, {}, level, level == LogLevel::Error);
}
} // namespace

TermsAgreementController::TermsAgreementController(QObject *parent)
    : Controller(parent),
      m_userAgreementUrl(Api::agreementBaseUrl() + u"/xy/yhxy.html"),
      m_privacyPolicyUrl(Api::agreementBaseUrl() + u"/xy/ysxy.html")
{
}

void TermsAgreementController::onInit()
{
    Controller::onInit();
    startCountdown();
}

void TermsAgreementController::onClose()
{
    if (m_countdownTimer)
        m_countdownTimer->stop();
    Controller::onClose();
}

void TermsAgreementController::startCountdown()
{
    setCanAgree(false);
    setCountdown(countdownSeconds);
    // A restart drops the earlier timer, otherwise two would tick and the countdown would run at
    // double speed.
    if (m_countdownTimer)
        m_countdownTimer->deleteLater();
    // The controller is the timer's parent: it never ticks into a freed controller.
    m_countdownTimer = Timers::every(1000, this, [this] { tick(); });
}

void TermsAgreementController::tick()
{
    // From 3 the ticks show 2, then 1, and the third tick goes past this branch to enable agreeing
    // and show 0.
    if (countdown() > 1) {
        setCountdown(countdown() - 1);
        return;
    }
    if (m_countdownTimer)
        m_countdownTimer->stop();
    setCanAgree(true);
    setCountdown(0);
}

void TermsAgreementController::openUserAgreement()
{
    WebViewPages::open(m_userAgreementUrl, QStringLiteral("用户服务协议"));
}

void TermsAgreementController::openPrivacyPolicy()
{
    WebViewPages::open(m_privacyPolicyUrl, QStringLiteral("隐私保护政策"));
}

void TermsAgreementController::agreeAndContinue()
{
    if (!canAgree()) {
        ToastUtils::showInfo(u"请先阅读页面内容，" + QString::number(countdown()) + u"s 后可点击");
        return;
    }
    if (!isAgreed()) {
        ToastUtils::showInfo(QStringLiteral("请先阅读并同意用户协议和隐私政策"));
        return;
    }
    if (m_leaving)
        return;
    agree();
}

QCoro::Task<> TermsAgreementController::agree()
{
    // Set before the first await, so a second press during the permission steps finds the flag and
    // does nothing.
    m_leaving = true;
    QPointer self = this;
    // A failed write is only logged; the user still gets to the home page.
    if (!ProgramSettings::termsAgreed.write(SpService::to(), true))
        log(QStringLiteral("保存协议同意状态失败"), LogLevel::Error);
    // Navigation waits for the permission steps but not for their outcome, as refusals and errors
    // come back as a normal return.
    co_await requestNecessaryPermissions();
    if (!self)
        co_return;
    Navigation::instance().offAllNamed(homeRoute);
}

void TermsAgreementController::enterBrowseMode()
{
    if (m_leaving)
        return;
    browse();
}

QCoro::Task<> TermsAgreementController::browse()
{
    QPointer self = this;
    const std::optional<bool> confirmed = co_await DialogUtils::showConfirmDialog(
        QStringLiteral("确定"),
        QStringLiteral("在浏览模式下，您可以查看应用内容，但无法使用学习功能和账号相关功能。\n\n"
                       "如需完整体验，请同意用户协议和隐私政策。"),
        QStringLiteral("浏览模式"));
    // A dialog closed without an answer gives an empty optional, which differs from true and
    // counts as a refusal. The flag is read again because agreeing may have begun while the dialog
    // was open.
    if (!self || confirmed != true || m_leaving)
        co_return;
    // Raised only after the confirmation, so cancelling leaves both ways open.
    m_leaving = true;
    Navigation::instance().offAllNamed(homeRoute);
}

QCoro::Task<> TermsAgreementController::requestNecessaryPermissions()
{
    log(QStringLiteral("开始申请必要权限..."));
    // After their awaits these permission steps use no members, only statics and free functions,
    // which is why the check that the controller still exists is left to agree().
    co_await requestNotificationPermission();
    log(QStringLiteral("应用使用沙盒存储空间，无需存储权限"));
    log(QStringLiteral("权限申请完成"));
}

QCoro::Task<> TermsAgreementController::requestNotificationPermission()
{
    using Status = NotificationPermission::Status;
    const Result<Status> status = co_await NotificationPermission::status();
    if (!status) {
        log(u"申请通知权限失败: " + status.error(), LogLevel::Error);
        co_return;
    }
    if (*status == Status::granted) {
        log(QStringLiteral("通知权限已授予"));
        co_return;
    }
    // Only a denied status leads to a request; every other one that is not granted ends here
    // without a notice.
    if (*status != Status::denied)
        co_return;

    ToastUtils::showInfo(QStringLiteral("为了向您发送学习提醒和通知，需要申请通知权限"));
    // The pause leaves the explanation on screen for a moment before permission is requested.
    co_await Timers::sleep(permissionNoticeMs);
    // The badge service asks at most once per process; without it, ask the platform.
    if (auto *badge = AppBadgeService::to()) {
        co_await badge->ensureNotificationPermission();
        log(QStringLiteral("通知权限申请完成"));
        co_return;
    }
    const Result<Status> requested = co_await NotificationPermission::request();
    if (!requested)
        log(u"申请通知权限失败: " + requested.error(), LogLevel::Error);
}
