/*
 * Words the question put to the learner, shows it as a dialog, and posts the slash of one word.
 * Asking and sending are separate steps: `send` does not ask, so a caller that wants a
 * confirmation must await it first.
 */
#include "learning_slash.h"

#include "domain/learning/vocabulary_api.h"
#include "widgets/dialog_utils.h"
#include "widgets/toast_utils.h"

QString LearningSlash::confirmText(const QString &word)
{
    return QStringLiteral("确定要将\"") + word
        + QStringLiteral("\"标记为已掌握吗？\n斩词后该单词将不再在当前词书中出现");
}

QCoro::Task<std::optional<bool>> LearningSlash::askWithDialog(QString word)
{
    const QString confirmLabel = QStringLiteral("确认斩词");
    co_return co_await DialogUtils::showConfirmDialog(confirmLabel, confirmText(word), confirmLabel);
}

QCoro::Task<bool> LearningSlash::send(VocabularyApi api, QString wordbookId, QString learningMode, QString wordId)
{
    const QStringList ids {wordId};
    const ApiResult<Ack> result = co_await api.slashWords(wordbookId, learningMode, ids);
    switch (result.outcome()) {
    case ApiOutcome::Success:
        ToastUtils::showSuccess(QStringLiteral("斩词成功"));
        co_return true;
    case ApiOutcome::Refused:
    case ApiOutcome::SessionEnded:
        ToastUtils::showError(result.failureText(QStringLiteral("斩词失败")));
        co_return false;
    // These leave the switch for the shared network message below, as would an outcome added
    // without a case; the two cases above show the result's own failure text.
    case ApiOutcome::Network:
    case ApiOutcome::Timeout:
    case ApiOutcome::Server:
        break;
    }
    ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
    co_return false;
}
