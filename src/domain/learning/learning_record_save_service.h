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
// dropped only once the server stored them. Kept batches are also written to
// the store under the user, so a record the server never answered reaches it
// after a restart: start-up sends them again. Posts go out one at a time in
// the order they were asked for, so a batch is never on its way twice and an
// older one always reaches the server first.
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
    // As `save`, and keeps the batch when the server did not answer or failed
    // (5xx), for a mode whose session sends its record only once.
    QCoro::Task<ApiResult<bool>> saveOrKeep(LearningRecordBatch batch);
    void keepUnsent(LearningRecordBatch batch);
    static bool stored(const ApiResult<bool> &result) { return result.ok() && result.data() && *result.data(); }
    static bool unanswered(const ApiResult<bool> &result) { return !result.answered() || result.serverError(); }
    // The app-wide service, else one of `owner`'s own (made once, kept in `own`).
    static LearningRecordSaveService *sharedOr(LearningRecordSaveService *&own, HttpUtils *http, QObject *owner);
    // The store's key of the signed-in user's kept batches.
    static QString unsentKey();

    qsizetype unsentCount() const { return m_unsent.size(); }

Q_SIGNALS:
    void turnPassed();

protected:
    // Takes the batches a former run kept and sends them.
    void onInit() override;

private:
    // Returns once every post asked for before this one has ended.
    QCoro::Task<> takeTurn();
    void passTurn();
    QCoro::Task<ApiResult<bool>> send(LearningRecordBatch batch, bool keep);
    QCoro::Task<> resendInTurn();
    QCoro::Task<> resendUnsent();
    void writeUnsent() const;

    std::unique_ptr<VocabularyApi> m_api;
    QList<LearningRecordBatch> m_unsent;
    // Batches on their way again; still written, so an exit meanwhile keeps them.
    QList<LearningRecordBatch> m_resending;
    bool m_resendRunning = false;
    quint64 m_nextTurn = 0;
    quint64 m_turn = 0;
};
