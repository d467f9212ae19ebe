#include "learning_record_save_service.h"

#include "domain/learning/vocabulary_api.h"
#include "logging/log_utils.h"

namespace {
const QString learningRecordSaveServiceTag = QStringLiteral("LearningRecordSaveService");
}

LearningRecordSaveService::LearningRecordSaveService(HttpUtils *http, QObject *parent)
    : Controller(parent), m_api(std::make_unique<VocabularyApi>(http))
{
}

LearningRecordSaveService::~LearningRecordSaveService() = default;

QCoro::Task<ApiResult<bool>> LearningRecordSaveService::save(LearningRecordBatch batch)
{
    QPointer self = this;
    if (!m_unsent.isEmpty())
        co_await resendUnsent();
    if (!self) {
        ApiResult<bool> gone;
        gone.statusText = QStringLiteral("网络客户端不可用");
        co_return gone;
    }
    // The API object stays with this service; the call keeps what it needs.
    const VocabularyApi &api = *m_api;
    ApiResult<bool> result = co_await api.updateLearningRecords(batch.correctList, batch.learningMode, batch.review,
                                                                batch.wordIds, batch.wordbookId);
    co_return result;
}

void LearningRecordSaveService::keepUnsent(LearningRecordBatch batch)
{
    LogUtils::printLog(
        learningRecordSaveServiceTag, QStringLiteral("学习记录暂存，稍后重新发送: wordbookId=") + batch.wordbookId);
    m_unsent.append(std::move(batch));
}

QCoro::Task<> LearningRecordSaveService::resendUnsent()
{
    QPointer self = this;
    const QList<LearningRecordBatch> waiting = std::exchange(m_unsent, {});
    for (const LearningRecordBatch &batch : waiting) {
        if (!self)
            co_return;
        const VocabularyApi &api = *m_api;
        const ApiResult<bool> result = co_await api.updateLearningRecords(
            batch.correctList, batch.learningMode, batch.review, batch.wordIds, batch.wordbookId);
        if (!self)
            co_return;
        if (!stored(result))
            m_unsent.append(batch);
    }
}
