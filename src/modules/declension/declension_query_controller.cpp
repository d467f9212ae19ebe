/*
 * Checks the typed word, has DeclensionService analyse it and turns the answer into the lines and
 * table the page shows and copies. analyze rejects unfit input before any state changes and then
 * starts run, which owns the loading flag and the result until its answer comes. The text methods
 * all read the stored result, so each change to it goes through setResult, which signals them.
 */
#include "declension_query_controller.h"

#include "domain/morphology/morphology_word_rules.h"
#include "logging/log_utils.h"
#include "platform/share_platform.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString declensionQueryTag = QStringLiteral("DeclensionQuery");

QStringList formsOf(const Cases &cases)
{
    // The order must match caseNames, since tableText pairs the two lists by index.
    return {cases.nominative, cases.genitive, cases.dative, cases.accusative, cases.instrumental, cases.prepositional};
}
} // namespace

void DeclensionQueryController::updateQuery(const QString &text)
{
    setQuery(text.trimmed());
}

QStringList DeclensionQueryController::caseNames()
{
    return {QStringLiteral("主格"), QStringLiteral("生格"), QStringLiteral("与格"), QStringLiteral("宾格"),
        QStringLiteral("工具格"), QStringLiteral("前置格")};
}

QStringList DeclensionQueryController::caseForms() const
{
    return m_result ? formsOf(m_result->cases) : QStringList();
}

QString DeclensionQueryController::summaryLine() const
{
    if (!m_result)
        return {};
    return u"原型: " + m_result->normalForm + u" · 词性: " + m_result->pos + u" · 性: " + m_result->gender + u" · 数: "
        + m_result->number;
}

QString DeclensionQueryController::tableText(const AnalysisData &data)
{
    QString text = u"=== 名词/形容词变格查询 ===\n原型: " + data.normalForm + u"\n词性: " + data.pos + u"\n性: "
        + data.gender + u" 数: " + data.number + u"\n\n";
    const QStringList names = caseNames();
    const QStringList forms = formsOf(data.cases);
    for (qsizetype i = 0; i < names.size(); ++i)
        text += names.at(i) + u": " + forms.at(i) + u'\n';
    return text;
}

void DeclensionQueryController::setResult(std::optional<AnalysisData> result)
{
    // An equal result, including none after none, sends no signal.
    if (m_result == result)
        return;
    m_result = std::move(result);
    Q_EMIT resultChanged();
}

void DeclensionQueryController::analyze()
{
    const QString word = query().trimmed();
    if (word.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入俄语单词"));
        return;
    }
    if (!MorphologyWordRules::isRuzezonWord(word)) {
        ToastUtils::showInfo(QStringLiteral("仅支持俄语单词查询"));
        return;
    }
    // Taking a new ticket makes the ones of earlier runs stale before this run starts.
    run(word, m_generation.next());
}

QCoro::Task<> DeclensionQueryController::run(QString word, quint64 generation)
{
    QPointer self = this;
    setIsLoading(true);
    // The old table goes before the wait, so a failed query leaves none behind.
    setResult(std::nullopt);
    LogUtils::printLog(declensionQueryTag, u"开始分析: " + word);
    const Result<AnalysisData> answer = co_await DeclensionService::instance().analyze(word);
    // An overtaken run leaves isLoading alone, because the newer run has set it and will clear it:
    // with runs 1 and 2 under way, answer 1 ends here and only answer 2 is shown.
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    if (answer) {
        setResult(answer.value());
        LogUtils::printLog(declensionQueryTag, u"分析成功: " + answer->normalForm);
    } else {
        LogUtils::printErrorStack(u"变格查询异常: " + answer.error(), LogUtils::currentStack(), declensionQueryTag);
        ToastUtils::showError(QStringLiteral("查询失败，请稍后重试"));
    }
    setIsLoading(false);
}

void DeclensionQueryController::copyTable()
{
    if (!m_result) {
        ToastUtils::showInfo(QStringLiteral("暂无可复制的结果"));
        return;
    }
    const Status copied = SharePlatform::copyText(tableText(*m_result));
    if (!copied) {
        ToastUtils::showError(u"复制失败: " + copied.error());
        return;
    }
    ToastUtils::showSuccess(QStringLiteral("已复制变格表"));
}
