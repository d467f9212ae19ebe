#pragma once

#include "domain/morphology/smart_analysis_result.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The morphology server's client: one plain GET per call (no session
// headers, no retries), nothing kept between calls, nothing thrown. Each
// user makes its own instance; tests hand their users scripted ones.
class MorphologyService
{
public:
    virtual ~MorphologyService() = default;

    // QUEYAN_MORPHOLOGY_BASE_URL; tests point it at a fake.
    static QString baseUrl;

    // Absent on any failure: a status other than 200 shows "形态学分析服务暂时不可用",
    // no answer shows the network toast.
    virtual QCoro::Task<std::optional<SmartAnalysisResult>> smartAnalysis(QString word, QString language) const;
    // Absent on any failure, without a toast.
    virtual QCoro::Task<std::optional<RootAspectAnalysisResult>> rootAspectAnalysis(QString word,
                                                                                   QString language) const;
    // Absent on any failure, without a toast.
    virtual QCoro::Task<std::optional<SpellCheckResult>> checkSpelling(QString text, QString language) const;

    static constexpr qint64 timeoutMs = 15000;
};

// The stress server is not wired in yet: this default answers "nothing
// known", which every caller already treats as a failed request.
class StressService
{
public:
    virtual ~StressService() = default;

    // Unsuccessful when the stress is not known.
    virtual QCoro::Task<StressResult> getStress(QString word);
};
