/*
 * Analyses a Russian word in two steps: a smart analysis finds the main part of speech, and that
 * decides which paradigms are fetched next. analyze checks the input and starts run, which stores
 * the smart result and hands over to runParadigms. Results are kept together in m_results and
 * changed through store, which tells the page after each edit. A generation number marks the
 * newest run; an older one stops after its next await without touching results or the loading
 * flag.
 */
#include "morphology_analysis_controller.h"

#include "domain/morphology/morphology_word_rules.h"
#include "logging/log_utils.h"
#include "modules/morphology/morphology_copy_text.h"
#include "platform/share_platform.h"
#include "widgets/toast_utils.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

const QString morphologyAnalysisTag = QStringLiteral("MorphologyAnalysis");
const QString morphologyLanguage = QStringLiteral("ru");

void morphologyLog(const QString &message)
{
    LogUtils::printLog(morphologyAnalysisTag, message);
}

template<class T>
QVariant morphologyRecordVariant(const Shared<T> &record)
{
    // A missing record becomes an invalid variant, which QML sees as undefined; otherwise the page
    // gets a copy of the record.
    return record ? QVariant::fromValue(*record) : QVariant();
}

} // namespace

MorphologyAnalysisController::MorphologyAnalysisController(QObject *parent)
    : BaseController(parent), m_service(std::make_shared<MorphologyService>())
{ }

MorphologyAnalysisController::~MorphologyAnalysisController() = default;

void MorphologyAnalysisController::setService(std::unique_ptr<MorphologyService> service)
{
    // A run already under way holds its own reference to the previous service and finishes with
    // it; the next run uses the new one.
    m_service = std::move(service);
}

void MorphologyAnalysisController::updateQuery(const QString &text)
{
    setQuery(text.trimmed());
}

bool MorphologyAnalysisController::isNonDeclinable(const QString &pos)
{
    static const QStringList tags = {
        QStringLiteral("ADVB"),    QStringLiteral("副词"),       QStringLiteral("наречие"),  QStringLiteral("PREP"),
        QStringLiteral("介词"),    QStringLiteral("предлог"),    QStringLiteral("CONJ"),     QStringLiteral("连词"),
        QStringLiteral("союз"),    QStringLiteral("PRCL"),       QStringLiteral("语气词"),   QStringLiteral("частица"),
        QStringLiteral("INTJ"),    QStringLiteral("感叹词"),     QStringLiteral("междометие"), QStringLiteral("NUMR"),
        QStringLiteral("数词"),    QStringLiteral("числительное"), QStringLiteral("ADVPRO"), QStringLiteral("副词性代词"),
        QStringLiteral("PRED"),    QStringLiteral("谓语词"),     QStringLiteral("PREDK"),    QStringLiteral("谓语副词"),
        QStringLiteral("PARENTH"), QStringLiteral("插入语"),     QStringLiteral("LATN"),     QStringLiteral("拉丁词"),
        QStringLiteral("ROMN"),    QStringLiteral("罗马数字"),   QStringLiteral("UNKN"),     QStringLiteral("未知"),
        QStringLiteral("H"),       QStringLiteral("混合词"),     QStringLiteral("PNCT"),     QStringLiteral("标点"),
        QStringLiteral("SYMB"),    QStringLiteral("符号"),       QStringLiteral("Z"),        QStringLiteral("其他"),
    };
    // A tag matches anywhere in the text and case counts, so a longer description that contains
    // "ADVB" is recognised as well. runParadigms asks this after the noun, adjective, verb and
    // pronoun tests.
    return std::any_of(tags.begin(), tags.end(), [&](const QString &tag) { return pos.contains(tag); });
}

void MorphologyAnalysisController::analyze()
{
    const QString word = query().trimmed();
    if (word.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入俄语单词"));
        return;
    }
    // Rejected input returns before a new generation is drawn, so an analysis in progress and the
    // results on show are left alone.
    if (!MorphologyWordRules::isRuzezonWord(word)) {
        ToastUtils::showInfo(QStringLiteral("仅支持俄语单词分析，标点符号将被自动过滤"));
        return;
    }
    // Drawing the next generation makes earlier runs stale. The task is not kept; it runs on by
    // itself.
    run(word, m_generation.next());
}

void MorphologyAnalysisController::store(const std::function<void(Results &)> &edit)
{
    // The edit runs at once, before the signal, so lambdas may capture the caller's locals by
    // reference.
    edit(m_results);
    Q_EMIT resultsChanged();
}

QCoro::Task<> MorphologyAnalysisController::run(QString word, quint64 generation)
{
    QPointer self = this;
    setIsLoading(true);
    // The old results go before the first request, so those of the previous word are not shown
    // beside the new one.
    store([](Results &results) { results = {}; });
    try {
        morphologyLog(u"开始智能分析: " + word);
        // The local reference keeps the service alive across the await, even if setService
        // replaces it or the controller is destroyed.
        const std::shared_ptr<MorphologyService> service = m_service;
        const Shared<SmartAnalysisResult> smart = co_await service->smartAnalysis(word, morphologyLanguage);
        // A stale run leaves without clearing the loading flag, because the flag now belongs to
        // the newer run.
        if (!self || !isCurrent(generation))
            co_return;
        if (!smart) {
            ToastUtils::showError(QStringLiteral("智能分析失败"));
        } else {
            morphologyLog(u"智能分析成功: " + smart->input + u" -> " + smart->primaryPos);
            // Stored before the paradigms are fetched, so the page can show the summary while they
            // load, and it stays if they fail.
            store([&](Results &results) { results.smart = smart; });
            morphologyLog(u"智能分析完成，主要词性: " + smart->primaryPos);
            const bool current = co_await runParadigms(word, smart->primaryPos, generation);
            if (!self || !current)
                co_return;
        }
    } catch (const std::exception &error) {
        // Exceptions from the noun, adjective, verb and pronoun requests also arrive here. An
        // error from a stale run is dropped without a toast.
        if (!self || !isCurrent(generation))
            co_return;
        const QString text = QString::fromUtf8(error.what());
        LogUtils::printErrorStack(u"形态学分析异常: " + text, LogUtils::currentStack(), morphologyAnalysisTag);
        ToastUtils::showError(u"分析失败: " + text);
    }
    // Reached by the current run after success, after an empty smart result and after a reported
    // exception.
    setIsLoading(false);
}

// False when the controller went or a newer analysis took over.
QCoro::Task<bool> MorphologyAnalysisController::runParadigms(QString word, QString pos, quint64 generation)
{
    QPointer self = this;
    const std::shared_ptr<MorphologyService> service = m_service;
    // self is tested first, because isCurrent is a member and must not be called on a destroyed
    // controller.
    const auto stillCurrent = [&] { return self && self->isCurrent(generation); };
    using namespace MorphologyWordRules;
    // Shared by nouns and pronouns. The lambda captures by reference, which holds because its
    // callers below await it while this coroutine's frame is alive.
    const auto declension = [&]() -> QCoro::Task<bool> {
        const Shared<DeclensionResult> result = co_await service->declension(word, morphologyLanguage, pos);
        if (!stillCurrent())
            co_return false;
        if (!result) {
            ToastUtils::showError(QStringLiteral("变格分析失败"));
            // True means that the run is still the newest, not that data came; the failure has
            // been reported and run goes on to clear the loading flag.
            co_return true;
        }
        morphologyLog(u"变格分析成功: " + result->input + u" -> " + result->normalForm);
        store([&](Results &results) { results.declension = result; });
        co_return true;
    };
    // The tests run in a fixed order and the first match decides, so a text that fits several of
    // them is handled as the earliest.
    if (isNoun(pos)) {
        morphologyLog(QStringLiteral("检测到名词，进行变格分析"));
        co_return co_await declension();
    }
    if (isAdjective(pos)) {
        morphologyLog(QStringLiteral("检测到形容词，进行变格分析"));
        const Shared<AdjectiveDeclensionResult> result = co_await service->adjectiveDeclension(word, morphologyLanguage);
        if (!stillCurrent())
            co_return false;
        if (!result) {
            ToastUtils::showError(QStringLiteral("形容词变格分析失败"));
        } else {
            morphologyLog(u"形容词变格分析成功: " + result->input + u" -> " + result->normalForm);
            store([&](Results &results) { results.adjective = result; });
        }
        co_return true;
    }
    if (isVerb(pos)) {
        morphologyLog(QStringLiteral("检测到动词，进行变位分析和词根体分析"));
        const Shared<VerbConjugationResult> verb = co_await service->verbConjugation(word, morphologyLanguage);
        if (!stillCurrent())
            co_return false;
        if (!verb) {
            ToastUtils::showError(QStringLiteral("动词变位分析失败"));
        } else {
            morphologyLog(u"动词变位分析成功: " + verb->input + u" -> " + verb->normalForm);
            store([&](Results &results) { results.verb = verb; });
        }
        // Requested even when the conjugation came back empty, as the two are independent. A
        // missing root analysis is passed over without a toast.
        const Shared<RootAspectAnalysisResult> rootAspect = co_await service->rootAspectAnalysis(word, morphologyLanguage);
        if (!stillCurrent())
            co_return false;
        if (rootAspect) {
            morphologyLog(u"词根体分析成功: " + rootAspect->input);
            if (!rootAspect->rootAnalysis.isEmpty()) {
                const RootAspectAnalysis &first = rootAspect->rootAnalysis.first();
                morphologyLog(u"词根: " + first.root + u", 动词体: " + first.aspect.value_or(QStringLiteral("无")));
                if (first.aspectPair) {
                    // Affects the log line alone: "perf" is written as perfective and other values
                    // as imperfective.
                    const QString partner = first.aspectPair->aspect == QLatin1String("perf") ? QStringLiteral("完成体")
                                                                                              : QStringLiteral("未完成体");
                    morphologyLog(u"配对体: " + partner + u" - " + first.aspectPair->word);
                }
            }
            store([&](Results &results) { results.rootAspect = rootAspect; });
        }
        co_return true;
    }
    if (isPronoun(pos)) {
        morphologyLog(QStringLiteral("检测到代词，进行变格分析"));
        co_return co_await declension();
    }
    if (isNonDeclinable(pos)) {
        morphologyLog(u"检测到" + pos + u"，仅显示智能分析结果");
        co_return true;
    }
    morphologyLog(QStringLiteral("尝试进行全面变化分析"));
    // Reached for a part of speech that none of the tests above knows. An exception here is caught
    // and logged without a toast, so the smart result remains as the answer; an empty reply does
    // raise one.
    try {
        const Shared<ComprehensiveChangesResult> result = co_await service->comprehensiveChanges(word);
        if (!stillCurrent())
            co_return false;
        if (!result) {
            ToastUtils::showError(QStringLiteral("全面变化分析失败"));
            co_return true;
        }
        morphologyLog(u"全面变化分析成功: " + result->input + u" -> " + result->normalForm);
        if (result->nounDeclension)
            morphologyLog(u"代词变格数据提取成功: " + QString::number(result->nounDeclension->cells.size()) + u"个变格形式");
        // Both fields are set in one edit, so the page gets a single signal. A noun declension
        // inside the reply also fills the declension slot, where the noun and pronoun path puts
        // its own.
        store([&](Results &results) {
            results.comprehensive = result;
            if (result->nounDeclension)
                results.declension = result->nounDeclension;
        });
    } catch (const std::exception &error) {
        if (!stillCurrent())
            co_return false;
        morphologyLog(u"全面变化分析失败，仅显示智能分析结果: " + QString::fromUtf8(error.what()));
    }
    co_return true;
}

QString MorphologyAnalysisController::copyText() const
{
    using namespace MorphologyCopyText;
    // The smart result takes precedence: its text is copied, with the root analysis after a blank
    // line when there is one, and the paradigm tables are left out.
    if (m_results.smart) {
        QString text = smartAnalysis(*m_results.smart);
        if (m_results.rootAspect)
            text += u"\n\n" + rootAspect(*m_results.rootAspect);
        return text;
    }
    if (m_results.declension)
        return declension(*m_results.declension);
    if (m_results.adjective)
        return adjectiveDeclension(*m_results.adjective);
    if (m_results.verb)
        return verbConjugation(*m_results.verb);
    if (m_results.comprehensive)
        return comprehensiveChanges(*m_results.comprehensive);
    return {};
}

void MorphologyAnalysisController::copyResult()
{
    const QString text = copyText();
    // Empty text means there is nothing to copy, and the clipboard keeps its content.
    if (text.isEmpty()) {
        ToastUtils::showError(QStringLiteral("没有可复制的内容"));
        return;
    }
    SharePlatform::copyText(text);
    ToastUtils::showSuccess(QStringLiteral("已复制到剪贴板"));
}

QVariant MorphologyAnalysisController::smartAnalysisResult() const
{
    return morphologyRecordVariant(m_results.smart);
}

QVariant MorphologyAnalysisController::declensionResult() const
{
    return morphologyRecordVariant(m_results.declension);
}

QVariant MorphologyAnalysisController::adjectiveDeclensionResult() const
{
    return morphologyRecordVariant(m_results.adjective);
}

QVariant MorphologyAnalysisController::verbConjugationResult() const
{
    return morphologyRecordVariant(m_results.verb);
}

QVariant MorphologyAnalysisController::comprehensiveChangesResult() const
{
    return morphologyRecordVariant(m_results.comprehensive);
}

QVariant MorphologyAnalysisController::rootAspectAnalysisResult() const
{
    return morphologyRecordVariant(m_results.rootAspect);
}

bool MorphologyAnalysisController::hasAnyResult() const
{
    // Turns true as soon as the smart result is stored, while paradigms may still be loading, and
    // false again when a new run clears the results.
    return m_results.smart || m_results.declension || m_results.adjective || m_results.verb || m_results.comprehensive
        || m_results.rootAspect;
}
