/*
 * Holds the fixed milestone table and the rules that measure learning statistics against it. The
 * other lookups go through all(): byId searches it, and byLiteral wraps byId for records written
 * in QML. isReached compares a milestone's threshold with the figure its type selects, using
 * masteryRate for the percentage kind. groupByType arranges statuses that were worked out
 * elsewhere under three headings, and levelText grades the learned words independently of the
 * table.
 */
#include "learning_milestone.h"

#include <QColor>

#include <cmath>

QColor LearningMilestone::qColor() const
{
    // fromRgba keeps the alpha byte of the stored value; the QColor constructor taking a QRgb
    // would ignore it.
    return QColor::fromRgba(color);
}

QColor LearningMilestone::qLightColor() const
{
    return QColor::fromRgba(lightColor);
}

QString LearningMilestone::iconGlyph() const
{
    return statisticsIconGlyph(iconName);
}

namespace LearningMilestones {

const QList<LearningMilestone> &all()
{
    using enum MilestoneType;
    constexpr quint32 streak = 0xFFFF7043, streakLight = 0xFFFFA270;
    constexpr quint32 words = 0xFF42A5F5, wordsLight = 0xFF90CAF9;
    constexpr quint32 mastery = 0xFFFFD54F, masteryLight = 0xFFFFF59D;
    const QString fire = QStringLiteral("local_fire_department");
    const QString books = QStringLiteral("library_books");
    const QString star = QStringLiteral("star");
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Inside this block masteryRate means the enumerator, which hides the function of the
    // same name. Ids must be unique, since byId returns the first match, and they also form the
    // keys of the stored flags: renaming one loses its announced and shared state.
    static const QList<LearningMilestone> table {
        {u"streak_7"_qs, continuousDays, 7, u"七日坚持"_qs, u"连续学习7天"_qs, fire, streak, streakLight},
        {u"streak_30"_qs, continuousDays, 30, u"月度坚持"_qs, u"连续学习30天"_qs, fire, streak, streakLight},
        {u"streak_100"_qs, continuousDays, 100, u"百日坚持"_qs, u"连续学习100天"_qs, fire, streak, streakLight},
        {u"streak_365"_qs, continuousDays, 365, u"年度坚持"_qs, u"连续学习365天"_qs, fire, streak, streakLight},
        {u"words_100"_qs, totalWords, 100, u"百词达人"_qs, u"累计学习100个单词"_qs, books, words, wordsLight},
        {u"words_500"_qs, totalWords, 500, u"五百词达人"_qs, u"累计学习500个单词"_qs, books, words, wordsLight},
        {u"words_1000"_qs, totalWords, 1000, u"千词达人"_qs, u"累计学习1000个单词"_qs, books, words, wordsLight},
        {u"words_5000"_qs, totalWords, 5000, u"五千词达人"_qs, u"累计学习5000个单词"_qs, books, words, wordsLight},
        {u"mastery_60"_qs, masteryRate, 60, u"掌握新手"_qs, u"掌握率达到60%"_qs, star, mastery, masteryLight},
        {u"mastery_80"_qs, masteryRate, 80, u"掌握达人"_qs, u"掌握率达到80%"_qs, star, mastery, masteryLight},
        {u"mastery_95"_qs, masteryRate, 95, u"掌握大师"_qs, u"掌握率达到95%"_qs, star, mastery, masteryLight},
    };
    return table;
}

LearningMilestone byLiteral(const QVariantMap &literal)
{
    // A missing or unknown id gives a default milestone with an empty id and threshold 0, not an
    // error.
    return byId(literal.value(QStringLiteral("id")).toString()).value_or(LearningMilestone());
}

std::optional<LearningMilestone> byId(const QString &id)
{
    for (const LearningMilestone &milestone : all()) {
        if (milestone.id == id)
            return milestone;
    }
    return std::nullopt;
}

QList<MilestoneGroup> groupByType(const QList<MilestoneStatus> &statuses)
{
    using enum MilestoneType;
    // All three groups are laid out up front, which fixes the order of the headings whatever order
    // the statuses arrive in.
    QList<MilestoneGroup> groups {
        {u"连续学习"_qs, continuousDays, {}}, {u"累计单词"_qs, totalWords, {}}, {u"掌握率"_qs, masteryRate, {}}};
    for (const MilestoneStatus &status : statuses) {
        for (MilestoneGroup &group : groups) {
            if (group.type == status.milestone.type)
                group.statuses.append(status);
        }
    }
    // Runs after the distribution, when a group that is still empty is known to have no status.
    groups.removeIf([](const MilestoneGroup &group) { return group.statuses.isEmpty(); });
    return groups;
}

std::optional<qint64> masteryRate(const LearningStatisticsDto &statistics)
{
    // Without this check, 0 of 0 would divide zero by zero and hand llround a NaN.
    if (statistics.totalLearnedWords == 0)
        return std::nullopt;
    // std::llround rounds halves away from zero: 119 of 200 is 60.
    return std::llround(double(statistics.totalMasteredWords) / double(statistics.totalLearnedWords) * 100.0);
}

bool isReached(const LearningMilestone &milestone, const LearningStatisticsDto &statistics)
{
    switch (milestone.type) {
    case MilestoneType::continuousDays:
        return statistics.continuousLearningDays >= milestone.threshold;
    case MilestoneType::totalWords:
        return statistics.totalLearnedWords >= milestone.threshold;
    case MilestoneType::masteryRate: {
        const std::optional<qint64> rate = masteryRate(statistics);
        // The rounded rate is what counts, so 119 of 200 learned words, 59.5 percent, already
        // reaches the threshold of 60. With no learned words there is no rate and the milestone is
        // not reached.
        return rate && *rate >= milestone.threshold;
    }
    }
    return false;
}

QString levelText(qint64 totalLearnedWords)
{
    // The bounds are exclusive and tested from the top down: 10000 words give the highest level
    // and 9999 the next, while 999 still falls through to the lowest.
    if (totalLearnedWords > 9999)
        return QStringLiteral("学习大师");
    if (totalLearnedWords > 4999)
        return QStringLiteral("学习专家");
    if (totalLearnedWords > 1999)
        return QStringLiteral("学习达人");
    if (totalLearnedWords > 999)
        return QStringLiteral("学习新手");
    return QStringLiteral("学习初学者");
}

} // namespace LearningMilestones
