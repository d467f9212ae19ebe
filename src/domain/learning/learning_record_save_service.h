#pragma once

#include "base/api_client.h"
#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <utility>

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
// its answers are on their way. Every batch is written to the store under the
// user before its first post and taken out once the server answered it, so a
// kill at any moment loses no batch, and sends none again that the server
// acknowledged. A batch `saveOrKeep` could not deliver (no answer, or 5xx)
// stays in the store and goes again at the next start, not in this run: with
// the client's own tries a batch is posted at most three times a run, whatever
// the connection does. Posts go out one at a time in the order they were
// asked for, so a batch is never on its way twice and an older one always
// goes first.
class LearningRecordSaveService : public Controller, public AppWide<LearningRecordSaveService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    // The batches not sent yet, under the user id.
    static const StoredRecord<QList<LearningRecordBatch>> storedUnsent;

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
    // Kept batches, sent at the next start.
    QList<LearningRecordBatch> m_unsent;
    // A former run's batches on their way again.
    QList<LearningRecordBatch> m_resending;
    // New batches waiting for their turn or on their way, by the order asked.
    QList<std::pair<quint64, LearningRecordBatch>> m_outgoing;
    quint64 m_nextOutgoing = 0;
    bool m_resendRunning = false;
    quint64 m_nextTurn = 0;
    quint64 m_turn = 0;
};
