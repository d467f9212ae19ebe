#include "modules/quest_learning/data/quest_data_provider.h"

#include "base/model/content_reader.h"

#include <map>

QuestDataProvider::QuestDataProvider(QString description, QString contentFile)
    : m_description(std::move(description)), m_contentFile(std::move(contentFile))
{
}

const QList<QuestLevelModel> &QuestDataProvider::writtenLevels() const
{
    // Per file and once for the process, so every build shares its points;
    // a map's nodes stay put, so a reference handed out earlier stays good.
    static std::map<QString, QList<QuestLevelModel>> read;
    auto found = read.find(m_contentFile);
    if (found == read.end())
        found = read.emplace(m_contentFile, m_contentFile.isEmpty() ? QList<QuestLevelModel>()
                                                                    : Content::load<QuestLevelModel>(m_contentFile))
                    .first;
    return found->second;
}

QList<QuestLevelPtr> QuestDataProvider::getLevels(QRandomGenerator *random) const
{
    QRandomGenerator &generator = random ? *random : *QRandomGenerator::global();
    QList<QuestLevelPtr> levels;
    for (const QuestLevelModel &level : writtenLevels())
        levels.append(std::make_shared<QuestLevelModel>(shuffleOptions(level, generator)));
    return levels;
}

QuestLevelModel shuffleOptions(const QuestLevelModel &level, QRandomGenerator &random)
{
    QuestLevelModel shuffled = level;
    shuffled.isCompleted = false;
    shuffled.score.reset();
    shuffled.completedAt.reset();
    for (QuestionModel &question : shuffled.questions) {
        QStringList &options = question.options;
        for (qsizetype k = options.size(); k >= 2; --k)
            options.swapItemsAt(k - 1, qsizetype(random.bounded(quint32(k))));
        question.userAnswer.reset();
        question.isCorrect.reset();
    }
    return shuffled;
}
