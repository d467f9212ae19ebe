#pragma once

#include "base/api_client.h"
#include "base/base_controller.h"
#include "domain/wordbook/wordbook_words.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "framework/pager.h"
#include "speech/tts_types.h"

#include <QCoroTask>
#include <QPointer>
#include <qcoroqmltask.h>

#include <functional>
#include <optional>

class HttpUtils;
class SpeechPort;

using WordPageResult = ApiResult<std::optional<WordbookWordsResponse>>;

// The word list of one word book, page by page from the server, with its
// search, pronunciation and the quick review over the same words.
class WordbookWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *wordList READ wordList CONSTANT)
    Q_PROPERTY(ListModelBase *quickList READ quickList CONSTANT)
    Q_PROPERTY(bool hasWordbookInfo READ hasWordbookInfo NOTIFY wordbookInfoChanged)
    Q_PROPERTY(WordbookInfoDto info READ info NOTIFY wordbookInfoChanged)
    QY_READONLY_PROPERTY(QString, wordbookId, setWordbookId)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pagingChanged)
    QY_READONLY_PROPERTY(qint64, totalCount, setTotalCount, 0)
    QY_READONLY_PROPERTY(qint64, totalPages, setTotalPages, 0)
    QY_READONLY_PROPERTY(bool, hasNext, setHasNext, false)
    QY_READONLY_PROPERTY(bool, hasPrevious, setHasPrevious, false)
    QY_READONLY_PROPERTY(QString, searchKeyword, setSearchKeyword)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY pagingChanged)
    Q_PROPERTY(bool hasReachedEnd READ hasReachedEnd NOTIFY pagingChanged)
    QY_READONLY_PROPERTY(bool, isPlaying, setIsPlaying, false)
    QY_READONLY_PROPERTY(QString, currentPlayingId, setCurrentPlayingId)
    QY_READONLY_PROPERTY(bool, isQuickReviewMode, setIsQuickReviewMode, false)
    QY_READONLY_PROPERTY(int, currentQuickIndex, setCurrentQuickIndex, 0)
    QY_READONLY_PROPERTY(bool, isLoadingQuickReview, setIsLoadingQuickReview, false)
    QY_PROPERTY(bool, hideTranslation, setHideTranslation, false)

public:
    static constexpr int pageSize = 20;
    static constexpr int preloadCount = 5;
    static constexpr int quickPreloadAhead = 4;
    static constexpr int quickLoadMoreLeft = 5;
    static constexpr qint64 openPlayDelayMs = 500;
    static constexpr qint64 pagePlayDelayMs = 300;
    static constexpr qint64 customBooksWatchMs = 1000;

    // The route's "wordbookId" (none: nothing is loaded). nullptr: the shared client.
    explicit WordbookWordsController(std::optional<QString> wordbookId = std::nullopt, HttpUtils *http = nullptr,
                                     std::shared_ptr<SpeechPort> speech = {});

    const QList<RuzezonWordDto> &words() const { return m_words.items(); }
    const QList<RuzezonWordDto> &quickReviewWords() const { return m_quickWords.items(); }
    const std::optional<WordbookInfoDto> &wordbookInfo() const { return m_wordbookInfo; }
    bool hasWordbookInfo() const { return m_wordbookInfo.has_value(); }
    WordbookInfoDto info() const { return m_wordbookInfo.value_or(WordbookInfoDto()); }
    ListModelBase *wordList() { return &m_words; }
    ListModelBase *quickList() { return &m_quickWords; }
    // The last page shown (0 before the first).
    int currentPage() const { return m_pager.page(); }
    // A page after the first is on its way.
    bool isLoadingMore() const { return m_pager.loading() && m_pager.page() > 0; }
    bool hasReachedEnd() const { return m_pager.page() > 0 && !m_pager.hasMore(); }

    // From page 1 always: asking for a later page again would append its words twice.
    QCoro::Task<> loadWordbookWords();
    QCoro::Task<> refreshData();
    Q_INVOKABLE void searchWords(const QString &text);
    Q_INVOKABLE void clearSearch() { searchWords(QString()); }
    void preloadWordsAudio(const QList<RuzezonWordDto> &words);
    void preloadWordAudio(const RuzezonWordDto &word);
    QCoro::Task<> playPronunciation(QString key, QString text);
    QCoro::Task<> playExamplePronunciation(QString text);
    QCoro::Task<> stopPronunciation();
    Q_INVOKABLE void openDictionary(const QString &word);

    // Quick review. True when this start found words, so the review page opens.
    QCoro::Task<bool> startQuickReview(std::optional<QString> startWordId = std::nullopt);
    QCoro::Task<> loadMoreQuickReviewWords();
    std::optional<RuzezonWordDto> currentQuickWord() const;
    Q_INVOKABLE void stopQuickReview();
    // The review page: opened, and swiped to `index`.
    Q_INVOKABLE void quickReviewOpened();
    Q_INVOKABLE void quickPageChanged(int index);
    void preloadNextWords(int first);

    // For the pages.
    Q_INVOKABLE void refresh() { refreshData(); }
    // Pull-to-refresh: ends when the refresh has.
    Q_INVOKABLE QCoro::QmlTask refreshFromPull() { return refreshData(); }
    Q_INVOKABLE void speakWord(const QString &wordId, const QString &word) { playPronunciation(wordId, word); }
    Q_INVOKABLE void speakExample(const QString &text) { playExamplePronunciation(text); }
    Q_INVOKABLE QCoro::QmlTask quickReview(const QString &startWordId);
    // The word list's way in (its button and its cards): while a load runs
    // a toast says to wait, else the review starts. True when the page opens.
    QCoro::Task<bool> enterQuickReview(QString startWordId);
    Q_INVOKABLE QCoro::QmlTask requestQuickReview(const QString &startWordId);
    Q_INVOKABLE bool hasCurrentQuickWord() const { return currentQuickWord().has_value(); }
    // Hides or shows the meanings, with a toast saying which.
    Q_INVOKABLE void toggleTranslation();
    Q_INVOKABLE void speakCurrentQuickWord();
    Q_INVOKABLE void onScrolled(double position, double maxExtent);
    // "example_" and the text's hash: a key no word id equals.
    static QString exampleKey(const QString &text);

Q_SIGNALS:
    void wordbookInfoChanged();
    void pagingChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<WordPageResult> fetchPage(int page) const;
    // False when the page did not arrive or could not be read. Page 1
    // replaces the list, a later one joins it.
    QCoro::Task<bool> loadPage(Pager::Request request);
    QCoro::Task<> autoLoadMore();
    QCoro::Task<> loadFirstPageForQuickReview(Pager::Request request);
    QCoro::Task<> speak(QString key, QString text, bool example);
    QCoro::Task<> clearWhenFinished(quint64 playback);
    void setPlaying(const QString &key);
    void clearPlaying();
    void clearWordbookData();
    void watchCustomWordbooks();
    void reload();
    void setWordbookInfo(std::optional<WordbookInfoDto> info);
    void applyTotals(const WordbookWordsResponse &page);

    QPointer<HttpUtils> m_http;
    std::shared_ptr<SpeechPort> m_speech;
    std::optional<WordbookInfoDto> m_wordbookInfo;
    GadgetListModel<RuzezonWordDto> m_words;
    GadgetListModel<RuzezonWordDto> m_quickWords;
    // The list and the quick review page through the same pages; a reload
    // from page 1 drops answers still on their way.
    Pager m_pager;
    int m_loadsRunning = 0;
    // Each start of speech; a clip's end clears only its own mark.
    NewestWins m_playback;
};
