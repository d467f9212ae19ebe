/*
 * Each coroutine finishes without suspending or reading its arguments, giving an absent optional
 * or a result whose success is false.
 */
#include "morphology_service.h"

QCoro::Task<std::optional<SmartAnalysisResult>> MorphologyService::smartAnalysis(QString, QString)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<SpellCheckResult>> MorphologyService::checkSpelling(QString, QString)
{
    co_return std::nullopt;
}

QCoro::Task<StressResult> StressService::getStress(QString)
{
    co_return StressResult{};
}
