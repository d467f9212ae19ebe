/*
 * Backs the About page. Logo taps build up a count that, once complete, emits accessCodeRequested;
 * the typed code comes back through verifyPassword, which asks the gate first, then the
 * configuration, and finally schedules the developer page. The copy and share methods build plain
 * text and hand it to the platform, while the open methods pass on an in-app route or a configured
 * web address.
 */
#include "about_controller.h"

#include "base/configured_links.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "platform/package_info.h"
#include "platform/share_platform.h"
#include "webview/web_view_pages.h"
#include "widgets/asset_urls.h"
#include "widgets/share_utils.h"
#include "widgets/toast_utils.h"

namespace {
const QString aboutControllerTag = QStringLiteral("AboutController");
} // namespace

// Without a gate passed in, the controller uses the run's shared one, so leaving and reopening the
// page gives no fresh tries. The pointer is not owned: a gate passed in must outlive the
// controller.
AboutController::AboutController(QObject *parent, DeveloperAccessGate *gate)
    : Controller(parent), m_appName(QStringLiteral("雀言坊")), m_version(PackageInfo::app().version),
      m_description(QStringLiteral(
          "专注俄语学习，从零基础到流利表达。提供系统化的学习方案和专业的教学资源，帮助用户高效掌握俄语。")),
      m_gate(gate ? gate : &DeveloperAccessGate::forRun())
{
}

// The gap is measured from the previous tap, not from the first. A tap 3001 ms after the last one
// sets the count to 0 and then counts itself, so it is tap 1 of a new series; fifteen taps 3000 ms
// apart still complete one.
bool AboutController::onLogoTap()
{
    const QDateTime now = Clock::current().now();
    // A gap of exactly three seconds still counts.
    if (m_lastLogoTapTime && m_lastLogoTapTime->msecsTo(now) > tapGapMs) {
        setLogoTapCount(0);
        LogUtils::printLog(aboutControllerTag, QStringLiteral("Logo点击超时，重置计数"));
    }
    m_lastLogoTapTime = now;
    setLogoTapCount(logoTapCount() + 1);
    LogUtils::printLog(aboutControllerTag,
        u"Logo点击次数: " + QString::number(logoTapCount()) + u'/' + QString::number(tapsToOpen));
    if (logoTapCount() < tapsToOpen)
        return false;
    // Reset before the signal, so whatever handles it sees a count of 0 and the next tap is 1
    // again.
    setLogoTapCount(0);
    Q_EMIT accessCodeRequested();
    return true;
}

bool AboutController::verifyPassword(const QString &code)
{
    // The entered code goes into no log line, right or wrong.
    if (const QString refused = m_gate->refusal(); !refused.isEmpty()) {
        // A refused try is not counted as wrong, so trying again too early does not lengthen the
        // wait.
        ToastUtils::showError(refused);
        return false;
    }
    if (!ConfiguredLinks::acceptsDeveloperAccessCode(code)) {
        // Counted before the log line and the toast read the gate. The tenth wrong code locks it,
        // so that same try already shows the lock text; after the third to ninth the plain error
        // appears, and the wait is named only when the next try comes too early.
        m_gate->wrongTry();
        LogUtils::printLog(aboutControllerTag, u"开发者密码错误，第 " + QString::number(m_gate->wrongTries()) + u" 次");
        ToastUtils::showError(m_gate->locked() ? m_gate->refusal() : QStringLiteral("密码错误，请重试"));
        return false;
    }
    m_gate->rightTry();
    LogUtils::printLog(aboutControllerTag, QStringLiteral("密码验证成功，进入日志页面"));
    ToastUtils::showSuccess(QStringLiteral("密码正确，正在进入日志页面..."));
    // Navigation outlives this controller: leaving About meanwhile still opens the page.
    Timers::after(developerPageDelayMs, &Navigation::instance(),
        [] { Navigation::instance().toNamed(developerRoute); });
    return true;
}

// The text ends with a line break and four spaces, which copyAppInfo puts on the clipboard too.
QString AboutController::appInfoText() const
{
    return u"应用名称：" + m_appName + u"\n版本号：" + m_version + u"\n应用描述：" + m_description + u"\n    ";
}

void AboutController::copyAppInfo() const
{
    if (const Status copied = SharePlatform::copyText(appInfoText()); !copied) {
        ToastUtils::showError(u"复制失败: "_qs + copied.error());
        return;
    }
    ToastUtils::showSuccess(QStringLiteral("应用信息已复制到剪贴板"));
}

// The empty strings become blank lines once shareApp joins the list with line breaks. The
// pronunciation line speaks of a real person's voice only when recordedByPerson confirms it for
// the letters.
QStringList AboutController::shareLines()
{
    return {
        QStringLiteral("🪿 雀言坊 | 俄语学习也可以很上头！"),
        QString(),
        QStringLiteral("还在为\"重音不准、发不出来、背了就忘\"犯愁？交给雀言坊："),
        AssetUrls::recordedByPerson(QStringLiteral("letters")) ? QStringLiteral("• 🎧 真人俄语字母发音，轻松拿捏俄语发音")
                                                              : QStringLiteral("• 🎧 俄语字母逐个发音，轻松拿捏俄语发音"),
        QStringLiteral("• 🗣️ 单词轻松背：口语/听力双向训练，边学边用"),
        QStringLiteral("• 📚 场景词书+真题精选：从零基础到进阶系统化掌握"),
        QStringLiteral("• 🔁 智能复习曲线：记忆随时巩固，连续学习更有动力"),
        QStringLiteral("• 🏅 学习进度追踪：可视化数据，看到每一步的进步"),
        QString(),
        QStringLiteral("适合人群：0基础入门 | 留学/移民 | 职场进阶 | 兴趣爱好者"),
        QStringLiteral("现在就开始你的\"俄然开口\"计划：3分钟完成第一课，今天就能说出来！是兄弟就来雀言坊 App 砍我！"),
        QString(),
        QStringLiteral("👇 立即免费体验（iOS / Android / Mac / 小程序）"),
        ConfiguredLinks::officialWebsiteUrl(),
        QString(),
        QStringLiteral("和我一起把俄语学得既专业、又有成就感！#雀言坊"),
    };
}

void AboutController::shareApp() const
{
    // Only the log hears how it ended; the callbacks touch no controller.
    ShareUtils::shareText(shareSubject, shareLines().join(u'\n'),
        [] { LogUtils::printLog(aboutControllerTag, QStringLiteral("分享应用成功")); },
        [](const QString &error) { LogUtils::printLog(aboutControllerTag, u"分享应用失败: " + error); });
}

void AboutController::openHelpCenter() const
{
    Navigation::instance().toNamed(QStringLiteral("/help"));
}

void AboutController::openFeedbackPage() const
{
    Navigation::instance().toNamed(QStringLiteral("/feedback"));
}

void AboutController::openOfficialWebsite() const
{
    WebViewPages::open(ConfiguredLinks::officialWebsiteUrl(), QStringLiteral("官方网站"));
}

void AboutController::openXiaohongshu() const
{
    WebViewPages::open(ConfiguredLinks::xiaohongshuUrl(), QStringLiteral("小红书主页"));
}

void AboutController::openDouyin() const
{
    WebViewPages::open(ConfiguredLinks::douyinUrl(), QStringLiteral("抖音"));
}

void AboutController::openQQGroup() const
{
    WebViewPages::open(ConfiguredLinks::qqGroupUrl(), QStringLiteral("QQ群"));
}

void AboutController::openBilibili() const
{
    WebViewPages::open(ConfiguredLinks::bilibiliUrl(), QStringLiteral("B站主页"));
}

void AboutController::openCustomerService() const
{
    WebViewPages::open(ConfiguredLinks::customerServiceUrl(), QStringLiteral("联系客服"));
}

// Leads to the same address as openCustomerService; only the title differs.
void AboutController::openBusinessCooperation() const
{
    WebViewPages::open(ConfiguredLinks::customerServiceUrl(), QStringLiteral("商业合作"));
}

void AboutController::openUserAgreement() const
{
    WebViewPages::open(ConfiguredLinks::userAgreementUrl(), QStringLiteral("用户服务协议"));
}

void AboutController::openPrivacyPolicy() const
{
    WebViewPages::open(ConfiguredLinks::privacyPolicyUrl(), QStringLiteral("隐私保护政策"));
}

void AboutController::openBeianInfo() const
{
    WebViewPages::open(ConfiguredLinks::filingLookupUrl(), QStringLiteral("备案信息"));
}

// This text and the ones below are read from the configuration at each call and need no controller
// state, hence static.
QString AboutController::douyinAccountTitle()
{
    return ConfiguredLinks::douyinAccountTitle();
}

QString AboutController::bilibiliSpaceTitle()
{
    return ConfiguredLinks::bilibiliSpaceTitle();
}

// A group named X is shown as 点击链接加入群聊【X】.
QString AboutController::qqGroupDescription()
{
    return u"点击链接加入群聊【" + ConfiguredLinks::qqGroupName() + u'】';
}

QString AboutController::filingNumber()
{
    return ConfiguredLinks::filingNumber();
}

QString AboutController::filingAuthorityText()
{
    return ConfiguredLinks::filingAuthorityText();
}
