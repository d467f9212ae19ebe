#pragma once

#include "modules/quest_learning/models/quest_level_model.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

// One range of the course's levels, written out in a content file of this
// folder (the levels as written, options in data order). The providers differ
// only in their data, so one class serves them all; a range whose content is
// not written yet has no file and gives no levels.
class QuestDataProvider
{
public:
    QuestDataProvider(QString description, QString contentFile = {});

    // A short Chinese label of the range, for the catalogue's statistics.
    QString getDescription() const { return m_description; }
    // Newly built levels, their options shuffled with `random` (the global
    // generator when none); the knowledge points are shared by every build.
    QList<QuestLevelPtr> getLevels(QRandomGenerator *random = nullptr) const;
    // The levels as the file writes them: read on first use and kept.
    const QList<QuestLevelModel> &writtenLevels() const;

    QString contentFile() const { return m_contentFile; }

private:
    QString m_description;
    QString m_contentFile;
};

// The level with each question's options in a new random order; the rest
// is copied, the progress fields start empty.
QuestLevelModel shuffleOptions(const QuestLevelModel &level, QRandomGenerator &random);
