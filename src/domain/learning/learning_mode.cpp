/*
 * Maps learning modes and word sources to their texts and back. One table row holds the three
 * texts of a mode; lookups by mode index the table with the enum value, while `fromName` searches
 * it.
 */
#include "learning_mode.h"

namespace {
struct ModeRow
{
    LearningMode mode;
    const char16_t *name;
    const char16_t *wire;
    const char16_t *label;
};

// The rows must stand in the enumerators' order, since `rowOf` uses the value as index:
// sentenceFlashcard is 2 and gets the third row. A new mode needs its row at the matching place
// and an entry in `all()`.
constexpr ModeRow modeRows[] = {
    {LearningMode::traditional, u"traditional", u"traditional", u"传统模式"},
    {LearningMode::wordFlashcard, u"wordFlashcard", u"flashcard", u"单词闪卡"},
    {LearningMode::sentenceFlashcard, u"sentenceFlashcard", u"combined", u"句子闪卡"},
    {LearningMode::progressive, u"progressive", u"progressive", u"渐进"},
};

const ModeRow &rowOf(LearningMode mode)
{
    return modeRows[int(mode)];
}
} // namespace

namespace LearningModes {

const QList<LearningMode> &all()
{
    static const QList<LearningMode> modes{LearningMode::traditional, LearningMode::wordFlashcard,
                                           LearningMode::sentenceFlashcard, LearningMode::progressive};
    return modes;
}

QString wireName(LearningMode mode)
{
    return QString::fromUtf16(rowOf(mode).wire);
}

QString displayName(LearningMode mode)
{
    return QString::fromUtf16(rowOf(mode).label);
}

QString name(LearningMode mode)
{
    return QString::fromUtf16(rowOf(mode).name);
}

// Searches the enumerator names only, so a wire name such as "combined" gives none.
std::optional<LearningMode> fromName(const QString &name)
{
    for (const ModeRow &row : modeRows) {
        if (name == QStringView(row.name))
            return row.mode;
    }
    return std::nullopt;
}

} // namespace LearningModes

namespace DataSources {

QString name(DataSourceType source)
{
    return source == DataSourceType::review ? QStringLiteral("review") : QStringLiteral("newWords");
}

std::optional<DataSourceType> fromName(const QString &name)
{
    if (name == u"newWords")
        return DataSourceType::newWords;
    if (name == u"review")
        return DataSourceType::review;
    return std::nullopt;
}

} // namespace DataSources
