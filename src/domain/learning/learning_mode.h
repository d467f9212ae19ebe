#pragma once

#include <QList>
#include <QString>

#include <optional>

// The four learning modes, in this order (the order is the index).
enum class LearningMode { traditional, wordFlashcard, sentenceFlashcard, progressive };

// Which words a study-plan request asks for: the day's new words, or the
// words due for review.
enum class DataSourceType { newWords, review };

namespace LearningModes {
const QList<LearningMode> &all();
// What the server knows: "traditional", "flashcard", "combined", "progressive".
QString wireName(LearningMode mode);
// The chip and tab label.
QString displayName(LearningMode mode);
// The enumerator's own name ("wordFlashcard"), as results carry it.
QString name(LearningMode mode);
std::optional<LearningMode> fromName(const QString &name);
} // namespace LearningModes

namespace DataSources {
QString name(DataSourceType source);
std::optional<DataSourceType> fromName(const QString &name);
} // namespace DataSources
