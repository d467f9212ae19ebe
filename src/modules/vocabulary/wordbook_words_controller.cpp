/*
 * Loads the words of one word book page by page, speaks them and runs the quick review over them.
 * Each page load carries a request from m_pager, and after the await its answer is used only if
 * that request is still current, so a reload or a new search overtakes older loads. The list in
 * m_words and the review's copy in m_quickWords share this pager, so a page fetched for the review
 * extends the list as well. Playback goes through speak, where a ticket from m_playback tells
 * which clip owns the playing mark. Signing out clears the data; signing in, a change of the user
 * or a change of custom books reloads page 1.
 */
#include "wordbook_words_controller.h"

#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "domain/learning/vocabulary_api.h"
#include "domain/wordbook/custom_wordbook_changes.h"
#include "domain/wordbook/session_watch.h"
#include "framework/clock.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "speech/speech_port.h"
#include "widgets/toast_utils.h"

namespace {
const QString wordbookWordsControllerTag = QStringLiteral("WordbookWordsController");
const QString ru = QStringLiteral("ru");

void wordbookWordsControllerLog(const QString &message)
{
    LogUtils::printLog(wordbookWordsControllerTag, message);
}

void logError(const QString &message)
{
    LogUtils::printErrorStack(message, LogUtils::currentStack(), wordbookWordsControllerTag);
}

QString wordsFlag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString number(qint64 value)
{
    return QString::number(value);
}

// What a page answer brought, as the list tells it apart.
struct PageAnswer
{
    // The default fits an answer without a body, which readAnswer returns untouched.
    enum Kind { page, noBody, refused, noData, broken } kind = noBody;
    WordbookWordsResponse words;
    QString message; // the server's, for `refused`; the error, for `broken`
    // Whether the answer carried a code at all; only loadMoreQuickReviewWords asks for it, before
    // it accepts a page.
    bool hasCode = false;
};

// The order of the checks counts: body, readable data, the server's code, presence of data.
// Unreadable data is thus reported as broken even if the code is a refusal, and the double
// dereference at the end is reached only when the data is there.
PageAnswer readAnswer(const WordPageResult &result)
{
    PageAnswer answer;
    if (!result.body)
        return answer;
    answer.hasCode = result.code().has_value();
    if (!result.dataError().isEmpty()) {
        answer.kind = PageAnswer::broken;
        answer.message = result.dataError();
    } else if (!result.isSuccess()) {
        answer.kind = PageAnswer::refused;
        answer.message = result.message();
    } else if (!*result.data()) {
        answer.kind = PageAnswer::noData;
    } else {
        answer.kind = PageAnswer::page;
        answer.words = **result.data();
    }
    return answer;
}
} // namespace

// Without a speech port of its own the controller uses the app's. The book id is only stored here;
// loading waits for onInit.
WordbookWordsController::WordbookWordsController(std::optional<QString> wordbookId, HttpUtils *http,
                                                 std::shared_ptr<SpeechPort> speech)
    : m_http(http), m_speech(speech ? std::move(speech) : SpeechPort::app())
{
    if (wordbookId)
        setWordbookId(*wordbookId);
}

void WordbookWordsController::onInit()
{
    BaseController::onInit();
    if (!wordbookId().isEmpty())
        loadWordbookWords();
    watchSession(
        this,
        [this](bool signedIn) {
            if (signedIn) {
                wordbookWordsControllerLog(QStringLiteral("用户登录，重新加载词书单词"));
                reload();
            } else {
                wordbookWordsControllerLog(QStringLiteral("用户退出登录，清理词书单词数据"));
                clearWordbookData();
            }
        },
        [this] {
            wordbookWordsControllerLog(QStringLiteral("用户信息变化，重新加载词书单词"));
            reload();
        });
    // The flag is looked up when this timer fires, not now, so it may be registered after onInit
    // has run. If it is still missing then, the watch is skipped.
    addTimer(customBooksWatchMs, true, [this] { watchCustomWordbooks(); });
}

void WordbookWordsController::onClose()
{
    // Not awaited: the stop begins here, and the rest of that coroutine checks for itself whether
    // the controller still exists.
    stopPronunciation();
    m_pager.reset();
    Q_EMIT pagingChanged();
    BaseController::onClose();
}

// The way in for the watchers, which can fire while no book is set; there is nothing to load then.
void WordbookWordsController::reload()
{
    if (!wordbookId().isEmpty())
        loadWordbookWords();
}

void WordbookWordsController::watchCustomWordbooks()
{
    ObservableBool *changed = CustomWordbookChanges::flag();
    if (!changed) {
        wordbookWordsControllerLog(QStringLiteral("custom_wordbook_changed 事件未注册，跳过监听"));
        return;
    }
    // Every raise, and no reset: another watcher hears it too.
    watch(changed, &ObservableBool::raised, [this](bool value) {
        wordbookWordsControllerLog(u"自定义词书变化事件: "_qs + wordsFlag(value));
        // Only a raise to true stands for changed books; a false one is logged and passed over.
        if (!value || wordbookId().isEmpty())
            return;
        wordbookWordsControllerLog(QStringLiteral("收到自定义词书变化事件，重新加载词书单词"));
        reload();
    });
    wordbookWordsControllerLog(QStringLiteral("自定义词书变化事件监听已设置"));
}

void WordbookWordsController::setWordbookInfo(std::optional<WordbookInfoDto> info)
{
    m_wordbookInfo = std::move(info);
    Q_EMIT wordbookInfoChanged();
}

// Used for list pages and for the first page of quick review. The later pages of the review set
// hasNext alone and leave the totals as they are.
void WordbookWordsController::applyTotals(const WordbookWordsResponse &page)
{
    setTotalCount(page.totalCount);
    setTotalPages(page.totalPages);
    setHasNext(page.hasNext);
    setHasPrevious(page.hasPrevious);
}

// Reads the book id and the keyword at the moment of the call, so both must be set before a load
// starts.
QCoro::Task<WordPageResult> WordbookWordsController::fetchPage(int page) const
{
    // The search goes with every page, also those of quick review.
    const std::optional<QString> keyword
        = searchKeyword().isEmpty() ? std::nullopt : std::optional(searchKeyword());
    const VocabularyApi api(m_http);
    return api.getWordbookWords(wordbookId(), page, pageSize, keyword);
}

// Starts over at page 1. The request from first() becomes the current one, so a load still on its
// way finds itself outdated when it returns. The words shown stay until the new page arrives.
QCoro::Task<> WordbookWordsController::loadWordbookWords()
{
    if (wordbookId().isEmpty())
        co_return;
    const Pager::Request request = m_pager.first();
    Q_EMIT pagingChanged();
    co_await loadPage(request);
}

// Answers true only when the page reached the list. False covers a failure, an outdated request
// and a destroyed controller alike, so a caller that must tell them apart has to check the request
// itself.
QCoro::Task<bool> WordbookWordsController::loadPage(Pager::Request request)
{
    const int page = request.page;
    // Only page 1 raises the loading state of the whole page; a further page shows through
    // pagingChanged, with the list left in view.
    if (page == 1)
        showLoading(QStringLiteral("加载中..."));
    QPointer self = this;
    // Counts outdated loads too, since one of them may be the last to return. If a reload starts
    // while page 1 is loading, the count is 2; the first to return makes it 1 and leaves the
    // loading state on, the second makes it 0 and ends it.
    ++m_loadsRunning;
    const WordPageResult result = co_await fetchPage(page);
    if (!self)
        co_return false;
    --m_loadsRunning;
    // Checked before the answer is looked at: it may belong to an older search, and must neither
    // change the list nor show an error.
    if (!m_pager.isCurrent(request)) {
        // A reload from page 1 started meanwhile; the last load to end clears the flag.
        if (m_loadsRunning == 0)
            hideLoading();
        co_return false;
    }
    const PageAnswer answer = readAnswer(result);
    bool applied = false;
    switch (answer.kind) {
    case PageAnswer::noBody:
        ToastUtils::showError(QStringLiteral("加载失败"));
        break;
    case PageAnswer::refused:
        ToastUtils::showError(answer.message.isEmpty() ? QStringLiteral("加载失败") : answer.message);
        break;
    case PageAnswer::noData:
        ToastUtils::showError(QStringLiteral("数据格式错误"));
        break;
    case PageAnswer::broken:
        logError(u"加载词书单词失败: "_qs + answer.message);
        ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
        break;
    case PageAnswer::page: {
        const WordbookWordsResponse &words = answer.words;
        setWordbookInfo(words.wordbookInfo);
        applyTotals(words);
        // Page 1 replaces the list and later pages go to its end. Since the list wasn't emptied
        // when the load began, a failed reload leaves the old words in place.
        if (page != 1)
            m_words.append(words.words);
        else
            m_words.setItems(words.words);
        // Whether more follows is taken from the server's hasNext and not guessed from the size of
        // the page.
        m_pager.taken(request, words.words.size(), m_words.items().size(), words.hasNext);
        wordbookWordsControllerLog(
            u"加载词书单词成功: "_qs + number(words.words.size()) + u"个单词, 总数: "_qs + number(totalCount()));
        if (!words.words.isEmpty())
            preloadWordsAudio(words.words);
        applied = true;
        break;
    }
    }
    // Each kind but page ends the request as failed; the list, the totals and the book info are
    // unchanged then.
    if (!applied)
        m_pager.failed(request);
    Q_EMIT pagingChanged();
    if (m_loadsRunning == 0)
        hideLoading();
    co_return applied;
}

QCoro::Task<> WordbookWordsController::refreshData()
{
    co_await loadWordbookWords();
}

// The keyword is stored first because fetchPage reads it from the property; an empty text lifts
// the search. Each call starts a load at once, so while the user types, answers to earlier texts
// are dropped in loadPage.
void WordbookWordsController::searchWords(const QString &text)
{
    setSearchKeyword(text);
    loadWordbookWords();
}

void WordbookWordsController::onScrolled(double position, double maxExtent)
{
    if (m_pager.wantsMore(position, maxExtent))
        autoLoadMore();
}

QCoro::Task<> WordbookWordsController::autoLoadMore()
{
    if (wordbookId().isEmpty())
        co_return;
    // Nothing is granted when the pager has no further page to give, so repeated scroll events
    // don't each start a load.
    const std::optional<Pager::Request> request = m_pager.next();
    if (!request)
        co_return;
    wordbookWordsControllerLog(u"自动加载更多单词，当前页: "_qs + number(currentPage()));
    Q_EMIT pagingChanged();
    QPointer self = this;
    const bool loaded = co_await loadPage(*request);
    // loadPage also answers false for an overtaken request; without this check a reload would be
    // logged as a failed load.
    if (!self || !m_pager.isCurrent(*request))
        co_return;
    if (!loaded)
        wordbookWordsControllerLog(u"自动加载失败: "_qs + number(request->page));
    else if (hasReachedEnd())
        wordbookWordsControllerLog(QStringLiteral("所有单词已加载完成"));
}

// Only the first preloadCount words of each page are fetched ahead, or fewer when the page is
// shorter.
void WordbookWordsController::preloadWordsAudio(const QList<RuzezonWordDto> &words)
{
    for (qsizetype i = 0; i < std::min<qsizetype>(preloadCount, words.size()); ++i)
        preloadWordAudio(words.at(i));
}

// A word without text is skipped together with its example.
void WordbookWordsController::preloadWordAudio(const RuzezonWordDto &word)
{
    if (word.word.isEmpty() || !m_speech)
        return;
    m_speech->preload(word.word, ru, TtsPreloadPriority::normal);
    if (word.examples && !word.examples->isEmpty())
        m_speech->preload(*word.examples, ru, TtsPreloadPriority::normal);
}

// An example has no id of its own here, so a hash of its text marks it as playing. The prefix
// keeps it apart from the word ids that serve as keys for words. The key is for use in memory
// only, as Qt doesn't promise the same hash in another version.
QString WordbookWordsController::exampleKey(const QString &text)
{
    return u"example_"_qs + QString::number(qHash(text));
}

// Dropping first outdates the tickets of earlier clips, so the late end of an old clip can't clear
// the mark of the new one.
void WordbookWordsController::setPlaying(const QString &key)
{
    m_playback.drop();
    setIsPlaying(true);
    setCurrentPlayingId(key);
}

// Drops the ticket as well: a wait still running for the stopped clip then finds itself outdated
// and leaves whatever was set later alone.
void WordbookWordsController::clearPlaying()
{
    m_playback.drop();
    setIsPlaying(false);
    setCurrentPlayingId(QString());
}

QCoro::Task<> WordbookWordsController::playPronunciation(QString key, QString text)
{
    co_await speak(std::move(key), std::move(text), false);
}

QCoro::Task<> WordbookWordsController::playExamplePronunciation(QString text)
{
    if (text.isEmpty())
        co_return;
    wordbookWordsControllerLog(u"播放例句发音: "_qs + text);
    // Worked out in a step of its own, before the text is moved: the order in which the arguments
    // of one call are evaluated isn't fixed, and the hash could be taken from an emptied string.
    QString key = exampleKey(text);
    co_await speak(std::move(key), std::move(text), true);
}

// Plays one clip at a time. Whatever is marked as playing is stopped first; if it was the same
// word, the call ends there, so a second press works as a stop. An example is started again
// instead. The mark set for the new clip is cleared here on failure and by clearWhenFinished on
// success.
QCoro::Task<> WordbookWordsController::speak(QString key, QString text, bool example)
{
    if (!m_speech->available()) {
        wordbookWordsControllerLog(example ? QStringLiteral("HybridTtsService未注册，跳过例句发音播放")
                                           : QStringLiteral("HybridTtsService未注册，跳过发音播放"));
        ToastUtils::showError(QStringLiteral("发音服务未初始化"));
        co_return;
    }
    QPointer self = this;
    if (isPlaying()) {
        // Compared before the stop is awaited, because the mark can be cleared meanwhile, for
        // instance when the old clip's own wait ends.
        const bool sameWord = !example && currentPlayingId() == key;
        co_await m_speech->stop();
        if (!self)
            co_return;
        if (sameWord) {
            clearPlaying();
            co_return;
        }
    }
    setPlaying(key);
    // Taken right after setPlaying with no await between them, so the ticket belongs to this clip.
    const NewestWins::Ticket playback = m_playback.current();
    if (!example)
        wordbookWordsControllerLog(u"开始播放发音: "_qs + text);
    const bool spoken = co_await m_speech->speak(text, ru);
    if (!self)
        co_return;
    if (spoken) {
        wordbookWordsControllerLog(example ? QStringLiteral("例句发音播放成功") : QStringLiteral("发音播放成功"));
        // Not awaited, so the caller doesn't have to wait for the end of the clip.
        clearWhenFinished(playback);
        co_return;
    }
    wordbookWordsControllerLog(example ? QStringLiteral("例句发音播放失败") : QStringLiteral("发音播放失败"));
    ToastUtils::showError(example ? QStringLiteral("例句发音播放失败") : QStringLiteral("发音播放失败"));
    // During the await another clip may have taken over the mark, and it must stay on then.
    if (m_playback.isCurrent(playback))
        clearPlaying();
}

QCoro::Task<> WordbookWordsController::clearWhenFinished(quint64 playback)
{
    QPointer self = this;
    co_await m_speech->waitForCompletion(120'000);
    // Only the clip that set the mark may clear it.
    if (self && m_playback.isCurrent(playback))
        clearPlaying();
}

// The mark is cleared even when no speech is available, so the view can't be left showing a clip
// as playing.
QCoro::Task<> WordbookWordsController::stopPronunciation()
{
    QPointer self = this;
    if (m_speech->available())
        co_await m_speech->stop();
    if (self)
        clearPlaying();
}

void WordbookWordsController::openDictionary(const QString &word)
{
    wordbookWordsControllerLog(u"打开词典: "_qs + word);
    WordQueryBottomSheetManager::openWordQueryBottomSheet(word);
}

// The book id isn't cleared, so that signing in again can load the same book through reload. The
// search is dropped, and that load brings the unfiltered words.
void WordbookWordsController::clearWordbookData()
{
    m_pager.reset();
    Q_EMIT pagingChanged();
    m_words.clear();
    setWordbookInfo(std::nullopt);
    setTotalCount(0);
    setTotalPages(0);
    setHasNext(false);
    setHasPrevious(false);
    setSearchKeyword(QString());
    setIsQuickReviewMode(false);
    setCurrentQuickIndex(0);
    m_quickWords.clear();
    clearPlaying();
    wordbookWordsControllerLog(QStringLiteral("词书单词数据已清理"));
}

// Quick review.

QCoro::QmlTask WordbookWordsController::quickReview(const QString &startWordId)
{
    // From QML an empty id stands for no start word, which startQuickReview takes as nullopt.
    return startQuickReview(startWordId.isEmpty() ? std::nullopt : std::optional(startWordId));
}

// Tells the user why a start is refused, where startQuickReview only logs a repeated request. It
// also refuses while page 1 is loading, because the review empties the list and would outdate that
// load.
QCoro::Task<bool> WordbookWordsController::enterQuickReview(QString startWordId)
{
    if (isLoadingQuickReview()) {
        ToastUtils::showError(QStringLiteral("正在加载单词，请稍候..."));
        co_return false;
    }
    if (isLoading()) {
        ToastUtils::showError(QStringLiteral("数据正在加载中，请稍候"));
        co_return false;
    }
    // Named, not a temporary of the awaited call: GCC 12 destroys such a temporary twice.
    std::optional<QString> start;
    if (!startWordId.isEmpty())
        start = startWordId;
    const bool found = co_await startQuickReview(std::move(start));
    co_return found;
}

QCoro::QmlTask WordbookWordsController::requestQuickReview(const QString &startWordId)
{
    return enterQuickReview(startWordId);
}

// Begins again at page 1 even if the list had more pages: the list is emptied, filled with the
// first page and copied to m_quickWords. The loading flag keeps a second start out, so a new
// return added after it is set must reset it as the end of the method does.
QCoro::Task<bool> WordbookWordsController::startQuickReview(std::optional<QString> startWordId)
{
    if (wordbookId().isEmpty()) {
        ToastUtils::showError(QStringLiteral("词书ID为空"));
        co_return false;
    }
    if (isLoadingQuickReview()) {
        wordbookWordsControllerLog(QStringLiteral("快速刷词正在加载中，忽略重复请求"));
        co_return false;
    }
    setIsLoadingQuickReview(true);
    wordbookWordsControllerLog(QStringLiteral("开始加载第一批单词用于快速刷词..."));
    // Requested before the list is emptied, so a list load still on its way is outdated and can't
    // put its words into the list.
    const Pager::Request first = m_pager.first();
    Q_EMIT pagingChanged();
    m_words.clear();
    setHasNext(false);
    QPointer self = this;
    co_await loadFirstPageForQuickReview(first);
    if (!self)
        co_return false;
    bool found = false;
    // The loader gives no result of its own. The list was emptied above, so words in it now mean
    // that there is something to review.
    if (!words().isEmpty()) {
        setIsQuickReviewMode(true);
        m_quickWords.setItems(words());
        // Stays 0 when no start word was asked for or when it isn't on the first page; later pages
        // aren't fetched to look for it.
        int start = 0;
        if (startWordId && !startWordId->isEmpty()) {
            const auto it = std::find_if(words().cbegin(), words().cend(),
                                         [&](const RuzezonWordDto &word) { return word.wordId == *startWordId; });
            if (it == words().cend()) {
                wordbookWordsControllerLog(
                    u"起始单词不在第一页中，从第一个单词开始（wordId: "_qs + *startWordId + u"）"_qs);
            } else {
                // The index counts from 0 and the log from 1: for the third word start is 2 and
                // the message says 3.
                start = int(it - words().cbegin());
                wordbookWordsControllerLog(u"找到起始单词，从第"_qs + number(start + 1) + u"个单词开始（wordId: "_qs
                    + *startWordId + u"）"_qs);
            }
        }
        setCurrentQuickIndex(start);
        wordbookWordsControllerLog(u"快速刷词已开始，第一批"_qs + number(words().size()) + u"个单词，从第"_qs
            + number(start + 1) + u"个开始，滑动到接近末尾时自动加载下一批"_qs);
        found = true;
    } else {
        ToastUtils::showError(QStringLiteral("没有单词可以刷词"));
    }
    setIsLoadingQuickReview(false);
    co_return found;
}

// Fetches page 1 without the page-wide loading state and without preloading audio. It shows a
// message of its own only for unreadable data; the caller reports an empty list after the other
// failures.
QCoro::Task<> WordbookWordsController::loadFirstPageForQuickReview(Pager::Request request)
{
    QPointer self = this;
    const WordPageResult result = co_await fetchPage(request.page);
    if (!self || !m_pager.isCurrent(request))
        co_return;
    const PageAnswer answer = readAnswer(result);
    // A page without words ends the request as failed too, just like a refusal, and leaves the
    // totals untouched.
    if (answer.kind != PageAnswer::page || answer.words.words.isEmpty()) {
        m_pager.failed(request);
        Q_EMIT pagingChanged();
    }
    if (answer.kind == PageAnswer::broken) {
        logError(u"加载单词失败: "_qs + answer.message);
        ToastUtils::showError(QStringLiteral("加载单词失败，请稍后重试"));
        co_return;
    }
    if (answer.kind != PageAnswer::page || answer.words.words.isEmpty())
        co_return;
    setWordbookInfo(answer.words.wordbookInfo);
    m_words.append(answer.words.words);
    applyTotals(answer.words);
    m_pager.taken(request, answer.words.words.size(), m_words.items().size(), answer.words.hasNext);
    Q_EMIT pagingChanged();
    wordbookWordsControllerLog(u"已加载第一页，共"_qs + number(words().size()) + u"个单词，还有"_qs
        + (hasNext() ? QStringLiteral("更多") : QStringLiteral("无")));
}

// quickPageChanged stores its index unchecked, so the range is checked here; outside it, or
// outside the review, there is no current word.
std::optional<RuzezonWordDto> WordbookWordsController::currentQuickWord() const
{
    if (!isQuickReviewMode() || currentQuickIndex() < 0 || currentQuickIndex() >= quickReviewWords().size())
        return std::nullopt;
    return quickReviewWords().at(currentQuickIndex());
}

// Draws on two sources. Words that the list has loaded beyond the review's copy are appended
// first, without a request; only when both are level is the next page fetched. Both wait until the
// pager can load more.
QCoro::Task<> WordbookWordsController::loadMoreQuickReviewWords()
{
    const QString flags = u"isLoadingMore="_qs + wordsFlag(isLoadingMore()) + u", hasNext="_qs + wordsFlag(hasNext())
        + u", hasReachedEnd="_qs + wordsFlag(hasReachedEnd());
    wordbookWordsControllerLog(u"loadMoreQuickReviewWords 被调用: "_qs + flags);
    if (!m_pager.canLoadMore()) {
        wordbookWordsControllerLog(u"loadMoreQuickReviewWords 提前返回: "_qs + flags);
        co_return;
    }
    if (words().size() > quickReviewWords().size()) {
        // Relies on the review's words being the beginning of the list. With 40 words in the list
        // and 20 in the review, mid(20) gives the 20 that are lacking.
        const QList<RuzezonWordDto> extra = words().mid(quickReviewWords().size());
        m_quickWords.append(extra);
        wordbookWordsControllerLog(u"已追加"_qs + number(extra.size()) + u"个单词到快速刷词列表，当前共"_qs
            + number(quickReviewWords().size()) + u"个"_qs);
        co_return;
    }
    const std::optional<Pager::Request> request = m_pager.next();
    if (!request)
        co_return;
    Q_EMIT pagingChanged();
    const int page = request->page;
    QPointer self = this;
    const WordPageResult result = co_await fetchPage(page);
    if (!self)
        co_return;
    // An outdated answer is dropped without a signal, as the newer request reports for itself.
    if (m_pager.isCurrent(*request)) {
        const PageAnswer answer = readAnswer(result);
        // These two end the request as failed, whereas a refusal ends the paging below. Neither
        // shows a message; the review goes on with the words it has.
        if (answer.kind == PageAnswer::broken || answer.kind == PageAnswer::noBody) {
            if (answer.kind == PageAnswer::broken)
                logError(u"加载更多单词失败: "_qs + answer.message);
            m_pager.failed(*request);
        } else if (answer.kind == PageAnswer::page && answer.hasCode && !answer.words.words.isEmpty()) {
            // The page goes to both lists, so they stay level and the next call doesn't append the
            // same words again.
            m_words.append(answer.words.words);
            m_quickWords.append(answer.words.words);
            setHasNext(answer.words.hasNext);
            m_pager.taken(*request, answer.words.words.size(), m_words.items().size(), answer.words.hasNext);
            wordbookWordsControllerLog(u"已加载第"_qs + number(page) + u"页，追加"_qs
                + number(answer.words.words.size()) + u"个单词，当前共"_qs + number(quickReviewWords().size())
                + u"个"_qs);
        } else {
            // A refusal or an empty page: nothing more comes.
            m_pager.taken(*request, 0, m_words.items().size(), false);
        }
        Q_EMIT pagingChanged();
    }
}

// The words stay in m_quickWords; with the mode off, currentQuickWord gives nothing any more.
void WordbookWordsController::stopQuickReview()
{
    setIsQuickReviewMode(false);
    setCurrentQuickIndex(0);
    wordbookWordsControllerLog(QStringLiteral("停止快速刷词"));
}

void WordbookWordsController::preloadNextWords(int first)
{
    if (quickReviewWords().isEmpty() || !m_speech)
        return;
    // The end is cut to the list and the start to 0. With 20 words and first at 19 only the last
    // word is preloaded; an index past the end preloads nothing.
    const int end = std::min<int>(first + quickPreloadAhead, int(quickReviewWords().size()));
    for (int i = std::max(first, 0); i < end; ++i) {
        const RuzezonWordDto &word = quickReviewWords().at(i);
        // The word in view is needed first and the next one soon after, hence the falling
        // priorities. Example sentences stay at normal, even that of the word in view.
        if (!word.word.isEmpty())
            m_speech->preload(word.word, ru, i == first       ? TtsPreloadPriority::critical
                                        : i == first + 1 ? TtsPreloadPriority::high
                                                         : TtsPreloadPriority::normal);
        if (word.examples && !word.examples->isEmpty())
            m_speech->preload(*word.examples, ru, TtsPreloadPriority::normal);
    }
}

void WordbookWordsController::quickReviewOpened()
{
    if (quickReviewWords().isEmpty())
        return;
    const int index = currentQuickIndex();
    preloadNextWords(index);
    if (!m_speech->autoPlay() || index >= quickReviewWords().size())
        return;
    // A copy for the delayed call: the review's list may have been changed or cleared by the time
    // the timer fires.
    const RuzezonWordDto word = quickReviewWords().at(index);
    Timers::after(openPlayDelayMs, this, [this, word] { playPronunciation(word.wordId, word.word); });
}

// Keeps the review supplied as the user swipes: it stores the index, loads more words near the
// end, preloads the audio ahead and, with automatic playback on, speaks the word after a delay.
void WordbookWordsController::quickPageChanged(int index)
{
    setCurrentQuickIndex(index);
    // The words after the current one: with 20 words and index 16, 20 - 16 - 1 = 3 are left.
    const qsizetype left = quickReviewWords().size() - index - 1;
    if (left <= quickLoadMoreLeft && m_pager.canLoadMore()) {
        wordbookWordsControllerLog(
            u"滑动到第"_qs + number(index) + u"个单词，剩余"_qs + number(left) + u"个，触发加载更多"_qs);
        // Not awaited. Words the list already holds are appended before preloadNextWords below
        // runs; those from a new page come too late for it and wait for the next swipe.
        loadMoreQuickReviewWords();
    }
    preloadNextWords(index);
    if (!m_speech->autoPlay() || index < 0 || index >= quickReviewWords().size())
        return;
    // Not cancelled by a later swipe: each visited word starts in turn.
    const RuzezonWordDto word = quickReviewWords().at(index);
    Timers::after(pagePlayDelayMs, this, [this, word] { playPronunciation(word.wordId, word.word); });
}

void WordbookWordsController::toggleTranslation()
{
    setHideTranslation(!hideTranslation());
    ToastUtils::showInfo(hideTranslation() ? QStringLiteral("已隐藏中文翻译") : QStringLiteral("已显示中文翻译"));
}

// Uses the word's id as the key, the same as automatic playback does, so pressing while that word
// is being spoken stops it.
void WordbookWordsController::speakCurrentQuickWord()
{
    if (const std::optional<RuzezonWordDto> word = currentQuickWord())
        playPronunciation(word->wordId, word->word);
}
