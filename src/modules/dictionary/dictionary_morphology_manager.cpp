/*
 * Runs the morphology requests for one entry in sequence and publishes each result as it arrives.
 * analyzeMorphology takes a ticket, stores the smart analysis, then awaits runParadigm and, if
 * wanted, runRootAspect with the same ticket. After a wait, the manager must still exist and the
 * ticket must still be current before a member is touched, because a newer entry, a clear or
 * destruction can happen in between. Spelling checks stand apart from this and take no ticket.
 */
#include "dictionary_morphology_manager.h"

#include "domain/morphology/morphology_word_rules.h"
#include "domain/settings/study_settings_controller.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>

namespace {
const QString dictionaryMorphologyManagerTag = QStringLiteral("DictionaryMorphologyManager");

QString whatOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

bool rootAnalysisWanted()
{
    const StudySettingsController *settings = StudySettingsController::to();
    // Without a settings controller the root analysis counts as switched off.
    return settings && settings->isRootAnalysisEnabled();
}
} // namespace

DictionaryMorphologyManager::DictionaryMorphologyManager(std::unique_ptr<MorphologyService> service, QObject *parent)
    : QObject(parent)
{
    setService(std::move(service));
}

void DictionaryMorphologyManager::setService(std::unique_ptr<MorphologyService> service)
{
    // Null stands for a default client, so m_service is never null and the requests can use it
    // unchecked.
    m_service = service ? std::shared_ptr<MorphologyService>(std::move(service)) : std::make_shared<MorphologyService>();
}

QCoro::Task<> DictionaryMorphologyManager::analyzeMorphology(std::optional<DictionaryData> entry)
{
    // Even a refused entry is the newest: an older run's answers are not its own.
    const NewestWins::Ticket generation = m_generation.next();
    // An overtaken run fails its current() test and leaves the flag alone, so the flag has to be
    // reset here.
    m_busy = false;
    const QString russian = entry ? entry->russianWord() : QString();
    if (russian.isEmpty()) {
        LogUtils::printLog(dictionaryMorphologyManagerTag, QStringLiteral("形态学分析跳过：无当前词或无俄语词"));
        ToastUtils::showInfo(QStringLiteral("暂无可分析的俄语单词"));
        co_return;
    }
    const QString word = russian.trimmed();
    if (!MorphologyWordRules::isRuzezonWord(word)) {
        LogUtils::printLog(dictionaryMorphologyManagerTag, u"形态学分析跳过：非俄语词 word=\"" + word + u'"');
        ToastUtils::showInfo(QStringLiteral("仅支持对俄语单词进行形态学分析"));
        co_return;
    }
    // The coroutine can outlive this object, so `self` tells after each wait whether members may
    // still be read.
    QPointer self = this;
    // The copy keeps the client alive through the run even if setService replaces it meanwhile.
    const std::shared_ptr<MorphologyService> service = m_service;
    try {
        LogUtils::printLog(dictionaryMorphologyManagerTag, u"开始形态学分析: word=\"" + word + u'"');
        m_busy = true;
        Shared<SmartAnalysisResult> analysis = co_await service->smartAnalysis(word, language());
        // `self` must be tested first, since current() reads a member. An overtaken run leaves
        // m_busy to the newer one.
        if (!self || !current(generation))
            co_return;
        if (!analysis) {
            m_busy = false;
            LogUtils::printLog(dictionaryMorphologyManagerTag, QStringLiteral("形态学分析失败"));
            co_return;
        }
        // Logged before the move, which gives the pointer away.
        LogUtils::printLog(dictionaryMorphologyManagerTag, u"形态学分析成功: " + analysis->input + u" -> " + analysis->primaryPos);
        setAnalysis(std::move(analysis));
        // The analysis must be set before this call, because runParadigm reads the part of speech
        // from it. Request errors are caught in there, so a failed table does not stop the root
        // analysis.
        co_await runParadigm(word, generation);
        if (!self || !current(generation))
            co_return;
        // The switch is read only now, so a change made while the paradigm was loading still
        // counts.
        if (rootAnalysisWanted())
            co_await runRootAspect(word, generation);
        if (self && current(generation))
            m_busy = false;
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(u"形态学分析异常: " + whatOf(error), LogUtils::currentStack(),
                                  dictionaryMorphologyManagerTag + u".analyzeMorphology");
        ToastUtils::showError(QStringLiteral("形态学分析失败，请稍后重试"));
        if (self && current(generation))
            m_busy = false;
    }
}

QCoro::Task<> DictionaryMorphologyManager::runParadigm(QString word, quint64 generation)
{
    QPointer self = this;
    const std::shared_ptr<MorphologyService> service = m_service;
    // Copied before the request, as m_analysis may be replaced or cleared while it runs.
    const QString pos = m_analysis ? m_analysis->primaryPos : QString();
    const QString lang = language();
    using namespace MorphologyWordRules;
    // The paradigm merges into whatever analysis is shown then: none (cleared) takes nothing.
    auto merge = [&](auto edit) {
        // Builds a changed copy instead of editing the shown record, so holders of the old one see
        // no change and setAnalysis has a new value to announce.
        if (self && current(generation) && m_analysis)
            setAnalysis(MorphologyRecords::withChanges(*m_analysis, edit));
    };
    // Nouns and pronouns share one table. A part of speech that matches none of the branches sends
    // no request and leaves the analysis as it is.
    if (isNoun(pos) || isPronoun(pos)) {
        try {
            Shared<DeclensionResult> table = co_await service->declension(word, lang);
            if (table)
                merge([&](ComprehensiveChangesData &changes) { changes.nounDeclension = table; });
        } catch (const std::exception &error) {
            // A failed table is only logged: the smart analysis is already on screen and stays
            // without it.
            LogUtils::printLog(dictionaryMorphologyManagerTag, u"变格分析失败: " + whatOf(error));
        }
    } else if (isAdjective(pos)) {
        try {
            Shared<AdjectiveDeclensionResult> table = co_await service->adjectiveDeclension(word, lang);
            if (table)
                merge([&](ComprehensiveChangesData &changes) { changes.adjectiveDeclension = table; });
        } catch (const std::exception &error) {
            LogUtils::printLog(dictionaryMorphologyManagerTag, u"形容词变格分析失败: " + whatOf(error));
        }
    } else if (isVerb(pos)) {
        try {
            Shared<VerbConjugationResult> table = co_await service->verbConjugation(word, lang);
            if (table)
                merge([&](ComprehensiveChangesData &changes) { changes.verbConjugation = table; });
        } catch (const std::exception &error) {
            LogUtils::printLog(dictionaryMorphologyManagerTag, u"动词变位分析失败: " + whatOf(error));
        }
    }
}

QCoro::Task<> DictionaryMorphologyManager::runRootAspect(QString word, quint64 generation)
{
    QPointer self = this;
    const std::shared_ptr<MorphologyService> service = m_service;
    try {
        Shared<RootAspectAnalysisResult> result = co_await service->rootAspectAnalysis(word, language());
        // A null result counts as no answer and leaves the stored root aspect untouched.
        if (!self || !current(generation) || !result)
            co_return;
        LogUtils::printLog(dictionaryMorphologyManagerTag, u"词根体分析成功: " + result->input);
        setRootAspect(std::move(result));
    } catch (const std::exception &error) {
        LogUtils::printLog(dictionaryMorphologyManagerTag, u"词根体分析失败: " + whatOf(error));
    }
}

QCoro::Task<Shared<SpellCheckResult>> DictionaryMorphologyManager::checkSpelling(QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return {};
    const std::shared_ptr<MorphologyService> service = m_service;
    try {
        // Awaited inside the try so that a failed request is caught here and the caller gets null.
        // No member is touched after the wait, so no guard on this object is needed.
        co_return co_await service->spellCheck(trimmed, language());
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(u"拼写检查异常: " + whatOf(error), LogUtils::currentStack(),
                                  dictionaryMorphologyManagerTag + u".checkSpelling");
    }
    co_return {};
}

void DictionaryMorphologyManager::clearMorphologyAnalysis()
{
    // Dropping the ticket comes first: answers still on their way then fail current() and cannot
    // refill what is cleared below.
    m_generation.drop();
    m_busy = false;
    LogUtils::printLog(dictionaryMorphologyManagerTag, QStringLiteral("清空形态学分析结果"));
    setAnalysis(nullptr);
    setRootAspect(nullptr);
}

void DictionaryMorphologyManager::setAnalysis(Shared<SmartAnalysisResult> analysis)
{
    // Setting the value already held emits nothing, so clearing twice signals once.
    if (analysis == m_analysis)
        return;
    m_analysis = std::move(analysis);
    Q_EMIT analysisChanged();
}

void DictionaryMorphologyManager::setRootAspect(Shared<RootAspectAnalysisResult> result)
{
    if (result == m_rootAspect)
        return;
    m_rootAspect = std::move(result);
    Q_EMIT rootAspectChanged();
}
