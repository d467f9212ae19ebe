/*
 * Fills a help page's list of questions and leads its cards to web pages, the mail application or
 * the feedback pages. The start hook takes the questions from builtInFaqs(), which decodes the
 * content file once and completes a copy of it at each call. The link methods keep no state and
 * read their target from ConfiguredLinks when called. Mail goes through a replaceable function
 * whose result decides whether a toast is shown.
 */
#include "help_center_controller.h"

#include "base/configured_links.h"
#include "base/model/content_reader.h"
#include "modules/help/feedback_pages.h"
#include "webview/web_view_pages.h"
#include "widgets/toast_utils.h"

#include <QDesktopServices>

namespace {
const QString helpFaqsFile = QStringLiteral("modules/help/help_faqs.json");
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

Result<HelpFaqItem> HelpFaqItem::fromJson(const Json &object)
{
    return decodeRecord<HelpFaqItem>([&] {
        const JsonReader reader(object);
        const std::optional<QString> question = reader.text("question");
        const std::optional<QString> answer = reader.text("answer");
        // Both optionals are checked here because they are dereferenced below.
        if (!question || !answer)
            throw DecodeError(QStringLiteral("缺少问题或回答"));
        return HelpFaqItem{*question, *answer};
    });
}

QList<HelpFaqItem> HelpCenterController::builtInFaqs()
{
    // Kept with the placeholder still in the answers. The replacement works on the copy below, so
    // each call puts in the address configured at that moment.
    static const QList<HelpFaqItem> stored = Content::load<HelpFaqItem>(helpFaqsFile);
    const QString email = ConfiguredLinks::supportEmail();
    QList<HelpFaqItem> faqs = stored;
    for (HelpFaqItem &faq : faqs)
        faq.answer.replace(u"{supportEmail}"_qs, email);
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
    // The empty function is tested first, since calling an empty std::function throws.
    if (!m_mailOpener || !m_mailOpener(address))
        ToastUtils::showInfo(QStringLiteral("无法打开邮箱应用"));
}

void HelpCenterController::openFeedbackPage() const
{
    // Not awaited: a QCoro task starts when it is called and runs on after its handle is dropped.
    FeedbackPages::openForm();
}

void HelpCenterController::openFeedbackProgressPage() const
{
    FeedbackPages::openProgress();
}
