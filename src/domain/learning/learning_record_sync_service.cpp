/*
 * Turns the lists of a finished session into one batch, hands it to the save service and reduces
 * the answer to a bool. False covers an empty session, a missing answer and data that is absent or
 * false, so it does not mean the records are lost: `saveOrKeep` keeps a batch that got no answer.
 */
#include "learning_record_sync_service.h"

#include "domain/learning/learning_record_save_service.h"
#include "domain/learning/vocabulary_api.h"
#include "logging/log_utils.h"

namespace {
const QString learningRecordSyncServiceTag = QStringLiteral("LearningRecordSyncService");
}

LearningRecordSyncService::LearningRecordSyncService(VocabularyApi *api, QObject *parent)
    : Controller(parent), m_api(api)
{
}

LearningRecordSyncService::~LearningRecordSyncService() = default;

QCoro::Task<bool> LearningRecordSyncService::saveLearningRecordLocally(QString wordbookId, QList<bool> correctList,
                                                                       bool review, QString learningMode,
                                                                       QStringList wordIds)
{
    if (wordIds.isEmpty()) {
        LogUtils::printLog(learningRecordSyncServiceTag, QStringLiteral("跳过本地保存: 无学习记录"));
        co_return false;
    }
    const QPointer<LearningRecordSaveService> owner = saver();
    // Filled by position in the field order of `LearningRecordBatch`, not in the parameter order;
    // the first two are both strings, so a swap would still compile.
    LearningRecordBatch batch{std::move(wordbookId), std::move(learningMode), std::move(wordIds),
                              std::move(correctList), review};
    const ApiResult<bool> answer = co_await owner->saveOrKeep(std::move(batch));
    // Only a missing answer is logged here; an answered failure goes on to the data check.
    if (!answer.answered()) {
        LogUtils::printErrorStack(u"保存学习记录到本地失败: " + answer.statusText, LogUtils::currentStack(),
                                  QStringLiteral("LearningRecordSyncService.saveLearningRecordLocally"));
        co_return false;
    }
    const bool *stored = answer.data();
    co_return stored && *stored;
}

QPointer<LearningRecordSaveService> LearningRecordSyncService::saver()
{
    return LearningRecordSaveService::sharedOr(m_ownSaver, m_api->http(), this);
}
