#pragma once

#include "domain/dictionary/dictionary_data.h"
#include "domain/morphology/morphology_service.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

// The morphology of the dictionary entry on screen, through a client of its
// own: the smart analysis, then the one paradigm its part of speech asks for
// (merged into the analysis as a new record), then, with the study switch
// on, the root and aspect. Each entry's run bears a number; clearing or a
// newer entry makes every later answer of an older run fall away, so a slow
// word never lands on the next one.
class DictionaryMorphologyManager : public QObject
{
    Q_OBJECT

public:
    explicit DictionaryMorphologyManager(std::unique_ptr<MorphologyService> service = nullptr,
                                         QObject *parent = nullptr);

    void setService(std::unique_ptr<MorphologyService> service);

    // Refuses, with an info toast and no request, an entry without a word
    // or whose trimmed word is not a single Ruzezon word.
    QCoro::Task<> analyzeMorphology(std::optional<DictionaryData> entry);
    // Null for a blank text, without a request.
    QCoro::Task<Shared<SpellCheckResult>> checkSpelling(QString text);
    void clearMorphologyAnalysis();

    const Shared<SmartAnalysisResult> &morphologyAnalysis() const { return m_analysis; }
    const Shared<RootAspectAnalysisResult> &rootAspectAnalysis() const { return m_rootAspect; }
    // True from the start of a run's first request to its end.
    bool isAnalyzing() const { return m_busy; }
    static QString language() { return QStringLiteral("ru"); }

Q_SIGNALS:
    void analysisChanged();
    void rootAspectChanged();

private:
    QCoro::Task<> runParadigm(QString word, NewestWins::Ticket generation);
    QCoro::Task<> runRootAspect(QString word, NewestWins::Ticket generation);
    bool current(NewestWins::Ticket generation) const { return m_generation.isCurrent(generation); }
    void setAnalysis(Shared<SmartAnalysisResult> analysis);
    void setRootAspect(Shared<RootAspectAnalysisResult> result);

    std::shared_ptr<MorphologyService> m_service; // shared with the calls under way
    Shared<SmartAnalysisResult> m_analysis;
    Shared<RootAspectAnalysisResult> m_rootAspect;
    bool m_busy = false;
    NewestWins m_generation;
};
