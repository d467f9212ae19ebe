/*
 * Loads the case relations of a word in up to two requests and publishes them with a loading flag.
 * The setters only schedule; on the next turn `load` takes a ticket and starts `runLoad`, which
 * reports back through `apply`. `apply` checks only that the loader still exists, so `current` has
 * to be asked after each wait, or an older load could overwrite a newer one.
 */
#include "case_relation_loader.h"

#include "domain/dictionary/dictionary_service.h"
#include "domain/dictionary/dictionary_text_rules.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QPointer>

namespace {
const QString caseRelationLoaderTag = QStringLiteral("CaseRelationSimpleWidget");

// The parameters are values because the coroutine outlives the call that starts it. Its share of
// `morphology` keeps that service alive even if the loader swaps it or is destroyed during the
// wait.
QCoro::Task<> runLoad(QPointer<CaseRelationLoader> self, std::shared_ptr<MorphologyService> morphology, QString word,
    QString partOfSpeech, std::function<bool()> current, std::function<void(bool, QList<CaseRelation>)> apply)
{
    QString pos = partOfSpeech;
    if (pos.isEmpty()) {
        const QString language = QStringLiteral("ru");
        const Shared<SmartAnalysisResult> analysis = co_await morphology->smartAnalysis(word, language);
        if (!self || !current())
            co_return;
        if (analysis && !analysis->primaryPos.isEmpty()) {
            pos = DictionaryTextRules::convertMorphologyPosToPartOfSpeech(analysis->primaryPos);
            LogUtils::printLog(caseRelationLoaderTag, u"从形态学分析获取词性: " + analysis->primaryPos + u" -> " + pos);
        }
    }
    // A known part of speech that is no verb ends here with an empty list. An empty one goes on,
    // leaving the decision to the server.
    if (!pos.isEmpty() && !DictionaryTextRules::isVerb(pos)) {
        LogUtils::printLog(caseRelationLoaderTag, u"跳过接格关系查询：单词不是动词（词性: " + pos + u"）");
        apply(false, {});
        co_return;
    }
    if (pos.isEmpty())
        LogUtils::printLog(caseRelationLoaderTag, QStringLiteral("词性为空，尝试查询接格关系（让API判断）"));
    // Also clears the former word's relations, so they are not shown while the new ones load.
    apply(true, {});
    const std::optional<CaseRelationResult> result = co_await DictionaryService::instance().queryCaseRelation(word);
    if (!self || !current())
        co_return;
    // No result is shown like an empty one: no relations, and loading ends.
    apply(false, result ? result->caseRelations : QList<CaseRelation>());
}
} // namespace

CaseRelationLoader::CaseRelationLoader(QObject *parent)
    : QObject(parent), m_morphology(std::make_shared<MorphologyService>())
{
}

void CaseRelationLoader::setWord(const QString &word)
{
    if (word == m_word)
        return;
    m_word = word;
    Q_EMIT inputChanged();
    scheduleLoad();
}

void CaseRelationLoader::setPartOfSpeech(const QString &partOfSpeech)
{
    if (partOfSpeech == m_partOfSpeech)
        return;
    m_partOfSpeech = partOfSpeech;
    Q_EMIT inputChanged();
    scheduleLoad();
}

void CaseRelationLoader::setMorphologyService(std::unique_ptr<MorphologyService> service)
{
    // Null brings back a default service. A load under way keeps the one it started with.
    m_morphology = service ? std::shared_ptr<MorphologyService>(std::move(service)) : std::make_shared<MorphologyService>();
}

// Both inputs usually arrive together from QML: one load for them.
void CaseRelationLoader::scheduleLoad()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    Timers::nextTurn(this, [this] {
        // Cleared before `load`, which can emit `stateChanged` at once; an input changed by a
        // handler of that signal must be able to schedule another load.
        m_scheduled = false;
        load();
    });
}

void CaseRelationLoader::load()
{
    const QString word = m_word.trimmed();
    if (word.isEmpty())
        return;
    const NewestWins::Ticket generation = m_generation.next();
    QPointer self = this;
    // The ticket is captured by value, so the next call of `load` makes this check false for the
    // older run.
    std::function<bool()> current = [self, generation] { return self && self->m_generation.isCurrent(generation); };
    std::function<void(bool, QList<CaseRelation>)> apply = [self](bool loading, QList<CaseRelation> relations) {
        if (!self)
            return;
        self->m_loading = loading;
        self->m_relations = std::move(relations);
        Q_EMIT self->stateChanged();
    };
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without an awaiter.
    runLoad(self, m_morphology, word, m_partOfSpeech, std::move(current), std::move(apply));
}
