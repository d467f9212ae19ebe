#pragma once

#include "framework/newest_wins.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

struct LearningRecordBatch;

// The judgements of a flashcard run and their learning record. The run's
// figures (mastered count, accuracy) cover every judgement of the run; the
// record holds only what has not been handed to the saver yet, so a save
// neither empties the figures nor sends an id twice. One save is in flight at
// a time; what is asked meanwhile goes once it has ended.
class FlashcardLearningStatsService : public QObject
{
    Q_OBJECT
    QY_READONLY_PROPERTY(int, masteredCount, setMasteredCount, 0)
    Q_PROPERTY(int unmasteredCount READ unmasteredCount NOTIFY judgementsChanged)
    Q_PROPERTY(double accuracyRate READ accuracyRate NOTIFY judgementsChanged)

public:
    explicit FlashcardLearningStatsService(QObject *parent = nullptr);

    void markAsMastered(const QString &wordId);
    void markAsUnmastered(const QString &wordId);
    // The step back: the word counts as not judged.
    void undoLastLearning(const QString &wordId);
    void resetStats();

    int unmasteredCount() const { return m_unmasteredCount; }
    // Percent of the run's judgements that were "mastered"; 0 with none.
    double accuracyRate() const;
    // The run's ids, each list in the order the ids were first judged so.
    QStringList masteredWords() const { return idsJudged(true, false); }
    QStringList unmasteredWords() const { return idsJudged(false, false); }
    // Judgements not yet handed to the saver.
    bool hasUnsent() const;
    bool isSaving() const { return m_saving; }

    // Sends the unsent judgements: mastered ids (true) first, then the others (false).
    QCoro::Task<> saveLearningRecord(bool review, bool sentenceDeck, QString bookId);
    // The route is closing: what is unsent goes to the saver, which outlives
    // the route, also while an earlier save is still on its way.
    void saveOnLeaving(bool review, bool sentenceDeck, const QString &bookId);

Q_SIGNALS:
    void judgementsChanged();

private:
    struct Judgement
    {
        bool mastered = false;
        quint64 order = 0;
        // The order of the judgement last handed to the saver, 0 for none.
        quint64 handed = 0;
    };
    struct SaveRequest
    {
        bool review = false;
        bool sentenceDeck = false;
        QString bookId;
    };

    QStringList idsJudged(bool mastered, bool unsentOnly) const;
    QCoro::Task<> send(SaveRequest request, bool leaving);
    void judged();

    QHash<QString, Judgement> m_judgements;
    quint64 m_nextOrder = 1;
    int m_unmasteredCount = 0;
    bool m_saving = false;
    std::optional<SaveRequest> m_saveAgain;
    // Dropped by a reset: an answer for the run before changes nothing.
    NewestWins m_run;
};
