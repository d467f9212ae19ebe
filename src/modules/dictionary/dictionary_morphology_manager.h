#pragma once

#include "domain/dictionary/dictionary_data.h"
#include "domain/morphology/morphology_service.h"

#include <QObject>
#include <QCoroTask>

#include <memory>
#include <optional>

// The morphology of the entry on screen and the spell check of a query,
// through a morphology client of its own.
class DictionaryMorphologyManager : public QObject
{
    Q_OBJECT

public:
    explicit DictionaryMorphologyManager(std::unique_ptr<MorphologyService> service = nullptr,
                                         QObject *parent = nullptr);

    void setService(std::unique_ptr<MorphologyService> service);

    QCoro::Task<> analyzeMorphology(std::optional<DictionaryData> entry);
    QCoro::Task<std::optional<SpellCheckResult>> checkSpelling(QString text);
    void clearMorphologyAnalysis();

    const std::optional<SmartAnalysisResult> &morphologyAnalysis() const { return m_analysis; }
    bool isAnalyzing() const { return m_busy; }
    static QString analysisLanguage() { return QStringLiteral("ru"); }

Q_SIGNALS:
    void analysisChanged();

private:
    std::shared_ptr<MorphologyService> m_service; // shared with the calls under way
    std::optional<SmartAnalysisResult> m_analysis;
    bool m_busy = false;
    quint64 m_generation = 0;
};
