#pragma once

#include "base/base_controller.h"
#include "domain/morphology/declension_service.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariant>
#include <optional>

// The declension query page's controller: the typed word, checked here and
// answered by DeclensionService with its six-case table, which the page
// shows and copies as plain text. Starting a query drops the previous table
// at once; when a query is submitted while another runs, the newest wins and
// the older answer is dropped.
class DeclensionQueryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(QString, query, setQuery)
    // The last successful answer (analysisData), or invalid.
    Q_PROPERTY(QVariant result READ resultValue NOTIFY resultChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // "原型: … · 词性: … · 性: … · 数: …" of the result.
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY resultChanged)
    // The six forms of the result in the order of caseNames.
    Q_PROPERTY(QStringList caseForms READ caseForms NOTIFY resultChanged)
    Q_PROPERTY(QStringList caseNames READ caseNames CONSTANT)

public:
    using BaseController::BaseController;

    // Trimmed at both ends.
    Q_INVOKABLE void updateQuery(const QString &text);
    Q_INVOKABLE void analyze();
    Q_INVOKABLE void copyTable();

    bool isLoadingValue() const { return isLoading(); }
    const std::optional<AnalysisData> &result() const { return m_result; }
    QVariant resultValue() const { return m_result ? QVariant::fromValue(*m_result) : QVariant(); }
    bool hasResult() const { return m_result.has_value(); }
    QString summaryLine() const;
    QStringList caseForms() const;
    static QStringList caseNames();

    // The copied table: eleven lines, each ended by a line feed.
    static QString tableText(const AnalysisData &data);

Q_SIGNALS:
    void resultChanged();

private:
    QCoro::Task<> run(QString word, NewestWins::Ticket generation);
    void setResult(std::optional<AnalysisData> result);

    std::optional<AnalysisData> m_result;
    NewestWins m_generation;
};
