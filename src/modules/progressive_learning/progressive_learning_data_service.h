#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/learning_record_save_service.h"
#include "modules/progressive_learning/progressive_learning_models.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

class HttpUtils;

// The progressive mode's link to the server: the batch, its groups and the
// one learning record of a session.
class ProgressiveLearningDataService : public QObject
{
    Q_OBJECT

public:
    static inline const QString learningMode = QStringLiteral("progressive");

    explicit ProgressiveLearningDataService(
        HttpUtils *http = nullptr, QRandomGenerator *random = QRandomGenerator::global(), QObject *parent = nullptr);
    ~ProgressiveLearningDataService() override;

    // Set by the last batch load; none when it brought words.
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }

    // The batch in server order, or none with the reason set.
    QCoro::Task<std::optional<QList<LearningWordData>>> loadLearningWords(
        int dailyGoal, bool isReviewMode, QString vocabularyBookId);
    // Groups of `wordsPerGroup` (5 when it is not positive), the last one smaller.
    ProgressiveGroupList createGroups(const QList<LearningWordData> &words, int wordsPerGroup) const;
    // True when the server saved the session's record (its book is refreshed
    // then); nothing is sent without a rated or answered word.
    QCoro::Task<bool> saveLearningRecord(ProgressiveGroupList groups, bool isReviewMode, QString vocabularyBookId);
    // The record of a session: every touched word once, in group order, with its verdict.
    static LearningRecordBatch learningRecord(
        const ProgressiveGroupList &groups, bool isReviewMode, const QString &vocabularyBookId);
    static bool isWordCorrectlyAnswered(const ProgressiveLearningWord &word);

Q_SIGNALS:
    void emptyReasonChanged();

private:
    void setEmptyReason(std::optional<LearningEmptyReason> reason);
    LearningRecordSaveService *saver();

    HttpUtils *m_http;
    QRandomGenerator *m_random;
    LearningRecordSaveService *m_ownSaver = nullptr;
    std::optional<LearningEmptyReason> m_emptyReason;
};
