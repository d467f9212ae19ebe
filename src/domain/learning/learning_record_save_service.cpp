/*
 * Posts learning results one at a time and mirrors the unsettled ones in the user's store. A new
 * batch passes through send: it joins m_outgoing, is written out, waits for its numbered turn, is
 * posted, then leaves the store or moves to m_unsent. At start onInit loads the stored batches,
 * and one resend round takes them through m_resending under a single turn. writeUnsent saves the
 * three lists together, so it has to run whenever a batch enters or leaves them.
 */
#include "learning_record_save_service.h"

#include "base/model/json_fields.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "base/stored_entry.h"
#include "domain/learning/vocabulary_api.h"
#include "logging/log_utils.h"

#include <QCoroSignal>

namespace {
const QString learningRecordSaveServiceTag = QStringLiteral("LearningRecordSaveService");

// Keys and value types must stay in step with unsentBatchFrom, which drops a batch at the next
// start when one of them differs.
Json unsentBatchJson(const LearningRecordBatch &batch)
{
    Json ids = Json::array();
    for (const QString &id : batch.wordIds)
        ids.push_back(toStdString(id));
    Json correct = Json::array();
    for (bool right : batch.correctList)
        correct.push_back(right);
    return Json{{"wordbookId", toStdString(batch.wordbookId)}, {"learningMode", toStdString(batch.learningMode)},
                {"wordIds", std::move(ids)}, {"correctList", std::move(correct)}, {"review", batch.review}};
}

// A stored batch of another shape is dropped, not half read.
std::optional<LearningRecordBatch> unsentBatchFrom(const Json &json)
{
    // The object test comes first because value() throws on anything else. A missing key yields
    // null and fails its type test, which also makes the const operator[] reads below valid, as
    // they need the key to exist.
    if (!json.is_object() || !json.value("wordbookId", Json()).is_string()
        || !json.value("learningMode", Json()).is_string() || !json.value("wordIds", Json()).is_array()
        || !json.value("correctList", Json()).is_array() || !json.value("review", Json()).is_boolean())
        return std::nullopt;
    LearningRecordBatch batch;
    batch.wordbookId = QString::fromStdString(json["wordbookId"].get<std::string>());
    batch.learningMode = QString::fromStdString(json["learningMode"].get<std::string>());
    batch.review = json["review"].get<bool>();
    for (const Json &id : json["wordIds"]) {
        if (!id.is_string())
            return std::nullopt;
        batch.wordIds.append(QString::fromStdString(id.get<std::string>()));
    }
    for (const Json &right : json["correctList"]) {
        if (!right.is_boolean())
            return std::nullopt;
        batch.correctList.append(right.get<bool>());
    }
    // The two lists are paired by index, so three ids with two answers cannot be matched up and
    // the batch is refused.
    if (batch.wordIds.size() != batch.correctList.size())
        return std::nullopt;
    return batch;
}

using Batches = QList<LearningRecordBatch>;

// The batches that read; a list with others in it is kept aside as stored.
Result<Batches> unsentFrom(const Json &json, QString &leftOut)
{
    // Only a value that is no array fails as a whole. From an array of two good entries and one
    // bad one, both good ones are returned and leftOut reports 1.
    if (!json.is_array())
        return Result<Batches>::failure(QStringLiteral("暂存的学习记录不是 JSON 数组"));
    Batches batches;
    qsizetype dropped = 0;
    for (const Json &entry : json) {
        if (std::optional<LearningRecordBatch> batch = unsentBatchFrom(entry))
            batches.append(std::move(*batch));
        else
            ++dropped;
    }
    if (dropped > 0)
        leftOut = QStringLiteral("暂存的学习记录中有 %1 条无法读取").arg(dropped);
    return batches;
}

Json unsentJson(const Batches &batches)
{
    Json list = Json::array();
    for (const LearningRecordBatch &batch : batches)
        list.push_back(unsentBatchJson(batch));
    return list;
}

QString ownerId()
{
    UserManager *users = UserManager::instance();
    return users ? users->getUserid() : QString();
}
} // namespace

const StoredRecord<QList<LearningRecordBatch>> LearningRecordSaveService::storedUnsent{"unsentLearningRecords",
                                                                                     &unsentFrom, &unsentJson};

LearningRecordSaveService::LearningRecordSaveService(HttpUtils *http, QObject *parent)
    : Controller(parent), m_api(std::make_unique<VocabularyApi>(http))
{
}

// Defined here because unique_ptr needs the complete VocabularyApi to delete it, and the header
// only declares that class.
LearningRecordSaveService::~LearningRecordSaveService() = default;

LearningRecordSaveService *LearningRecordSaveService::sharedOr(LearningRecordSaveService *&own, HttpUtils *http,
                                                               QObject *owner)
{
    if (LearningRecordSaveService *shared = LearningRecordSaveService::to())
        return shared;
    // `own` is the caller's pointer, so the next call finds the same object; `owner` is its parent
    // and deletes it.
    if (!own)
        own = new LearningRecordSaveService(http, owner);
    return own;
}

QString LearningRecordSaveService::unsentKey()
{
    return storedUnsent.key(ownerId());
}

void LearningRecordSaveService::onInit()
{
    SpService *store = SpService::to();
    if (!store)
        return;
    // Read under the key the record is written under; one the store keeps
    // aside is not lost, nor resent.
    if (!storedUnsent.isStored(store, ownerId()))
        return;
    if (std::optional<Batches> stored = storedUnsent.read(store, ownerId()))
        m_unsent.append(std::move(*stored));
    // Stores the list again as it was read, or removes the entry when no batch came out of it.
    writeUnsent();
    if (!m_unsent.isEmpty())
        resendInTurn();
}

QCoro::Task<> LearningRecordSaveService::takeTurn()
{
    // The number is drawn before the first suspension, so turns follow the order of the calls.
    // With m_turn at 0 the first caller gets 0 and goes straight on; the second gets 1 and waits
    // until one turn has passed. The signal reaches all waiters, hence the loop that checks again.
    const quint64 mine = m_nextTurn++;
    // Never resumes once the service is gone: the signal goes with it.
    while (m_turn != mine)
        co_await qCoro(this, &LearningRecordSaveService::turnPassed);
}

void LearningRecordSaveService::passTurn()
{
    // Counted up before the signal, or the next waiter would still see the old number and go back
    // to waiting.
    ++m_turn;
    Q_EMIT turnPassed();
}

// The whole round holds one turn, so batches saved meanwhile wait until the former run's have all
// been tried.
QCoro::Task<> LearningRecordSaveService::resendInTurn()
{
    QPointer self = this;
    co_await takeTurn();
    if (!self)
        co_return;
    co_await resendUnsent();
    if (self)
        passTurn();
}

QCoro::Task<ApiResult<bool>> LearningRecordSaveService::save(LearningRecordBatch batch)
{
    return send(std::move(batch), false);
}

QCoro::Task<ApiResult<bool>> LearningRecordSaveService::saveOrKeep(LearningRecordBatch batch)
{
    return send(std::move(batch), true);
}

QCoro::Task<ApiResult<bool>> LearningRecordSaveService::send(LearningRecordBatch batch, bool keep)
{
    // In the store before anything can happen to it.
    const quint64 id = m_nextOutgoing++;
    m_outgoing.append({id, batch});
    writeUnsent();
    // The service can be deleted during an await, so self is tested after each one before a member
    // is touched.
    QPointer self = this;
    co_await takeTurn();
    if (!self) {
        ApiResult<bool> gone;
        gone.statusText = QStringLiteral("网络客户端不可用");
        co_return gone;
    }
    // The API object stays with this service; the call keeps what it needs.
    const VocabularyApi &api = *m_api;
    ApiResult<bool> result = co_await api.updateLearningRecords(batch.correctList, batch.learningMode, batch.review,
                                                                batch.wordIds, batch.wordbookId);
    // Gone meanwhile: the batch stays in the store for the next start.
    if (!self)
        co_return result;
    // Matched by id, as two batches may have equal contents. Removed before keepUnsent writes,
    // otherwise the batch would be stored from both lists and posted twice at the next start.
    m_outgoing.removeIf([id](const auto &entry) { return entry.first == id; });
    // Kept before the next post may go: it stays ahead of every later batch.
    if (keep && unanswered(result))
        keepUnsent(std::move(batch));
    else
        writeUnsent();
    // Each path that still has the service must get here, since a turn not passed on blocks all
    // later posts.
    passTurn();
    co_return result;
}

void LearningRecordSaveService::keepUnsent(LearningRecordBatch batch)
{
    LogUtils::printLog(
        learningRecordSaveServiceTag, QStringLiteral("学习记录暂存，稍后重新发送: wordbookId=") + batch.wordbookId);
    m_unsent.append(std::move(batch));
    writeUnsent();
}

void LearningRecordSaveService::writeUnsent() const
{
    SpService *store = SpService::to();
    if (!store)
        return;
    // With nothing left the entry is removed, so the next onInit finds none and starts no round.
    if (m_unsent.isEmpty() && m_resending.isEmpty() && m_outgoing.isEmpty()) {
        storedUnsent.remove(store, ownerId());
        return;
    }
    // The stored order is the order in which the next start posts.
    Batches all = m_resending + m_unsent;
    for (const auto &[id, batch] : m_outgoing)
        all.append(batch);
    storedUnsent.write(store, all, ownerId());
}

QCoro::Task<> LearningRecordSaveService::resendUnsent()
{
    // One round at a time: a second one would send the batch in flight again.
    if (m_resendRunning)
        co_return;
    m_resendRunning = true;
    QPointer self = this;
    // The round works on its own list, while failures go back to m_unsent, which the loop does not
    // read. If the second of three batches gets no answer, the round still ends after three calls
    // with that one in m_unsent.
    m_resending.append(std::exchange(m_unsent, {}));
    while (!m_resending.isEmpty()) {
        // A copy, because the batch is still needed after removeFirst. The entry itself stays
        // listed during the post, so a write by a concurrent send keeps it in the store.
        const LearningRecordBatch batch = m_resending.constFirst();
        const VocabularyApi &api = *m_api;
        const ApiResult<bool> result = co_await api.updateLearningRecords(
            batch.correctList, batch.learningMode, batch.review, batch.wordIds, batch.wordbookId);
        if (!self)
            co_return;
        m_resending.removeFirst();
        // A batch the server answered and refused would be refused again.
        if (unanswered(result))
            m_unsent.append(batch);
        else if (!stored(result))
            LogUtils::printLog(learningRecordSaveServiceTag,
                               u"暂存的学习记录被服务器拒绝，已放弃: wordbookId=" + batch.wordbookId + u" "
                                   + result.failureText(QStringLiteral("未知错误")),
                               {}, LogLevel::Warning, true);
        // Written after each batch rather than once per round, so a kill in between does not bring
        // back those already acknowledged.
        writeUnsent();
    }
    m_resendRunning = false;
}
