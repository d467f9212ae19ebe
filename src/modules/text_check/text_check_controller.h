#pragma once

#include "base/base_controller.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "modules/text_check/text_check_api_service.h"
#include "modules/text_check/text_check_view.h"

#include <QColor>
#include <QCoroTask>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The text check page's controller: the typed text, the input rule, one
// check at a time through TextCheckApiService and its result as the rows the
// page scrolls. Starting a check hides the previous result at once.
// Clearing also drops the answer of a check still on its way, so a text the
// learner cleared never comes back with a result.
class TextCheckController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // The input field's text.
    QY_READONLY_PROPERTY(QString, inputText, setInputText)
    QY_READONLY_PROPERTY(bool, isChecking, setIsChecking, false)
    QY_READONLY_PROPERTY(bool, showResult, setShowResult, false)
    // The last successful result (textCheckData), or invalid.
    Q_PROPERTY(QVariant checkResult READ checkResultValue NOTIFY checkResultChanged)
    // The result's rows (TextCheckRow) while it is shown.
    Q_PROPERTY(ListModelBase *resultRows READ resultRowModel CONSTANT)

public:
    explicit TextCheckController(QObject *parent = nullptr);

    // Tests give a client of their own.
    void setApi(TextCheckApiService api) { m_api = std::move(api); }

    // Every edit of the field.
    Q_INVOKABLE void updateInput(const QString &text) { setInputText(text); }
    Q_INVOKABLE void executeCheckText();
    Q_INVOKABLE void executeClearInput();
    // The corrected text to the clipboard.
    Q_INVOKABLE void copyCorrectedText();

    const std::optional<TextCheckData> &checkResult() const { return m_checkResult; }
    QVariant checkResultValue() const { return m_checkResult ? QVariant::fromValue(*m_checkResult) : QVariant(); }
    ListModelBase *resultRowModel() { return &m_rows; }
    const GadgetListModel<TextCheckRow> &resultRows() const { return m_rows; }

    // {"grammar", "spelling"}: the lengths of the result's two lists, 0 without one.
    QVariantMap getErrorStatistics() const;
    // The band colour of the overall score (0 without a result).
    QColor getScoreColor() const;

    // Cyrillic А–я, Ё, ё, Latin letters, and space . , ! ? ; : " ' ( ) - — – « »
    // and line breaks and tabs: any other UTF-16 unit (digits, emoji, curly
    // quotes, the ellipsis) breaks it.
    static bool isValidRuzezonText(const QString &text);

Q_SIGNALS:
    void checkResultChanged();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    QCoro::Task<> run(QString text, NewestWins::Ticket generation);
    void setCheckResult(std::optional<TextCheckData> result);

    TextCheckApiService m_api;
    std::optional<TextCheckData> m_checkResult;
    GadgetListModel<TextCheckRow> m_rows;
    NewestWins m_generation;
};
