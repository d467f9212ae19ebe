#pragma once

#include "domain/statistics/learning_statistics_dto.h"
#include "framework/record_literal.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

enum class MilestoneType { continuousDays, totalWords, masteryRate };

// One of the eleven fixed milestones; the unlock dialog and the milestone card
// read it as a record.
struct LearningMilestone
{
    Q_GADGET
    QML_VALUE_TYPE(learningMilestone)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(int threshold MEMBER threshold)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(QString iconGlyph READ iconGlyph)
    Q_PROPERTY(QColor color READ qColor)
    Q_PROPERTY(QColor lightColor READ qLightColor)

public:
    QString id;
    MilestoneType type = MilestoneType::continuousDays;
    int threshold = 0;
    QString title;
    QString description;
    QString iconName;
    quint32 color = 0; // ARGB
    quint32 lightColor = 0; // ARGB

    // The icon set's name for `iconName`: a trophy for an unknown one.
    QString iconGlyph() const;
    QColor qColor() const;
    QColor qLightColor() const;
    bool operator==(const LearningMilestone &) const = default;
};

namespace LearningMilestones {
// The table's milestone of the literal's "id" (scenes write {id: "streak_7"}).
LearningMilestone byLiteral(const QVariantMap &literal);
} // namespace LearningMilestones
QY_RECORD_LITERAL_READ(LearningMilestone, &LearningMilestones::byLiteral)

// A milestone in its state on this device, built fresh for display.
struct MilestoneStatus
{
    Q_GADGET
    QML_VALUE_TYPE(milestoneStatus)
    Q_PROPERTY(LearningMilestone milestone MEMBER milestone)
    Q_PROPERTY(bool isReached MEMBER isReached)
    Q_PROPERTY(bool isUnlocked MEMBER isUnlocked)
    Q_PROPERTY(bool isShared MEMBER isShared)

public:
    LearningMilestone milestone;
    bool isReached = false;
    bool isUnlocked = false;
    bool isShared = false;

    // Tapping it shares: announced on this device and not yet shared.
    bool canShare() const { return isUnlocked && !isShared; }
    bool operator==(const MilestoneStatus &) const = default;
};

// The milestones of one kind under their heading, as the milestone card lists them.
struct MilestoneGroup
{
    Q_GADGET
    QML_VALUE_TYPE(milestoneGroup)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QList<MilestoneStatus> statuses MEMBER statuses)

public:
    QString title;
    MilestoneType type = MilestoneType::continuousDays;
    QList<MilestoneStatus> statuses;
};

namespace LearningMilestones {
// The eleven milestones in the order of detection, of the dialogs and of the card.
const QList<LearningMilestone> &all();
// Mastered ÷ learned × 100 to the nearest whole number, halves away from zero;
// nothing without learned words.
std::optional<qint64> masteryRate(const LearningStatisticsDto &statistics);
bool isReached(const LearningMilestone &milestone, const LearningStatisticsDto &statistics);
// "学习大师" … "学习初学者" by the total learned words.
QString levelText(qint64 totalLearnedWords);
// The statuses by kind, "连续学习", "累计单词" and "掌握率", each in table
// order; a kind without a milestone is left out.
QList<MilestoneGroup> groupByType(const QList<MilestoneStatus> &statuses);
// The table's milestone of `id`, if there is one.
std::optional<LearningMilestone> byId(const QString &id);
} // namespace LearningMilestones
