/*
 * Fills the help page's question list from a bundled JSON resource and opens the contact channels
 * the page offers. onInit() loads the questions once into the model, and a file that can't be read
 * or has the wrong shape leaves the list empty with a log line. The social and customer service
 * links go to the in-app web view with a title, feedback goes to its own pages, and support mail
 * goes through a replaceable opener that reports success as a bool.
 */
#include "help_center_controller.h"

#include "base/configured_links.h"
#include "base/model/json_fields.h"
#include "logging/log_utils.h"
#include "modules/settings/feedback_pages.h"
#include "webview/web_view_pages.h"
#include "widgets/toast_utils.h"

#include <QDesktopServices>
#include <QFile>

namespace {
const QString helpCenterTag = QStringLiteral("HelpCenterController");
const QString helpFaqsFile = QStringLiteral(":/help/help_faqs.json");
} // namespace

HelpCenterController::HelpCenterController(QObject *parent)
    : Controller(parent), m_faqs(new GadgetListModel<HelpFaqItem>(this)),
      m_mailOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

void HelpCenterController::onInit()
{
    m_faqs->setItems(builtInFaqs());
}

QList<HelpFaqItem> HelpCenterController::builtInFaqs()
{
    QFile file(helpFaqsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        LogUtils::printLog(helpCenterTag, u"常见问题无法读取: " + file.errorString());
        return {};
    }
    const QByteArray bytes = file.readAll();
    // With exceptions turned off, broken JSON yields a discarded value. That is not an object, so
    // it falls into the format check below instead of throwing.
    const Json json = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    // Anything but an object takes end() here, so the next test rejects it without dereferencing
    // the iterator.
    const auto list = json.is_object() ? json.find("faqs") : json.end();
    if (list == json.end() || !list->is_array()) {
        LogUtils::printLog(helpCenterTag, QStringLiteral("常见问题文件格式错误"));
        return {};
    }
    const QString email = ConfiguredLinks::supportEmail();
    QList<HelpFaqItem> faqs;
    for (const Json &entry : *list) {
        // A malformed entry is skipped on its own and the remaining ones still load, in file
        // order.
        const auto question = entry.is_object() ? entry.find("question") : entry.end();
        const auto answer = entry.is_object() ? entry.find("answer") : entry.end();
        if (question == entry.end() || answer == entry.end() || !question->is_string() || !answer->is_string())
            continue;
        // Only the answer has its placeholder filled with the configured address; the question is
        // taken as written.
        faqs.append({toQString(question->get<std::string>()),
                     toQString(answer->get<std::string>()).replace(u"{supportEmail}"_qs, email)});
    }
    return faqs;
}

void HelpCenterController::openXiaohongshu() const
{
    WebViewPages::open(ConfiguredLinks::xiaohongshuUrl(), QStringLiteral("小红书"));
}

void HelpCenterController::openDouyin() const
{
    WebViewPages::open(ConfiguredLinks::douyinUrl(), QStringLiteral("抖音"));
}

void HelpCenterController::openQQGroup() const
{
    WebViewPages::open(ConfiguredLinks::qqGroupUrl(), QStringLiteral("QQ群"));
}

void HelpCenterController::openBilibili() const
{
    WebViewPages::open(ConfiguredLinks::bilibiliUrl(), QStringLiteral("哔哩哔哩"));
}

void HelpCenterController::openCustomerService() const
{
    WebViewPages::open(ConfiguredLinks::customerServiceUrl(), QStringLiteral("联系客服"));
}

void HelpCenterController::launchSupportEmail() const
{
    const QUrl address(u"mailto:"_qs + ConfiguredLinks::supportEmail());
    // An empty opener counts as a failure, just like one that returns false, so the user sees the
    // toast in both cases.
    if (!m_mailOpener || !m_mailOpener(address))
        ToastUtils::showInfo(QStringLiteral("无法打开邮箱应用"));
}

void HelpCenterController::openFeedbackPage() const
{
    FeedbackPages::openForm();
}

void HelpCenterController::openFeedbackProgressPage() const
{
    FeedbackPages::openProgress();
}
