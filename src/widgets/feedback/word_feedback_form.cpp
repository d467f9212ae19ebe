/*
 * Holds the state of one word report, checks it and sends it. Setters store the values and emit
 * signals, and submit() validates before starting the coroutine that composes the text and awaits
 * the base class's send(). The `sent` signal follows only when the report was stored and the form
 * still exists.
 */
#include "word_feedback_form.h"

#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString wordFeedbackFormTag = QStringLiteral("WordFeedbackBottomSheet");
} // namespace

WordFeedbackForm::WordFeedbackForm(QObject *parent) : FeedbackSheetForm(parent)
{
    // canSubmit is computed from the submitting flag and the chosen type, so a change of either
    // has to announce it.
    connect(this, &FeedbackSheetForm::submittingChanged, this, &WordFeedbackForm::canSubmitChanged);
    connect(this, &WordFeedbackForm::selectedErrorTypeChanged, this, &WordFeedbackForm::canSubmitChanged);
}

QStringList WordFeedbackForm::errorTypes()
{
    return {QStringLiteral("翻译错误"), QStringLiteral("读音错误"),     QStringLiteral("词性错误"),
            QStringLiteral("例句错误"), QStringLiteral("重音标注错误"), QStringLiteral("变位错误"),
            QStringLiteral("其他错误")};
}

void WordFeedbackForm::setDetail(const QString &detail)
{
    // The limit counts UTF-16 units. With 500 stored, appending one more is cut back to the same
    // text and emits nothing.
    const QString limited = detail.left(maxLength);
    if (m_detail == limited)
        return;
    m_detail = limited;
    Q_EMIT detailChanged();
}

void WordFeedbackForm::setWord(const QString &word, const QString &translation, const QString &wordId,
                               const QString &pronunciation, const FeedbackInfo &additionalInfo)
{
    m_word = word;
    m_translation = translation;
    m_wordId = wordId;
    m_pronunciation = pronunciation;
    m_additionalInfo = additionalInfo;
    // Emitted once after all five fields are set, so listeners never see a mix of two words.
    Q_EMIT wordChanged();
}

void WordFeedbackForm::setAdditionalInfo(const FeedbackInfo &info)
{
    if (info == m_additionalInfo)
        return;
    m_additionalInfo = info;
    Q_EMIT wordChanged();
}

void WordFeedbackForm::toggleErrorType(const QString &type)
{
    // The condition covers both tests: the type already selected and a type not in errorTypes()
    // each clear the choice.
    const QString next = m_selected == type || !errorTypes().contains(type) ? QString() : type;
    if (next == m_selected)
        return;
    m_selected = next;
    Q_EMIT selectedErrorTypeChanged();
}

void WordFeedbackForm::submit()
{
    // send() raises the flag before its first suspension, so a second tap during sending stops
    // here.
    if (submitting())
        return;
    if (m_selected.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请选择错误类型"));
        return;
    }
    // canSubmit does not look at the detail, so a blank one is caught only here.
    if (m_detail.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请填写详细说明"));
        return;
    }
    submitReport();
}

QCoro::Task<> WordFeedbackForm::submitReport()
{
    QPointer<WordFeedbackForm> self = this;
    LogUtils::printLog(wordFeedbackFormTag, u"开始提交单词反馈: " + m_selected);
    FeedbackCreateRequest request;
    // The text is composed before the await, so edits made while sending do not alter the report.
    request.content = composeContent(m_word, m_wordId, m_translation, m_pronunciation, m_selected, m_detail,
                                     m_additionalInfo);
    request.category = QStringLiteral("word_error");
    const bool stored = co_await send(std::move(request),
        {wordFeedbackFormTag, QStringLiteral("单词反馈提交成功"), QStringLiteral("感谢您的反馈，我们会尽快处理"),
            QStringLiteral("单词反馈提交失败")});
    // `self` is tested first because this form may be gone once send() completes.
    if (self && stored)
        Q_EMIT self->sent();
}

QString WordFeedbackForm::composeContent(const QString &word, const QString &wordId, const QString &translation,
                                         const QString &pronunciation, const QString &errorType,
                                         const QString &detail, const FeedbackInfo &additionalInfo)
{
    QStringList lines{QStringLiteral("【单词数据错误反馈】"), u"单词：" + word};
    if (!wordId.isEmpty())
        lines.append(u"单词ID：" + wordId);
    if (!translation.isEmpty())
        lines.append(u"翻译：" + translation);
    if (!pronunciation.isEmpty())
        lines.append(u"读音：" + pronunciation);
    // The empty strings become blank lines between sections. With only a word, type and one-line
    // detail, the report has eight lines.
    lines << QString() << QStringLiteral("【错误类型】") << errorType << QString() << QStringLiteral("【详细说明】")
          << detail.trimmed();
    if (!additionalInfo.isEmpty()) {
        lines << QString() << QStringLiteral("【附加信息】");
        for (const auto &[label, value] : additionalInfo)
            lines.append(label + u": " + value);
    }
    QString content;
    // join() would leave the last line without its break.
    for (const QString &line : lines)
        content += line + u'\n';
    return content;
}
