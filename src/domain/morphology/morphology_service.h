#pragma once

#include "domain/morphology/smart_analysis_result.h"
// Callers that clear the stress cache reach StressService through here.
#include "domain/morphology/stress_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The morphology server's client: one plain GET per call (no session
// headers, envelope or retries; 15 s for the whole exchange), nothing kept
// between calls, nothing thrown. Only status 200 with an object the record's
// reader accepts is an answer; every other outcome is null after its log
// line. Only the smart analysis shows toasts. Pronouns the server leaves
// without a declension are completed from the built-in table. Each user makes
// its own instance; the calls are virtual so tests script them.
class MorphologyService
{
public:
    virtual ~MorphologyService() = default;

    // QUEYAN_MORPHOLOGY_BASE_URL; tests point it at a fake.
    static QString baseUrl;
    static constexpr qint64 timeoutMs = 15000;

    // A status other than 200 shows "形态学分析服务暂时不可用", anything else
    // that fails the network toast.
    virtual QCoro::Task<Shared<SmartAnalysisResult>> smartAnalysis(QString word, QString language) const;
    // On a failure, the pronoun table's record when `pos` is none or "NPRO".
    virtual QCoro::Task<Shared<DeclensionResult>> declension(QString word, QString language,
                                                             std::optional<QString> pos = std::nullopt) const;
    virtual QCoro::Task<Shared<AdjectiveDeclensionResult>> adjectiveDeclension(QString word, QString language) const;
    virtual QCoro::Task<Shared<VerbConjugationResult>> verbConjugation(QString word, QString language) const;
    virtual QCoro::Task<Shared<RootAspectAnalysisResult>> rootAspectAnalysis(QString word, QString language) const;
    // Always asks in "ru".
    virtual QCoro::Task<Shared<ComprehensiveChangesResult>> comprehensiveChanges(QString word) const;
    virtual QCoro::Task<Shared<SpellCheckResult>> spellCheck(QString word, QString language) const;

    // `result` with the pronoun table's declension of `word` when its primary
    // part of speech is exactly "NPRO" and it has no noun declension; else
    // `result` itself.
    static Shared<SmartAnalysisResult> withPronounDeclension(Shared<SmartAnalysisResult> result, const QString &word);
};
