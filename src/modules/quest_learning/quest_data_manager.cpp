/*
 * Builds the built-in level list from a fixed table of JSON paths and counts what is in it.
 * getAllLevels() fills the provider table through initialize(), joins the providers' levels, sorts
 * them and stores the result; later calls return the stored list until clearCache() empties it.
 * getStatistics() goes through the same path first, then asks the providers again for their own
 * counts.
 */
#include "modules/quest_learning/quest_data_manager.h"

#include <algorithm>

QuestDataManager &QuestDataManager::instance()
{
    static QuestDataManager manager;
    return manager;
}

void QuestDataManager::initialize()
{
    // clearCache() leaves the providers in place, so a rebuild of the levels passes through here
    // without setting them up again.
    if (!m_providers.isEmpty())
        return;
    m_providers = {
        {QStringLiteral("入门关卡（0-2关）"), QStringLiteral("modules/quest_learning/intro_levels.json")},
        {QStringLiteral("字母关卡（3-4关）"), QStringLiteral("modules/quest_learning/alphabet_levels.json")},
        {QStringLiteral("基础知识关卡（5-8关）"), QStringLiteral("modules/quest_learning/basics_levels.json")},
        {QStringLiteral("词汇关卡（9-17关）"), QStringLiteral("modules/quest_learning/vocabulary_levels.json")},
        {QStringLiteral("会话关卡（18-32关）"), QStringLiteral("modules/quest_learning/conversation_levels.json"),
         QStringLiteral("modules/quest_learning/conversation_pairs.json")},
    };
}

const QList<QuestLevelPtr> &QuestDataManager::getAllLevels()
{
    initialize();
    if (!m_levels) {
        QList<QuestLevelPtr> levels;
        for (const QuestDataProvider &provider : std::as_const(m_providers))
            levels.append(provider.getLevels());
        std::stable_sort(levels.begin(), levels.end(),
            [](const QuestLevelPtr &a, const QuestLevelPtr &b) { return a->order < b->order; });
        m_levels = std::move(levels);
    }
    // This refers to the stored list, which clearCache() destroys; a caller that holds on to the
    // levels needs its own copy of the list.
    return *m_levels;
}

Json QuestDataManager::getStatistics()
{
    const QList<QuestLevelPtr> &levels = getAllLevels();
    qsizetype questions = 0;
    qsizetype points = 0;
    for (const QuestLevelPtr &level : levels) {
        questions += level->questions.size();
        points += level->knowledgePoints.size();
    }
    Json details = Json::array();
    for (const QuestDataProvider &provider : std::as_const(m_providers))
        details.push_back({{"description", toStdString(provider.getDescription())},
                           {"levelCount", provider.getLevels().size()}});
    return Json{{"totalLevels", levels.size()},
                {"totalQuestions", questions},
                {"totalKnowledgePoints", points},
                {"providers", m_providers.size()},
                {"providerDetails", std::move(details)}};
}
