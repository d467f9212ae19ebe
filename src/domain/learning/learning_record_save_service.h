#pragma once

#include "base/api_client.h"
#include "framework/controller.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class VocabularyApi;

// The answers of one learning session, as "/api/learning/updateRecords" takes them.
struct LearningRecordBatch
{
    QString wordbookId;
    QString learningMode;
    QStringList wordIds;
    QList<bool> correctList; // parallel to wordIds
    bool review = false;
};

// Owns the sending of learning records, so a session page can close while
// its answers are on their way. A batch that failed after its session was
// left is kept here and sent again before the next batch: answers are
// dropped only once the server stored them.
class LearningRecordSaveService : public Controller, public AppWide<LearningRecordSaveService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    explicit LearningRecordSaveService(HttpUtils *http = nullptr, QObject *parent = nullptr);
    ~LearningRecordSaveService() override;

    // The server's answer; stored when its data is true.
    QCoro::Task<ApiResult<bool>> save(LearningRecordBatch batch);
    void keepUnsent(LearningRecordBatch batch);
    static bool stored(const ApiResult<bool> &result) { return result.ok() && result.data() && *result.data(); }

    qsizetype unsentCount() const { return m_unsent.size(); }

private:
    QCoro::Task<> resendUnsent();

    std::unique_ptr<VocabularyApi> m_api;
    QList<LearningRecordBatch> m_unsent;
};
