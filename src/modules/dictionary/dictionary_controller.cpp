/*
 * Drives the dictionary page from typed, linked or picked words to a shown entry. searchDictionary
 * fetches a match list and opens the first match when there are few, queryContent looks a word up
 * directly, and selectSearchResult opens a picked row. Each of these takes a ticket from
 * m_generation and drops its result after an await if a newer ticket exists. A found entry is then
 * handed to the query stack, the audio preloader, the favorite check and the morphology and case
 * analysis, whose managers report back through signals connected in the constructor.
 */
#include "dictionary_controller.h"

#include "base/api.h"
#include "domain/dictionary/dictionary_result_cards.h"
#include "domain/dictionary/dictionary_text_rules.h"
#include "domain/dictionary/query_input.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "framework/route_instance.h"
#include "logging/log_utils.h"
#include "modules/dictionary/dictionary_copy_text.h"
#include "modules/dictionary/dictionary_input_rules.h"
#include "shell/deep_link_service.h"
#include "widgets/toast_utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace DictionaryInputRules;

namespace {
const QString dictionaryControllerTag = QStringLiteral("DictionaryController");
} // namespace

DictionaryController::DictionaryController(HttpUtils *http, QObject *parent)
    : BaseController(parent),
      m_service(http),
      m_stress(std::make_shared<StressService>()),
      m_results(this),
      m_historyRows(this)
{
    setSearchHint(initialSearchHint());
    connect(&m_history, &DictionaryHistoryManager::historyChanged, this, &DictionaryController::searchHistoryChanged);
    // Rebuilding with the remembered filter keeps the visible rows in step with the history
    // without losing what the user filtered by.
    connect(&m_history, &DictionaryHistoryManager::historyChanged, this, [this] { filterHistory(m_historyFilter); });
    connect(&m_favorite, &DictionaryFavoriteManager::stateChanged, this, &DictionaryController::favoriteChanged);
    connect(&m_morphology, &DictionaryMorphologyManager::analysisChanged, this, &DictionaryController::morphologyChanged);
    connect(&m_morphology, &DictionaryMorphologyManager::rootAspectChanged, this,
            &DictionaryController::rootAspectChanged);
    connect(&m_stack, &DictionaryQueryStackManager::changed, this, &DictionaryController::queryStackChanged);
}

void DictionaryController::onInit()
{
    BaseController::onInit();
    m_history.initialize(DictionaryService::getPopularQueries());
    // onReady tries the route's word again; triggerAutoSearch ignores the repeat if the word is
    // unchanged.
    triggerAutoSearch(routeWord(Navigation::instance().current()));
    setDailyTip(dailyTipFor(Clock::current().now()));
    // A link that arrives while the dictionary page is on top is looked up
    // here, as a word typed into it would be, instead of stacking a page.
    DeepLinkService::setOnTopLookUp([self = QPointer(this)](const QString &word) {
        if (!self)
            return false;
        self->lookUp(word);
        return true;
    });
}

void DictionaryController::onReady()
{
    BaseController::onReady();
    triggerAutoSearch(routeWord(Navigation::instance().current()));
}

void DictionaryController::setStressService(std::unique_ptr<StressService> service)
{
    // Shared ownership lets a copy in progress finish with the old service after it is replaced
    // here. Null restores the default service.
    m_stress = service ? std::shared_ptr<StressService>(std::move(service)) : std::make_shared<StressService>();
}

QString DictionaryController::routeWord(const RouteInstance *route)
{
    if (!route)
        return {};
    // The "searchWord" argument wins over the "q" parameter. An argument that is not a string, or
    // is blank after trimming, counts as missing and falls back to "q".
    const QVariant argument = route->argument(QStringLiteral("searchWord"));
    const QString word = argument.typeId() == QMetaType::QString ? argument.toString().trimmed() : QString();
    return word.isEmpty() ? route->parameter(QStringLiteral("q")).trimmed() : word;
}

void DictionaryController::triggerAutoSearch(const QString &word)
{
    // Only a repeat of the last word is skipped. For the sequence A, A, B the second A is ignored
    // and B is scheduled.
    if (word.isEmpty() || (m_autoSearchTriggered && m_lastAutoSearchWord == word))
        return;
    m_lastAutoSearchWord = word;
    m_autoSearchTriggered = true;
    // The word is read when the timer fires, not when it is set, so one that arrives during the
    // delay replaces the earlier one.
    Timers::after(autoSearchDelayMs, this, [this] {
        if (!m_lastAutoSearchWord || m_lastAutoSearchWord->isEmpty())
            return;
        setSearchQuery(*m_lastAutoSearchWord);
        queryContent(*m_lastAutoSearchWord);
    });
}

QCoro::Task<> DictionaryController::queryContent(QString text)
{
    // Validation comes before the ticket is taken, so invalid input shows its message and leaves a
    // running look-up and the shown entry alone.
    const QString query = text.trimmed();
    if (const QString invalid = QueryInput::invalidInputMessage(query); !invalid.isEmpty()) {
        ToastUtils::showInfo(invalid);
        co_return;
    }
    QPointer self = this;
    // From here on older look-ups are outdated. They return without touching isSearching, which
    // now belongs to this one.
    const NewestWins::Ticket generation = m_generation.next();
    // A look-up shows its entry also before the first list search.
    setIsInitialView(false);
    setEntry(std::nullopt);
    clearCaseRelation();
    setIsSearching(true);
    setSearchQuery(query);
    setShowingSearchSuggestions(false);
    std::optional<DictionaryData> entry = co_await m_service.queryDictionaryByWord(query);
    // The order of the test matters: m_generation is a member and may be read only once self is
    // known to be alive.
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    if (!entry) {
        setEntry(std::nullopt);
        clearCaseRelation();
        ToastUtils::showInfo(QStringLiteral("未找到该词的详细信息"));
        setIsSearching(false);
        co_return;
    }
    setEntry(entry);
    // History is written only after a hit, so words that were not found are not remembered.
    m_history.addToSearchHistory(query);
    m_stack.addToStack(*entry);
    schedulePreload(*entry);
    // Waiting here keeps isSearching on until the favorite state is known; openMatch starts the
    // same check without waiting.
    co_await m_favorite.checkFavoriteStatus(entry);
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    scheduleAnalysis(*entry);
    setIsSearching(false);
}

QCoro::Task<> DictionaryController::searchDictionary()
{
    setIsInitialView(false);
    const QString text = searchQuery().trimmed();
    if (const QString invalid = QueryInput::invalidInputMessage(text); !invalid.isEmpty()) {
        ToastUtils::showInfo(invalid);
        co_return;
    }
    QPointer self = this;
    // The previous entry stays on the page while the list loads; it is replaced or cleared once
    // the results are in.
    const NewestWins::Ticket generation = m_generation.next();
    setShowingSearchSuggestions(false);
    setIsSearching(true);
    const QList<SearchResultItem> results = co_await m_service.searchDictionaryList(text);
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    if (results.isEmpty()) {
        // The same ticket goes along, so the spelling check inside stops too when a newer search
        // starts. The busy flag is cleared only if this search is still the newest.
        co_await handleNoResults(text, generation);
        if (self && m_generation.isCurrent(generation))
            setIsSearching(false);
        co_return;
    }
    m_history.addToSearchHistory(text);
    m_results.setItems(results);
    // Six or more matches show just the list. Two to five show the list and also open the first
    // match, and a single match opens without a list.
    if (results.size() > 5) {
        setShowingSearchSuggestions(true);
        setEntry(std::nullopt);
        setIsSearching(false);
        co_return;
    }
    setShowingSearchSuggestions(results.size() > 1);
    const SearchResultItem first = results.first();
    // Passing false keeps the list as set above, and reusing the ticket makes this a continuation
    // of the search, not a new one.
    co_await openMatch(first, false, generation);
}

QCoro::Task<> DictionaryController::selectSearchResult(SearchResultItem item)
{
    // A new ticket outdates any running search; openMatch then clears the busy flag that search
    // left on.
    const NewestWins::Ticket generation = m_generation.next();
    co_await openMatch(item, true, generation);
}

QCoro::Task<> DictionaryController::openMatch(SearchResultItem item, bool close, quint64 generation)
{
    QPointer self = this;
    if (close)
        setShowingSearchSuggestions(false);
    const QString word = item.queryWord;
    const std::optional<DictionaryData> entry = co_await m_service.queryDictionaryByWord(word);
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    if (!entry) {
        // On failure the entry shown before stays in place.
        ToastUtils::showError(QStringLiteral("获取单词详情失败"));
    } else {
        setEntry(entry);
        m_stack.addToStack(*entry);
        schedulePreload(*entry);
        // A QCoro task starts running when called, so dropping the returned task does not cancel
        // the check.
        m_favorite.checkFavoriteStatus(entry);
        scheduleAnalysis(*entry);
    }
    setIsSearching(false);
}

QCoro::Task<> DictionaryController::handleNoResults(QString text, quint64 generation)
{
    QPointer self = this;
    // Old rows, entry and case relation go first, so nothing from the previous word stands beside
    // the message. After that Chinese text gets its own message, text that isRuzezonText rejects
    // gets a general one, and the rest goes to the spelling check.
    m_results.clear();
    setShowingSearchSuggestions(false);
    setEntry(std::nullopt);
    clearCaseRelation();
    const QString quoted = u'"' + text + u'"';
    if (isChineseText(text)) {
        ToastUtils::showInfo(u"抱歉，暂时没有找到" + quoted + u"的俄语翻译，请尝试其他词汇");
        co_return;
    }
    if (!isRuzezonText(text)) {
        ToastUtils::showInfo(QStringLiteral("抱歉，暂时没有找到相关结果，请尝试其他词汇"));
        co_return;
    }
    const Shared<SpellCheckResult> spelling = co_await m_morphology.checkSpelling(text);
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    // A word the checker knows gets the plain message even if suggestions came with it.
    if (!spelling || spelling->suggestions.isEmpty() || spelling->isKnown) {
        ToastUtils::showInfo(u"抱歉，暂时没有找到" + quoted + u"的中文翻译，请检查拼写或尝试其他词汇");
        co_return;
    }
    QList<SearchResultItem> suggestions;
    for (const QString &suggestion : spelling->suggestions) {
        // Suggestions use the same row type as search matches, so picking one runs through
        // selectSearchResult with queryWord as the word to look up.
        SearchResultItem item;
        item.queryWord = suggestion;
        item.translation = QStringLiteral("拼写建议");
        item.isSpellSuggestion = true;
        suggestions.append(item);
    }
    m_results.setItems(suggestions);
    setShowingSearchSuggestions(true);
    ToastUtils::showInfo(QStringLiteral("未找到结果，已为您显示拼写建议"));
}

void DictionaryController::updateSearchQuery(const QString &text)
{
    setSearchQuery(text);
    setSearchHint(DictionaryInputRules::searchHint(text));
}

void DictionaryController::hideSuggestions()
{
    setShowingSearchSuggestions(false);
    m_results.clear();
}

QCoro::Task<Shared<SpellCheckResult>> DictionaryController::checkSpelling(QString text)
{
    return m_morphology.checkSpelling(std::move(text));
}

QCoro::Task<> DictionaryController::toggleFavorite()
{
    // The copy ties the toggle to the entry shown at the press, even if another one replaces it
    // during the await.
    const std::optional<DictionaryData> entry = m_entry;
    co_await m_favorite.toggleFavorite(entry);
}

QCoro::Task<> DictionaryController::copyAllContent()
{
    if (!m_entry) {
        ToastUtils::showError(QStringLiteral("没有可复制的内容"));
        co_return;
    }
    QPointer self = this;
    const DictionaryData entry = *m_entry;
    std::optional<QString> stressed;
    const QString word = entry.russianWord();
    if (!word.isEmpty() && isRuzezonText(word)) {
        // The local pointer keeps the service alive during the await, even if setStressService
        // swaps it or the controller is destroyed.
        const std::shared_ptr<StressService> stress = m_stress;
        const Result<StressResult> result = co_await stress->getStress(word);
        if (!self)
            co_return;
        // A failed stress query is only logged. The copy still goes ahead, with stressed left
        // empty, as it also is for a word without stress.
        if (!result || !result->success)
            LogUtils::printLog(dictionaryControllerTag, u"复制时查询重音失败: " + word);
        else if (result->hasStress)
            stressed = result->stressedWord;
    }
    const QString text = DictionaryCopyText::build(entry, m_morphology.morphologyAnalysis(), stressed);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    ToastUtils::showSuccess(QStringLiteral("已复制所有内容到剪贴板"));
    LogUtils::printLog(dictionaryControllerTag, u"复制所有内容: " + DictionaryResultCards::headword(entry));
}

void DictionaryController::goBackToPreviousQuery()
{
    showMovedEntry(m_stack.goBack());
}

void DictionaryController::goForwardToNextQuery()
{
    showMovedEntry(m_stack.goForward());
}

void DictionaryController::showMovedEntry(const std::optional<DictionaryData> &entry)
{
    // An empty result means there was no entry to move to, and the page stays as it is.
    if (!entry)
        return;
    // What the user moved to outranks a look-up still on its way.
    m_generation.drop();
    // The look-up outdated by the drop returns without clearing this flag, so it has to be cleared
    // here.
    setIsSearching(false);
    setEntry(entry);
    // This refreshes the search hint as well as the field. The move itself adds nothing to the
    // history or the stack.
    updateSearchQuery(entry->query);
    schedulePreload(*entry);
    m_favorite.checkFavoriteStatus(entry);
    scheduleAnalysis(*entry);
}

void DictionaryController::removeSearchHistoryAt(int index)
{
    m_history.removeSearchHistoryAt(index);
}

void DictionaryController::clearSearchHistory()
{
    m_history.clearSearchHistory();
}

void DictionaryController::filterHistory(const QString &filter)
{
    // The filter is stored for the historyChanged handler, which passes it back in here.
    m_historyFilter = filter;
    m_historyRows.setItems(m_history.rows(filter, Clock::current().now()));
}

QString DictionaryController::supportEmail() const
{
    return u"support@" + Api::ownMailDomain();
}

QList<CaseRelation> DictionaryController::caseRelations() const
{
    return m_caseRelation ? m_caseRelation->caseRelations : QList<CaseRelation>();
}

QVariant DictionaryController::morphologyAnalysisValue() const
{
    const Shared<SmartAnalysisResult> &analysis = m_morphology.morphologyAnalysis();
    // The analysis is copied into the variant; without one the result is an invalid QVariant.
    return analysis ? QVariant::fromValue(*analysis) : QVariant();
}

QVariant DictionaryController::rootAspectAnalysisValue() const
{
    const Shared<RootAspectAnalysisResult> &result = m_morphology.rootAspectAnalysis();
    return result ? QVariant::fromValue(*result) : QVariant();
}

void DictionaryController::setEntry(std::optional<DictionaryData> entry)
{
    // Only empty to empty is silent. Setting an entry over an equal one still signals.
    if (!entry && !m_entry)
        return;
    m_entry = std::move(entry);
    Q_EMIT dictionaryDataChanged();
}

void DictionaryController::setCaseRelation(std::optional<CaseRelationResult> result)
{
    if (!result && !m_caseRelation)
        return;
    m_caseRelation = std::move(result);
    Q_EMIT caseRelationChanged();
}

void DictionaryController::clearCaseRelation()
{
    // Dropping the ticket first stops a request still on its way from filling the relation in
    // again after the clearing.
    m_caseGeneration.drop();
    setCaseRelation(std::nullopt);
    setIsLoadingCaseRelation(false);
}

void DictionaryController::schedulePreload(const DictionaryData &entry)
{
    // The lambda holds its own copy, because the reference may be gone by the next turn.
    Timers::nextTurn(this, [this, entry] { m_preloader.preloadAudioForResult(entry); });
}

void DictionaryController::scheduleAnalysis(const DictionaryData &entry)
{
    // Clearing at once keeps the previous entry's analysis from showing until the queued one has
    // run.
    m_morphology.clearMorphologyAnalysis();
    Timers::nextTurn(this, [this, entry] { m_morphology.analyzeMorphology(entry); });
    Timers::nextTurn(this, [this, entry] { loadCaseRelation(entry); });
}

QCoro::Task<> DictionaryController::loadCaseRelation(DictionaryData entry)
{
    // This must come before next() below, since it drops the current ticket. It also runs for
    // entries that return early, so those show no leftover relation.
    clearCaseRelation();
    const QString word = entry.russianWord();
    if (word.isEmpty())
        co_return;
    QString partOfSpeech = entry.grammar.partOfSpeech.value_or(QString());
    const Shared<SmartAnalysisResult> &analysis = m_morphology.morphologyAnalysis();
    // The entry's own part of speech takes precedence; the analysis fills in only if it already
    // has a result at this moment.
    if (partOfSpeech.isEmpty() && analysis && !analysis->primaryPos.isEmpty())
        partOfSpeech = DictionaryTextRules::convertMorphologyPosToPartOfSpeech(analysis->primaryPos);
    // Only a part of speech known not to be a verb stops here. A verb goes on to the query, and so
    // does a word whose part of speech is still unknown.
    if (!partOfSpeech.isEmpty() && !DictionaryTextRules::isVerb(partOfSpeech))
        co_return;
    QPointer self = this;
    // Case relations have their own counter, so starting this request does not outdate a word
    // look-up.
    const NewestWins::Ticket generation = m_caseGeneration.next();
    setIsLoadingCaseRelation(true);
    std::optional<CaseRelationResult> result = co_await m_service.queryCaseRelation(word);
    if (!self || !m_caseGeneration.isCurrent(generation))
        co_return;
    setCaseRelation(std::move(result));
    setIsLoadingCaseRelation(false);
}
