#pragma once

#include "base/base_controller.h"
#include "domain/morphology/morphology_service.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QVariant>

#include <memory>

// The morphology analysis page's controller: the typed word, and the smart
// analysis of it followed by the one paradigm its part of speech calls for
// (and the root and aspect of a verb). A new analysis clears the results;
// when one is submitted while another runs, the newest wins and the older
// answers are dropped.
class MorphologyAnalysisController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(QString, query, setQuery)
    // Each a record of its kind, or invalid.
    Q_PROPERTY(QVariant smartAnalysisResult READ smartAnalysisResult NOTIFY resultsChanged)
    Q_PROPERTY(QVariant declensionResult READ declensionResult NOTIFY resultsChanged)
    Q_PROPERTY(QVariant adjectiveDeclensionResult READ adjectiveDeclensionResult NOTIFY resultsChanged)
    Q_PROPERTY(QVariant verbConjugationResult READ verbConjugationResult NOTIFY resultsChanged)
    Q_PROPERTY(QVariant comprehensiveChangesResult READ comprehensiveChangesResult NOTIFY resultsChanged)
    Q_PROPERTY(QVariant rootAspectAnalysisResult READ rootAspectAnalysisResult NOTIFY resultsChanged)
    Q_PROPERTY(bool hasAnyResult READ hasAnyResult NOTIFY resultsChanged)

public:
    explicit MorphologyAnalysisController(QObject *parent = nullptr);
    ~MorphologyAnalysisController() override;

    // Tests script the server through their own client.
    void setService(std::unique_ptr<MorphologyService> service);

    Q_INVOKABLE void updateQuery(const QString &text);
    Q_INVOKABLE void analyze();
    Q_INVOKABLE void copyResult();

    QVariant smartAnalysisResult() const;
    QVariant declensionResult() const;
    QVariant adjectiveDeclensionResult() const;
    QVariant verbConjugationResult() const;
    QVariant comprehensiveChangesResult() const;
    QVariant rootAspectAnalysisResult() const;
    bool hasAnyResult() const;

    // The clipboard text of the results now held; empty without a result.
    QString copyText() const;

    // No request goes out: only the smart analysis is shown.
    static bool isNonDeclinable(const QString &pos);

Q_SIGNALS:
    void resultsChanged();

private:
    struct Results
    {
        Shared<SmartAnalysisResult> smart;
        Shared<DeclensionResult> declension;
        Shared<AdjectiveDeclensionResult> adjective;
        Shared<VerbConjugationResult> verb;
        Shared<ComprehensiveChangesResult> comprehensive;
        Shared<RootAspectAnalysisResult> rootAspect;
    };

    QCoro::Task<> run(QString word, NewestWins::Ticket generation);
    QCoro::Task<bool> runParadigms(QString word, QString pos, NewestWins::Ticket generation);
    bool isCurrent(NewestWins::Ticket generation) const { return m_generation.isCurrent(generation); }
    void store(const std::function<void(Results &)> &edit);

    std::shared_ptr<MorphologyService> m_service;
    Results m_results;
    NewestWins m_generation;
};
