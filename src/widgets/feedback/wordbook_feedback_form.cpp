/*
 * Keeps the draft of a word-book suggestion and sends it through the base class. The setters
 * announce real changes, and changes of the content or of the submitting state are passed on as
 * canSubmitChanged. submit() checks the draft and starts a coroutine, which builds the request,
 * awaits send() and empties both fields on success.
 */
#include "wordbook_feedback_form.h"

#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString wordbookFeedbackFormTag = QStringLiteral("WordbookFeedbackBottomSheet");
} // namespace

WordbookFeedbackForm::WordbookFeedbackForm(QObject *parent) : FeedbackSheetForm(parent)
{
    connect(this, &FeedbackSheetForm::submittingChanged, this, &WordbookFeedbackForm::canSubmitChanged);
    connect(this, &WordbookFeedbackForm::contentChanged, this, &WordbookFeedbackForm::canSubmitChanged);
}

void WordbookFeedbackForm::setContent(const QString &content)
{
    // Cutting before the comparison means that input differing only beyond maxLength raises no
    // signal.
    const QString limited = content.left(maxLength);
    if (m_content == limited)
        return;
    m_content = limited;
    Q_EMIT contentChanged();
}

void WordbookFeedbackForm::setContact(const QString &contact)
{
    if (m_contact == contact)
        return;
    m_contact = contact;
    Q_EMIT contactChanged();
}

void WordbookFeedbackForm::submit()
{
    if (submitting())
        return;
    if (m_content.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请填写词书建议内容"));
        return;
    }
    submitWish();
}

QString WordbookFeedbackForm::composeContent(const QString &wish)
{
    return u"【词书建议反馈】\n\n【建议内容】\n" + wish.trimmed() + u'\n';
}

QCoro::Task<> WordbookFeedbackForm::submitWish()
{
    // The sheet can be destroyed while send() is awaited, so what follows goes through this
    // guarded pointer instead of this.
    QPointer<WordbookFeedbackForm> self = this;
    LogUtils::printLog(wordbookFeedbackFormTag, QStringLiteral("开始提交词书建议反馈"));
    FeedbackCreateRequest request;
    request.content = composeContent(m_content);
    request.category = QStringLiteral("suggestion");
    if (const QString contact = m_contact.trimmed(); !contact.isEmpty())
        request.contactInfo = contact;
    const bool stored = co_await send(std::move(request),
        {wordbookFeedbackFormTag, QStringLiteral("词书建议反馈提交成功"),
            QStringLiteral("感谢您的建议，我们会认真考虑！"), QStringLiteral("词书建议反馈提交失败")});
    // After a failure both fields keep their text, so the user can submit again.
    if (!self || !stored)
        co_return;
    self->setContent({});
    self->setContact({});
    Q_EMIT self->sent();
}
