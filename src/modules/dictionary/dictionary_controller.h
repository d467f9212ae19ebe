#pragma once

#include "base/base_controller.h"
#include "domain/dictionary/case_relation_models.h"
#include "domain/dictionary/dictionary_search.h"
#include "domain/dictionary/dictionary_service.h"
#include "domain/morphology/morphology_service.h"
#include "domain/morphology/stress_service.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "modules/dictionary/dictionary_audio_preloader.h"
#include "modules/dictionary/dictionary_favorite_manager.h"
#include "modules/dictionary/dictionary_history_manager.h"
#include "modules/dictionary/dictionary_morphology_manager.h"
#include "modules/dictionary/dictionary_query_stack_manager.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class HttpUtils;
class RouteInstance;

// The one controller behind every dictionary look-up, kept for the life of
// the process: the dictionary tab, "/dictionary" and the word-query sheet
// share it. It holds the search field's text, the entry on screen and the
// matches of a list search, and after each look-up starts the history, the
// back/forward stack, speech preloading, the favourite check, morphology and
// the case relations. Only the answer of the latest query is shown: answers
// of earlier ones are dropped.
class DictionaryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(QString, searchQuery, setSearchQuery)
    QY_READONLY_PROPERTY(bool, isSearching, setIsSearching, false)
    QY_READONLY_PROPERTY(QString, searchHint, setSearchHint)
    QY_READONLY_PROPERTY(QString, dailyTip, setDailyTip)
    QY_READONLY_PROPERTY(bool, showingSearchSuggestions, setShowingSearchSuggestions, false)
    QY_READONLY_PROPERTY(bool, isInitialView, setIsInitialView, true)
    QY_READONLY_PROPERTY(bool, isLoadingCaseRelation, setIsLoadingCaseRelation, false)
    // The entry on screen (a dictionaryData value), undefined for none.
    Q_PROPERTY(QVariant dictionaryData READ dictionaryDataValue NOTIFY dictionaryDataChanged)
    Q_PROPERTY(bool hasDictionaryData READ hasDictionaryData NOTIFY dictionaryDataChanged)
    Q_PROPERTY(ListModelBase *searchResults READ searchResultModel CONSTANT)
    Q_PROPERTY(bool showingSearchResults READ showingSearchSuggestions NOTIFY showingSearchSuggestionsChanged)
    // The entry's case relations; none until they have answered.
    Q_PROPERTY(QList<CaseRelation> caseRelations READ caseRelations NOTIFY caseRelationChanged)
    Q_PROPERTY(bool hasMorphologyAnalysis READ hasMorphologyAnalysis NOTIFY morphologyChanged)
    // A SmartAnalysisResult, or invalid until the analysis has answered.
    Q_PROPERTY(QVariant morphologyAnalysis READ morphologyAnalysisValue NOTIFY morphologyChanged)
    // A RootAspectAnalysisResult, or invalid; asked only with the study switch on.
    Q_PROPERTY(QVariant rootAspectAnalysis READ rootAspectAnalysisValue NOTIFY rootAspectChanged)
    Q_PROPERTY(bool isFavorited READ isFavorited NOTIFY favoriteChanged)
    Q_PROPERTY(bool isCheckingFavorite READ isCheckingFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool isTogglingFavorite READ isTogglingFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY queryStackChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY queryStackChanged)
    Q_PROPERTY(QStringList searchHistory READ searchHistory NOTIFY searchHistoryChanged)
    // The history page's rows (DictionaryHistoryRow) under its filter.
    Q_PROPERTY(ListModelBase *historyRows READ historyRowModel CONSTANT)

public:
    static constexpr qint64 autoSearchDelayMs = 120;

    // `http` defaults to the shared client.
    explicit DictionaryController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    // Direct look-up of one word or phrase.
    QCoro::Task<> queryContent(QString text);
    // List search with the current search text.
    QCoro::Task<> searchDictionary();
    // Opens one match and closes the dropdown.
    QCoro::Task<> selectSearchResult(SearchResultItem item);
    QCoro::Task<> toggleFavorite();
    QCoro::Task<> copyAllContent();
    // The same for QML, which does not wait.
    Q_INVOKABLE void lookUp(const QString &text) { queryContent(text); }
    Q_INVOKABLE void search() { searchDictionary(); }
    Q_INVOKABLE void openResult(const SearchResultItem &item) { selectSearchResult(item); }
    Q_INVOKABLE void favorite() { toggleFavorite(); }
    Q_INVOKABLE void copyAll() { copyAllContent(); }
    Q_INVOKABLE void updateSearchQuery(const QString &text);
    Q_INVOKABLE void hideSuggestions();
    Q_INVOKABLE void goBackToPreviousQuery();
    Q_INVOKABLE void goForwardToNextQuery();
    Q_INVOKABLE void removeSearchHistoryAt(int index);
    Q_INVOKABLE void clearSearchHistory();
    // A route's word, looked up after a short wait; the same word only once.
    Q_INVOKABLE void triggerAutoSearch(const QString &word);
    // The word a route asks for: the argument "searchWord", else the
    // parameter "q", trimmed; "" for none.
    static QString routeWord(const RouteInstance *route);
    // Shows the history rows whose word holds `filter` (case ignored), their
    // times as of now; the page calls it as it opens and as its filter changes.
    Q_INVOKABLE void filterHistory(const QString &filter);
    Q_INVOKABLE QString supportEmail() const;

    QCoro::Task<Shared<SpellCheckResult>> checkSpelling(QString text);

    const std::optional<DictionaryData> &dictionaryData() const { return m_entry; }
    QVariant dictionaryDataValue() const { return m_entry ? QVariant::fromValue(*m_entry) : QVariant(); }
    bool hasDictionaryData() const { return m_entry.has_value(); }
    const QList<SearchResultItem> &searchResultItems() const { return m_results.items(); }
    ListModelBase *searchResultModel() { return &m_results; }
    const std::optional<CaseRelationResult> &caseRelationResult() const { return m_caseRelation; }
    QList<CaseRelation> caseRelations() const;
    bool hasMorphologyAnalysis() const { return m_morphology.morphologyAnalysis() != nullptr; }
    const Shared<SmartAnalysisResult> &morphologyAnalysis() const { return m_morphology.morphologyAnalysis(); }
    QVariant morphologyAnalysisValue() const;
    const Shared<RootAspectAnalysisResult> &rootAspectAnalysis() const { return m_morphology.rootAspectAnalysis(); }
    QVariant rootAspectAnalysisValue() const;
    bool isFavorited() const { return m_favorite.isFavorited(); }
    bool isCheckingFavorite() const { return m_favorite.isCheckingFavorite(); }
    bool isTogglingFavorite() const { return m_favorite.isTogglingFavorite(); }
    bool canGoBack() const { return m_stack.canGoBack(); }
    bool canGoForward() const { return m_stack.canGoForward(); }
    QStringList searchHistory() const { return m_history.history(); }
    ListModelBase *historyRowModel() { return &m_historyRows; }
    const QList<DictionaryHistoryRow> &historyRows() const { return m_historyRows.items(); }
    DictionaryHistoryManager &historyManager() { return m_history; }
    DictionaryQueryStackManager &queryStack() { return m_stack; }
    DictionaryFavoriteManager &favoriteManager() { return m_favorite; }
    DictionaryMorphologyManager &morphologyManager() { return m_morphology; }

    void setStressService(std::unique_ptr<StressService> service);
    void setAudioPreloader(DictionaryAudioPreloader preloader) { m_preloader = std::move(preloader); }

Q_SIGNALS:
    void dictionaryDataChanged();
    void caseRelationChanged();
    void morphologyChanged();
    void rootAspectChanged();
    void favoriteChanged();
    void queryStackChanged();
    void searchHistoryChanged();

protected:
    void onInit() override;
    void onReady() override;

private:
    void setEntry(std::optional<DictionaryData> entry);
    void setCaseRelation(std::optional<CaseRelationResult> result);
    void clearCaseRelation();
    // The background work around a new entry, each part on the next turn.
    void schedulePreload(const DictionaryData &entry);
    void scheduleAnalysis(const DictionaryData &entry);
    QCoro::Task<> openMatch(SearchResultItem item, bool close, NewestWins::Ticket generation);
    QCoro::Task<> handleNoResults(QString text, NewestWins::Ticket generation);
    QCoro::Task<> loadCaseRelation(DictionaryData entry);
    void showMovedEntry(const std::optional<DictionaryData> &entry);

    DictionaryService m_service;
    std::shared_ptr<StressService> m_stress;
    DictionaryHistoryManager m_history;
    DictionaryFavoriteManager m_favorite;
    DictionaryMorphologyManager m_morphology;
    DictionaryQueryStackManager m_stack;
    DictionaryAudioPreloader m_preloader;
    std::optional<DictionaryData> m_entry;
    GadgetListModel<SearchResultItem> m_results;
    GadgetListModel<DictionaryHistoryRow> m_historyRows;
    QString m_historyFilter;
    std::optional<CaseRelationResult> m_caseRelation;
    bool m_autoSearchTriggered = false;
    std::optional<QString> m_lastAutoSearchWord;
    // Grows with each query; an answer of an earlier one is stale.
    NewestWins m_generation;
    NewestWins m_caseGeneration;
};
