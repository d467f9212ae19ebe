#pragma once

#include "global/morphology/smart_analysis_result.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The clients of the morphology and stress servers. Neither server is wired
// in yet: these defaults answer "nothing known", which every caller already
// treats as a failed request, and tests hand their callers scripted ones.
class MorphologyService
{
public:
    virtual ~MorphologyService() = default;

    // Absent when the analysis is not available.
    virtual QCoro::Task<std::optional<SmartAnalysisResult>> smartAnalysis(QString word, QString language);
    virtual QCoro::Task<std::optional<SpellCheckResult>> checkSpelling(QString text, QString language);
};

class StressService
{
public:
    virtual ~StressService() = default;

    // Unsuccessful when the stress is not known.
    virtual QCoro::Task<StressResult> getStress(QString word);
};
