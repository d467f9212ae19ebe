/*
 * Sorts days of absence into stages, and checks and names stages.
 */
#include "churn_stage.h"

#include <array>

namespace ChurnStages {

ChurnStage fromDays(qint64 days)
{
    // Each limit belongs to the next stage: 2 days is active, 3 is days3, 59 is days30, 60 is
    // longInactive. Negative days count as active.
    if (days < 3)
        return ChurnStage::active;
    if (days < 7)
        return ChurnStage::days3;
    if (days < 14)
        return ChurnStage::days7;
    if (days < 30)
        return ChurnStage::days14;
    if (days < 60)
        return ChurnStage::days30;
    return ChurnStage::longInactive;
}

std::optional<ChurnStage> fromIndex(qint64 index)
{
    if (index < int(ChurnStage::active) || index > int(ChurnStage::longInactive))
        return std::nullopt;
    return ChurnStage(index);
}

QString name(ChurnStage stage)
{
    // Must stay in the order of the enum, whose value is the index.
    static const std::array<const char16_t *, 6> names{u"active", u"days3", u"days7",
                                                      u"days14", u"days30", u"longInactive"};
    return u"ChurnStage." + QString::fromUtf16(names.at(size_t(stage)));
}

} // namespace ChurnStages
