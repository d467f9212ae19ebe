#pragma once

#include "framework/controller.h"
#include "framework/registry.h"
#include "modules/feeds/learning_tip_data.h"

#include <QList>

// The learning tips of the feeds tab; registered when the application root
// is built.
class LearningTipsService : public Controller, public AppWide<LearningTipsService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    // The whole fixed table, in its order.
    static const QList<LearningTipData> &allTips();
    // Three different tips, shuffled anew with the current time as the seed.
    Q_INVOKABLE QList<LearningTipData> getRandomTips() const;
    // The same draw for a given seed.
    static QList<LearningTipData> randomTips(quint64 seed);

    static constexpr int tipsPerDraw = 3;
};
