/*
 * Holds the choices of a report and sends them as one feedback entry. chooseReason and
 * setDescription fill the state, and submit checks it, builds the text and waits for the answer.
 */
#include "book_resource_report.h"

#include "base/apis/feedback_api.h"
#include "widgets/toast_utils.h"

#include <QPointer>

BookResourceReport::BookResourceReport(HttpUtils *http, QObject *parent) : QObject(parent), m_http(http) {}

QStringList BookResourceReport::reasons()
{
    // These texts are both what the sheet shows and what is sent; chooseReason ignores any text
    // not in this list.
    return {u"侵犯版权"_qs, u"内容违规"_qs, u"虚假信息"_qs, u"链接失效"_qs, u"其他问题"_qs};
}

QString BookResourceReport::reportText(const BookResourceResponse &resource, const QString &reason,
                                       const QString &description)
{
    return u"举报图书资源：\n资源标题：" + resource.title + u"\n资源ID：" + resource.objectId + u"\n举报原因：" + reason
           + u"\n详细描述：" + (description.isEmpty() ? u"无"_qs : description) + u"\n";
}

void BookResourceReport::chooseReason(const QString &reason)
{
    if (!reasons().contains(reason))
        return;
    setSelectedReason(selectedReason() == reason ? QString() : reason);
}

void BookResourceReport::setDescription(const QString &text)
{
    // Counts UTF-16 units, so a character outside the basic plane uses two of the 200.
    setDescriptionText(text.left(maxDescription));
}

QCoro::Task<> BookResourceReport::submit()
{
    if (isSubmitting())
        co_return;
    if (selectedReason().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请选择举报原因"));
        co_return;
    }
    // Set before the wait, so that a second tap meanwhile returns at the top.
    setIsSubmitting(true);
    FeedbackCreateRequest request;
    request.content = reportText(resource(), selectedReason(), description());
    request.category = QStringLiteral("图书资源举报");
    request.contactInfo = QString();
    // The sheet may be destroyed during the wait; no member may be touched after it until this
    // pointer is checked.
    QPointer self = this;
    const ApiResult<UserFeedback> result = co_await FeedbackApi(m_http).createFeedback(request);
    if (!self)
        co_return;
    setIsSubmitting(false);
    if (!result.isSuccess()) {
        ToastUtils::showError(FeedbackToast::failure(result, QStringLiteral("提交失败")));
        co_return;
    }
    ToastUtils::showSuccess(QStringLiteral("举报已提交，感谢您的反馈！"));
    Q_EMIT accepted();
}
