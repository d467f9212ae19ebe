/*
 * Keeps one judgement per word of a flashcard run and hands the unsent ones to the learning record
 * saver. Marking a word stamps its judgement with a rising order number, and a save copies that
 * number into handed, so a judgement is unsent exactly while the two differ. Both public save
 * calls go through send, which builds the batch, marks it as handed before waiting, and takes the
 * marks back if the server refuses. The counts are updated with each judgement and do not depend
 * on saving.
 */
#include "flashcard_learning_stats_service.h"

#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_mode.h"
#include "domain/learning/learning_record_save_service.h"
#include "domain/learning/learning_record_sync_service.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString flashcardStatsTag = QStringLiteral("FlashcardLearningStatsService");
} // namespace

FlashcardLearningStatsService::FlashcardLearningStatsService(QObject *parent) : QObject(parent) { }

// Repeating the same judgement changes nothing, so it is not sent again. A changed one moves the
// word from one count to the other and takes a new order while handed keeps the old one: sent at
// order 3 and flipped at order 8, the word is unsent again.
void FlashcardLearningStatsService::markAsMastered(const QString &wordId)
{
    auto it = m_judgements.find(wordId);
    if (it != m_judgements.end() && it->mastered)
        return;
    if (it == m_judgements.end())
        it = m_judgements.insert(wordId, {});
    else
        --m_unmasteredCount;
    it->mastered = true;
    it->order = m_nextOrder++;
    setMasteredCount(masteredCount() + 1);
    judged();
}

// Mirror of markAsMastered; a word is in one of the two counts at a time, so a flip must lower the
// other count.
void FlashcardLearningStatsService::markAsUnmastered(const QString &wordId)
{
    auto it = m_judgements.find(wordId);
    if (it != m_judgements.end() && !it->mastered)
        return;
    if (it == m_judgements.end())
        it = m_judgements.insert(wordId, {});
    else
        setMasteredCount(masteredCount() - 1);
    it->mastered = false;
    it->order = m_nextOrder++;
    ++m_unmasteredCount;
    judged();
}

void FlashcardLearningStatsService::undoLastLearning(const QString &wordId)
{
    const auto it = m_judgements.constFind(wordId);
    if (it == m_judgements.cend())
        return;
    if (it->mastered)
        setMasteredCount(std::max(0, masteredCount() - 1));
    else
        --m_unmasteredCount;
    m_judgements.erase(it);
    judged();
}

void FlashcardLearningStatsService::resetStats()
{
    // Dropping the ticket stops the answer to an earlier save from touching the new run.
    // m_nextOrder runs on, so orders do not repeat across runs, and m_saving is left for the
    // pending save to clear.
    m_run.drop();
    m_judgements.clear();
    m_unmasteredCount = 0;
    m_saveAgain.reset();
    setMasteredCount(0);
    judged();
}

void FlashcardLearningStatsService::judged()
{
    Q_EMIT judgementsChanged();
}

double FlashcardLearningStatsService::accuracyRate() const
{
    // Three mastered and one unmastered give 3 / 4 * 100 = 75.
    const int judgedCount = masteredCount() + m_unmasteredCount;
    return judgedCount == 0 ? 0.0 : double(masteredCount()) / double(judgedCount) * 100.0;
}

bool FlashcardLearningStatsService::hasUnsent() const
{
    return std::any_of(m_judgements.cbegin(), m_judgements.cend(),
        [](const Judgement &judgement) { return judgement.handed != judgement.order; });
}

QStringList FlashcardLearningStatsService::idsJudged(bool mastered, bool unsentOnly) const
{
    QList<std::pair<quint64, QString>> ordered;
    for (auto it = m_judgements.cbegin(); it != m_judgements.cend(); ++it) {
        if (it->mastered == mastered && (!unsentOnly || it->handed != it->order))
            ordered.append({it->order, it.key()});
    }
    // The hash has no useful order of its own; sorting the pairs puts the ids in order of
    // judgement, since the order number is compared first.
    std::sort(ordered.begin(), ordered.end());
    QStringList ids;
    ids.reserve(ordered.size());
    for (const auto &[order, id] : ordered)
        ids.append(id);
    return ids;
}

QCoro::Task<> FlashcardLearningStatsService::saveLearningRecord(bool review, bool sentenceDeck, QString bookId)
{
    return send({review, sentenceDeck, std::move(bookId)}, false);
}

void FlashcardLearningStatsService::saveOnLeaving(bool review, bool sentenceDeck, const QString &bookId)
{
    send({review, sentenceDeck, bookId}, true);
}

QCoro::Task<> FlashcardLearningStatsService::send(SaveRequest request, bool leaving)
{
    if (m_saving && !leaving) {
        LogUtils::printLog(flashcardStatsTag, QStringLiteral("上一次保存尚未结束，结束后再保存"));
        // One slot is enough: the repeated save collects what is unsent at that time, so a newer
        // request may replace a waiting one.
        m_saveAgain = std::move(request);
        co_return;
    }
    LearningRecordBatch batch;
    batch.wordbookId = request.bookId;
    batch.learningMode = LearningModes::wireName(
        request.sentenceDeck ? LearningMode::sentenceFlashcard : LearningMode::wordFlashcard);
    batch.review = request.review;
    const QStringList mastered = idsJudged(true, true);
    const QStringList unmastered = idsJudged(false, true);
    batch.wordIds = mastered + unmastered;
    // The flags run parallel to wordIds: two mastered ids and one unmastered give true, true,
    // false.
    batch.correctList.fill(true, mastered.size());
    batch.correctList.append(QList<bool>(unmastered.size(), false));
    if (batch.wordIds.isEmpty()) {
        LogUtils::printLog(flashcardStatsTag, QStringLiteral("跳过保存学习记录: 无答题记录"));
        co_return;
    }
    // Nothing has been marked as handed up to here, so without a saver the judgements stay unsent
    // for a later try.
    LearningRecordSyncService *sync = LearningRecordSyncService::to();
    const QPointer<LearningRecordSaveService> saver = sync ? sync->saver() : nullptr;
    if (!saver) {
        LogUtils::printLog(flashcardStatsTag, QStringLiteral("学习记录保存服务不可用"));
        ToastUtils::showWarning(QStringLiteral("学习进度保存失败，但不影响学习"));
        co_return;
    }
    // Handed over: later judgements of these words are new and go with a later save.
    QHash<QString, quint64> sent;
    for (const QString &id : std::as_const(batch.wordIds)) {
        Judgement &judgement = m_judgements[id];
        // Marked before the wait, so a save made on leaving meanwhile does not send the same
        // judgement twice.
        judgement.handed = judgement.order;
        sent.insert(id, judgement.order);
    }
    m_saving = true;
    const NewestWins::Ticket run = m_run.current();
    QPointer self = this;
    // Toasts and the book's refresh follow the answer even when the route has gone.
    const ApiResult<bool> result = co_await LearningCompletion::saveAndRefresh(saver, std::move(batch));
    // The service may be destroyed during the wait, so self is checked before any member is used.
    if (!self || leaving)
        co_return;
    m_saving = false;
    // A refusal leaves the batch with nobody: its judgements are unsent again.
    // One the server left unanswered stays with the saver.
    if (!LearningRecordSaveService::stored(result) && !LearningRecordSaveService::unanswered(result)
        && m_run.isCurrent(run)) {
        for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
            // The mark is taken back only if it is still this save's. Had this save handed order 5
            // and a leaving save then order 9, a refusal of the first must leave the 9 alone.
            const auto judgement = m_judgements.find(it.key());
            if (judgement != m_judgements.end() && judgement->handed == it.value())
                judgement->handed = 0;
        }
    }
    // The slot is emptied before sending, so one waiting request leads to one further save.
    if (std::optional<SaveRequest> again = std::exchange(m_saveAgain, std::nullopt); again && hasUnsent())
        send(std::move(*again), false);
}
