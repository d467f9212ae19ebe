/*
 * Turns the level catalogue and the stored progress into the rows of the map, and opens levels
 * from it. loadLevels() is the centre: onInit() runs it, and so does refreshLevels() after a level
 * closes, an unlock or a reset. It writes the progress into the shared level records, builds the
 * rows from them and queues the scroll to the current level, which getCurrentLevelIndex() works
 * out when the delay ends.
 */
#include "modules/quest_learning/quest_map_controller.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "modules/quest_learning/quest_data_manager.h"
#include "modules/quest_learning/services/quest_progress_service.h"
#include "modules/quest_learning/utils/quest_icon_mapper.h"

namespace {
const QString questMapTag = QStringLiteral("QuestMapController");
} // namespace

QuestMapController::QuestMapController(QuestProgressService *progress, QObject *parent)
    : BaseController(parent), m_progress(progress)
{
}

void QuestMapController::onInit()
{
    BaseController::onInit();
    setIsLoading(true);
    // The route's binding registers the store for good; without one the map
    // shows every level as not completed.
    if (!m_progress)
        m_progress = QuestProgressService::to();
    loadLevels();
}

void QuestMapController::onClose()
{
    // A scroll still waiting on its delay then finds no view and stops.
    m_scrollView = nullptr;
    BaseController::onClose();
}

void QuestMapController::loadLevels()
{
    setIsLoading(true);
    QuestDataManager &catalogue = QuestDataManager::instance();
    catalogue.initialize();
    QList<QuestLevelPtr> levels = catalogue.getAllLevels();
    LogUtils::printLog(questMapTag, u"数据统计: "_qs + QString::fromStdString(catalogue.getStatistics().dump()));

    const QStringList completed = m_progress ? m_progress->completedLevels() : QStringList();
    QList<QuestMapNode> nodes;
    nodes.reserve(levels.size());
    for (const QuestLevelPtr &level : std::as_const(levels)) {
        level->isUnlocked = true;
        const std::optional<LevelProgressData> record = m_progress ? m_progress->progressOf(level->levelId)
                                                                   : std::nullopt;
        // Either the level's own record or the list of completed ids is enough to count it as
        // completed.
        level->isCompleted = (record && record->isCompleted) || completed.contains(level->levelId);
        if (record) {
            level->score = record->score;
            level->completedAt = record->completedAt;
        }
        QuestMapNode node;
        node.index = int(nodes.size());
        node.levelId = level->levelId;
        node.levelName = level->levelName;
        node.icon = QuestIconMapper::getIcon(level->iconCode);
        node.color = QColor::fromRgba(level->color);
        node.completed = level->isCompleted;
        node.last = node.index == levels.size() - 1;
        nodes.append(node);
    }
    m_levels = std::move(levels);
    m_nodes.setItems(std::move(nodes));
    LogUtils::printLog(questMapTag, u"关卡数据加载完成，共 %1 关"_qs.arg(m_levels.size()));
    if (!m_scrollInitialized) {
        // Set before the scroll is queued; notePathLaidOut() checks the same flag and then queues
        // no second one.
        m_scrollInitialized = true;
        scrollToCurrentLevel(QuestMapLayout::loadScrollRowHeight);
    }
    setIsLoading(false);
}

void QuestMapController::refreshLevels()
{
    // Lets the load scroll again; without this the flag from the first load would hold it back.
    m_scrollInitialized = false;
    loadLevels();
}

void QuestMapController::startLevel(int index)
{
    // The task is not kept: a QCoro task starts at once and runs on without its handle.
    if (index >= 0 && index < m_levels.size())
        startLevel(m_levels.at(index));
}

QCoro::Task<> QuestMapController::startLevel(QuestLevelPtr level)
{
    LogUtils::printLog(questMapTag, u"开始关卡: "_qs + level->levelName);
    // The map can be destroyed while the level is open, so self is checked before anything is
    // reloaded.
    QPointer self = this;
    const QVariantMap arguments{{QStringLiteral("level"), QVariant::fromValue(level)}};
    co_await Navigation::instance().toNamed(QStringLiteral("/quest-learning"), arguments);
    if (!self)
        co_return;
    refreshLevels();
    LogUtils::printLog(questMapTag, QStringLiteral("从关卡返回，已刷新地图状态"));
}

void QuestMapController::scrollToCurrentLevel(qreal rowHeight)
{
    // The level is looked up when the delay ends, so a load in between counts. With levels 0 and 1
    // completed, level 2 open and rows 120 high, the offset is 2 × 120 = 240.
    Timers::after(scrollDelayMs, this, [this, rowHeight] {
        if (!m_scrollView)
            return;
        const std::optional<int> index = getCurrentLevelIndex();
        if (!index)
            return;
        const qreal offset = std::max<qreal>(0, *index * rowHeight);
        Q_EMIT scrollRequested(offset);
        LogUtils::printLog(questMapTag, u"滚动到关卡索引: %1, 偏移: %2"_qs.arg(*index).arg(offset));
    });
}

std::optional<int> QuestMapController::getCurrentLevelIndex() const
{
    if (m_levels.isEmpty())
        return std::nullopt;
    for (int i = 0; i < m_levels.size(); ++i) {
        if (!m_levels.at(i)->isCompleted)
            return i;
    }
    return int(m_levels.size() - 1);
}

void QuestMapController::notePathLaidOut(qreal rowHeight)
{
    if (m_scrollInitialized || m_levels.isEmpty())
        return;
    markScrollInitialized();
    scrollToCurrentLevel(rowHeight);
}

void QuestMapController::unlockAllLevels()
{
    if (m_progress)
        m_progress->unlockAllLevels();
    refreshLevels();
}

void QuestMapController::resetAllProgress()
{
    if (m_progress)
        m_progress->resetAllProgress();
    refreshLevels();
}
