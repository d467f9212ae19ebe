#pragma once

#include "modules/quest_learning/models/quest_level_model.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

// One range of the course's levels, written out in a content file of this
// folder (the levels as written, options in data order), and after them the
// levels of a second file written as prompt–answer pairs. The providers
// differ only in their data, so one class serves them all.
class QuestDataProvider
{
public:
    QuestDataProvider(QString description, QString contentFile, QString pairsFile = {});

    // A short Chinese label of the range, for the catalogue's statistics.
    QString getDescription() const { return m_description; }
    // Newly built levels, their options shuffled with `random` (the global
    // generator when none); the knowledge points are shared by every build.
    QList<QuestLevelPtr> getLevels(QRandomGenerator *random = nullptr) const;
    // The levels as the file writes them: read on first use and kept.
    const QList<QuestLevelModel> &writtenLevels() const;
    // The levels the pairs file writes, read the same way.
    const QList<QuestPairLevel> &pairLevels() const;
    // One newly built level of the range by its number; a number outside
    // the range is an error.
    Result<QuestLevelPtr> getLevel(int number, QRandomGenerator *random = nullptr) const;

    QString contentFile() const { return m_contentFile; }
    QString pairsFile() const { return m_pairsFile; }

private:
    QString m_description;
    QString m_contentFile;
    QString m_pairsFile;
};

// The level with each question's options in a new random order; the rest
// is copied, the progress fields start empty.
QuestLevelModel shuffleOptions(const QuestLevelModel &level, QRandomGenerator &random);

// A level built from its pairs: one point whose examples are the first six
// quoted phrases of the prompts (or, where no prompt quotes one, the first
// four prompts), and a question a pair whose wrong options are three other
// answers of the level that do not mean the same as its own, fillers only
// where the level has too few.
QuestLevelModel buildPairLevel(const QuestPairLevel &level, QRandomGenerator &random);
