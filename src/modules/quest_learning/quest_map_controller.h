#pragma once

#include "base/base_controller.h"
#include "framework/list_model.h"
#include "modules/quest_learning/models/quest_level_model.h"
#include "modules/quest_learning/quest_map_layout.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class QuestProgressService;

// The quest map: every level of the catalogue, each drawn open, marked
// completed from the progress store; after a load the map scrolls to the
// first level not completed. A level opens on "/quest-learning" and the map
// loads again when it closes.
class QuestMapController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // One row per level, in map order.
    Q_PROPERTY(ListModelBase *nodes READ nodesModel CONSTANT)

public:
    static constexpr qint64 scrollDelayMs = 300;

    // `progress`: the registered service when none is given.
    explicit QuestMapController(QuestProgressService *progress = nullptr, QObject *parent = nullptr);

    const QList<QuestLevelPtr> &levels() const { return m_levels; }
    ListModelBase *nodesModel() { return &m_nodes; }
    const QList<QuestMapNode> &nodes() const { return m_nodes.items(); }
    bool isScrollInitialized() const { return m_scrollInitialized; }

    Q_INVOKABLE void refreshLevels();
    Q_INVOKABLE void startLevel(int index);
    QCoro::Task<> startLevel(QuestLevelPtr level);
    // After scrollDelayMs asks the attached view to scroll to the current
    // level, index × rowHeight down (scrollRequested).
    Q_INVOKABLE void scrollToCurrentLevel(qreal rowHeight);
    // The first level not completed; the last when all are; none without levels.
    std::optional<int> getCurrentLevelIndex() const;
    Q_INVOKABLE void markScrollInitialized() { m_scrollInitialized = true; }
    // The page built its rows: scrolls once when no load did.
    Q_INVOKABLE void notePathLaidOut(qreal rowHeight);
    Q_INVOKABLE void unlockAllLevels();
    Q_INVOKABLE void resetAllProgress();

    // The scroll view the map scrolls; a scroll finds none once it is gone.
    Q_INVOKABLE void attachScrollView(QObject *view) { m_scrollView = view; }

Q_SIGNALS:
    void scrollRequested(qreal offset);

protected:
    void onInit() override;
    void onClose() override;

private:
    void loadLevels();

    QPointer<QuestProgressService> m_progress;
    QList<QuestLevelPtr> m_levels;
    GadgetListModel<QuestMapNode> m_nodes;
    QPointer<QObject> m_scrollView;
    bool m_scrollInitialized = false;
};
