#pragma once

#include <QString>

#include <optional>

// How long the user has stayed away; the index is what the store keeps.
enum class ChurnStage { active = 0, days3, days7, days14, days30, longInactive };

namespace ChurnStages {
// The stage of `days` since the user was last active.
ChurnStage fromDays(qint64 days);
// The stored index; anything outside 0 to 5 is no stage.
std::optional<ChurnStage> fromIndex(qint64 index);
// "ChurnStage.days7".
QString name(ChurnStage stage);
} // namespace ChurnStages
