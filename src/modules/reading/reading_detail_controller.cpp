/*
 * Shows one article and reads it aloud, either straight through or one paragraph on request. The
 * article is fetched by id or taken from the route's arguments, then split into paragraphs and
 * rows. Each reading draws a ticket from m_loops, and the coroutines compare it after their waits,
 * so a stop, a step back or a close retires an old reading that is still suspended.
 * currentParagraphIndex holds the place in the article and outlives a stop, while isReading and
 * isContinuousReading tell whether something is being read and in which of the two ways.
 */
#include "reading_detail_controller.h"

#include "design/contrast.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "framework/route_instance.h"
#include "logging/log_utils.h"
#include "platform/app_fonts.h"
#include "speech/app_audio_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"
#include "widgets/toast_utils.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString readingDetailControllerTag = QStringLiteral("ReadingDetailController");
const QString singleParagraphStatus = QStringLiteral("正在朗读段落...");

// Turns the zero-based index into the number shown: index 0 gives 正在朗读第1段 plus the suffix.
QString paragraphStatus(int index, const QString &suffix)
{
    return u"正在朗读第" + QString::number(index + 1) + u"段" + suffix;
}
} // namespace

ReadingDetailController::ReadingDetailController(
    QString articleId, std::optional<Article> article, const ArticleService *service, QObject *parent)
    : BaseController(parent)
    , m_service(service ? service : &ArticleService::instance())
    , m_articleId(std::move(articleId))
    , m_initialArticle(std::move(article))
    , m_rows(this)
{
}

ReadingDetailController *ReadingDetailController::fromRoute(const RouteInstance &route)
{
    const QVariant argument = route.arguments();
    std::optional<Article> article;
    // canConvert alone would also accept another type that merely converts to Article, so the
    // exact type is compared too.
    if (argument.canConvert<Article>() && argument.metaType() == QMetaType::fromType<Article>())
        article = argument.value<Article>();
    return new ReadingDetailController(route.parameter(QStringLiteral("id")), article);
}

void ReadingDetailController::onInit()
{
    BaseController::onInit();
    // Not awaited, so a slow connection test does not hold back the article.
    testHybridTtsService();
    setReadingRateValue(0.0);
    // An id wins over a record that was handed in as well.
    if (!m_articleId.isEmpty()) {
        loadArticleDetail();
        return;
    }
    // Opened with the record itself: nothing is fetched ahead, no related list.
    if (m_initialArticle) {
        m_article = m_initialArticle;
        initializeParagraphs(*m_article);
        Q_EMIT articleChanged();
    }
}

QCoro::Task<> ReadingDetailController::testHybridTtsService()
{
    if (QPointer<HybridTtsService> tts = HybridTtsService::to())
        co_await tts->testEdgeTtsConnection();
}

QCoro::Task<> ReadingDetailController::loadArticleDetail()
{
    QPointer self = this;
    showLoading(QStringLiteral("正在加载文章..."));
    const QString id = m_articleId;
    const std::optional<Article> found = co_await m_service->getArticleByIdAsync(id);
    if (!self)
        co_return;
    if (!found) {
        LogUtils::printLog(readingDetailControllerTag, u"文章不存在: " + id);
        hideLoading();
        ToastUtils::showError(QStringLiteral("文章不存在或加载失败"));
        Navigation::instance().back();
        co_return;
    }
    m_article = found;
    initializeParagraphs(*found);
    Q_EMIT articleChanged();
    const Article loaded = *found;
    // The article is already announced at this point. Audio comes before the related list, and the
    // loading state ends only after both.
    co_await preloadArticleAudio(loaded);
    if (!self)
        co_return;
    co_await loadRelatedArticles(loaded);
    if (self)
        hideLoading();
}

// Rebuilds paragraphs and rows together and sets the place back to the start. The index becomes -1
// because the reading loop speaks the paragraph after the current one. Translation choices live in
// m_translationVisibility, not in the rows, so they survive a rebuild.
void ReadingDetailController::initializeParagraphs(const Article &article)
{
    const QStringList paragraphs = ReadingParagraphs::split(article.content);
    QList<ParagraphRow> rows = ReadingParagraphs::rows(paragraphs, article.translationText());
    for (ParagraphRow &row : rows)
        row.translationShown = isParagraphTranslationVisible(row.index);
    setParagraphs(paragraphs);
    m_rows.setItems(std::move(rows));
    setCurrentParagraphIndex(-1);
    setReadingCompleted(false);
}

// The article is taken by value, since a reference could dangle once the coroutine has suspended.
QCoro::Task<> ReadingDetailController::loadRelatedArticles(Article article)
{
    QPointer self = this;
    setIsLoadingRelated(true);
    const QList<Article> related =
        co_await m_service->getRelatedArticles(article.category, article.id, article.difficulty);
    if (!self)
        co_return;
    setRelatedArticles(related);
    setIsLoadingRelated(false);
}

QCoro::Task<> ReadingDetailController::preloadArticleAudio(Article article)
{
    QPointer<TtsPreloadManager> preloader = TtsPreloadManager::to();
    if (!preloader)
        co_return;
    const QStringList texts = ReadingParagraphs::preloadTexts(article.content);
    co_await preloader->preloadArticle(texts, article.title);
}

// Acts as a toggle: during any reading, a single paragraph included, it stops; otherwise it starts
// the loop. A stop keeps currentParagraphIndex, so after a stop at index 3 the next call goes on
// with index 4.
QCoro::Task<> ReadingDetailController::readArticle(Article article)
{
    if (isReading()) {
        co_await stopAudio();
        co_return;
    }
    // An article read to its end starts over, also when a single paragraph
    // was still speaking as the completion mark fell due and so kept it off.
    if (readingCompleted() || (!paragraphs().isEmpty() && currentParagraphIndex() >= paragraphs().size())) {
        // A finished article of five paragraphs leaves the index at 5; from -1 the loop's first
        // step lands on 0.
        setCurrentParagraphIndex(-1);
        setReadingCompleted(false);
    }
    m_stopRequested = false;
    // Drawn before the first wait, so that a stop during the session's start has a ticket to drop.
    const NewestWins::Ticket loop = m_loops.next();
    if (paragraphs().isEmpty())
        initializeParagraphs(article);
    QPointer self = this;
    if (QPointer<AppAudioService> session = AppAudioService::to()) {
        const QString title = article.title;
        co_await session->startForeground(QStringLiteral("文章朗读中"), title);
        if (!self)
            co_return;
        // A stop while the session started retires this loop.
        if (isRetired(loop))
            co_return;
    }
    setIsContinuousReading(true);
    setIsReading(true);
    co_await playNextParagraph(loop);
}

// Speaks from the paragraph after the current one to the end under a single ticket. The index
// advances before speech starts, so it names the paragraph in progress. When the ticket is out of
// date the loop leaves without resetting anything, because the stop or the newer reading has
// already set the state.
QCoro::Task<> ReadingDetailController::playNextParagraph(NewestWins::Ticket loop)
{
    QPointer self = this;
    while (!paragraphs().isEmpty()) {
        const int index = currentParagraphIndex() + 1;
        setCurrentParagraphIndex(index);
        // Stepping past the last paragraph marks the end; the index stays there, and readArticle
        // recognises a finished article by it.
        if (index >= paragraphs().size()) {
            completePlayback();
            co_return;
        }
        const QString text = paragraphs().at(index);
        if (isRetired(loop))
            co_return;
        applyPlaybackRate();
        QPointer<HybridTtsService> tts = HybridTtsService::to();
        // Stays false without a speech service, so that case takes the same error path as a failed
        // start.
        bool started = false;
        if (tts) {
            TtsSpeakOptions options;
            options.language = QStringLiteral("ru");
            options.voice = tts->voice();
            options.customRate = readingRate();
            // Two equal paragraphs in a row are meant to be heard twice.
            options.repeat = true;
            started = co_await tts->speak(text, options);
        }
        // Must come before the check of started: speech cut off by a stop would otherwise be
        // reported as a failure.
        if (!self || !m_loops.isCurrent(loop))
            co_return;
        if (!started) {
            setStatusText({});
            setHighlightedParagraphIndex(-1);
            ToastUtils::showError(QStringLiteral("段落朗读失败，请重试"));
            co_await stopAudio();
            co_return;
        }
        setStatusText(paragraphStatus(index, QStringLiteral("...")));
        setHighlightedParagraphIndex(index);
        scrollToCurrentParagraph();
        // Not awaited, so the following paragraphs are prepared while this one is being spoken.
        preloadNextParagraphs();
        ToastUtils::showInfo(paragraphStatus(index, {}));
        const bool current = co_await waitForParagraphCompletion(text, loop);
        if (!self || !current || isRetired(loop))
            co_return;
        if (!isReading() || !isContinuousReading())
            co_return;
    }
}

// Waits in two stages: it polls until the service reports playing, then waits for the end, limited
// by completionTimeoutMs. If playing is not seen within startPolls polls, or there is no service,
// an estimated duration takes the place of the second stage. The result is false when the
// controller is gone or the ticket is no longer current, and callers must then leave the state
// alone.
QCoro::Task<bool> ReadingDetailController::waitForParagraphCompletion(QString paragraph, NewestWins::Ticket loop)
{
    QPointer self = this;
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    for (int poll = 0; poll < startPolls && tts && !tts->isPlaying(); ++poll) {
        co_await Timers::sleep(startPollMs);
        if (!self || !m_loops.isCurrent(loop))
            co_return false;
    }
    if (tts && tts->isPlaying()) {
        co_await tts->waitForCompletion(completionTimeoutMs);
    } else {
        co_await waitWithTimeEstimation(paragraph, loop);
    }
    // self is tested first because m_loops belongs to the controller, which may be gone after the
    // wait.
    co_return self && m_loops.isCurrent(loop);
}

// Sleeps through the estimate in slices, so a retired loop ends after the current slice instead of
// after the whole estimate.
QCoro::Task<> ReadingDetailController::waitWithTimeEstimation(QString paragraph, NewestWins::Ticket loop)
{
    QPointer self = this;
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    const double storedRate = tts ? tts->rate() : 0.0;
    qint64 left = ReadingParagraphs::estimatedWaitMs(paragraph, storedRate);
    while (left > 0) {
        if (isRetired(loop))
            co_return;
        // The last slice is only what remains, so the sleeps add up to the estimate.
        const qint64 slice = std::min(left, waitSliceMs);
        co_await Timers::sleep(slice);
        if (!self)
            co_return;
        left -= slice;
    }
}

QCoro::Task<> ReadingDetailController::preloadNextParagraphs()
{
    const int from = currentParagraphIndex() + 1;
    // Cuts the range at the end of the article: with five paragraphs, index 3 leaves at most index
    // 4 to prepare, and at index 4 both bounds meet at 5 and nothing is queued.
    const int to = std::min<int>(currentParagraphIndex() + 1 + preloadAhead, int(paragraphs().size()));
    if (from >= to)
        co_return;
    QPointer<TtsPreloadManager> preloader = TtsPreloadManager::to();
    if (!preloader)
        co_return;
    const QStringList texts = paragraphs().mid(from, to - from);
    co_await preloader->preloadBatch(texts);
}

// Asks the view to follow the reading, but gives way to a user who is scrolling.
void ReadingDetailController::scrollToCurrentParagraph()
{
    if (isUserScrolling())
        return;
    const qint64 now = Clock::current().nowMs();
    if (now - m_lastAutoScrollMs < scrollThrottleMs)
        return;
    // Stamped only when a request goes out, so skipped calls do not lengthen the throttle.
    m_lastAutoScrollMs = now;
    Q_EMIT scrollRequested(currentParagraphIndex());
}

// Ends the reading at once but sets the completion mark only after finishingMs, which leaves the
// closing status text on show until then.
void ReadingDetailController::completePlayback()
{
    setIsReading(false);
    setStatusText(QStringLiteral("朗读完成"));
    setIsContinuousReading(false);
    setHighlightedParagraphIndex(-1);
    ToastUtils::showSuccess(QStringLiteral("文章朗读已完成"));
    // Cancels a completion still pending from an earlier reading, so that just the newest sets the
    // mark; deleting null does nothing.
    delete m_finishing;
    m_finishing = Timers::after(finishingMs, this, [this] {
        // A reading started meanwhile keeps its own state.
        if (isReading())
            return;
        setReadingCompleted(true);
        setStatusText({});
    });
}

// Speaks one paragraph outside the loop and leaves currentParagraphIndex alone, so the place in
// the article is kept. While something is being read it only stops that.
QCoro::Task<> ReadingDetailController::readParagraph(QString text)
{
    if (isReading()) {
        co_await stopAudio();
        co_return;
    }
    QPointer self = this;
    m_stopRequested = false;
    const NewestWins::Ticket loop = m_loops.next();
    setIsContinuousReading(false);
    // Set before speech is awaited, so a second call during the start counts as a stop.
    setIsReading(true);
    setStatusText(singleParagraphStatus);
    applyPlaybackRate();
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    QPointer<TtsSettingsManager> settings = TtsSettingsManager::to();
    bool started = false;
    if (tts) {
        TtsSpeakOptions options;
        options.language = QStringLiteral("ru");
        options.voice = settings ? settings->voice() : QString();
        options.customRate = readingRate();
        started = co_await tts->speak(text, options);
    }
    if (!self || !m_loops.isCurrent(loop))
        co_return;
    if (!started) {
        ToastUtils::showError(QStringLiteral("段落朗读失败"));
        co_await stopAudio();
        co_return;
    }
    ToastUtils::showInfo(QStringLiteral("正在朗读当前段落"));
    // Not awaited: this call ends once speech has begun, and the watcher resets the state at the
    // end.
    idleAfterParagraph(text, loop);
}

QCoro::Task<> ReadingDetailController::idleAfterParagraph(QString text, NewestWins::Ticket loop)
{
    QPointer self = this;
    const bool current = co_await waitForParagraphCompletion(text, loop);
    // Its end makes the reader idle, unless a stop or another reading came first.
    if (self && current && !m_stopRequested && isReading() && !isContinuousReading())
        becomeIdle();
}

// Clears the signs of playback but neither the index nor the completion mark, so a stop keeps the
// reader's place.
void ReadingDetailController::becomeIdle()
{
    setIsReading(false);
    setStatusText({});
    setIsContinuousReading(false);
    setHighlightedParagraphIndex(-1);
}

// Retires the reading before its first wait. The ticket has to be dropped before the service
// stops, since the loop may wake on that stop and must then find itself out of date instead of
// moving on to the next paragraph.
QCoro::Task<> ReadingDetailController::stopAudio()
{
    m_stopRequested = true;
    m_loops.drop();
    becomeIdle();
    QPointer self = this;
    if (QPointer<HybridTtsService> tts = HybridTtsService::to())
        co_await tts->stop();
    if (!self)
        co_return;
    if (QPointer<AppAudioService> session = AppAudioService::to())
        co_await session->stopForeground();
}

QCoro::Task<> ReadingDetailController::playPreviousParagraph()
{
    if (!isContinuousReading())
        co_return;
    if (currentParagraphIndex() < 1) {
        ToastUtils::showInfo(QStringLiteral("已经是第一段了"));
        co_return;
    }
    QPointer self = this;
    co_await stopAudio();
    if (!self)
        co_return;
    // The loop adds one before it speaks: from index 3 this gives 1 and index 2 is heard; from
    // index 1 it gives -1 and the first paragraph plays.
    setCurrentParagraphIndex(currentParagraphIndex() - 2);
    // stopAudio has just cleared both flags, and without them the loop would end after one
    // paragraph.
    setIsContinuousReading(true);
    setIsReading(true);
    m_stopRequested = false;
    // Taken after stopAudio, which would have dropped a ticket drawn earlier.
    const NewestWins::Ticket loop = m_loops.next();
    co_await playNextParagraph(loop);
}

void ReadingDetailController::setReadingRate(double rate)
{
    const double clamped = ReadingParagraphs::clampRate(rate);
    setReadingRateValue(clamped);
    // The service's copy of the rate is also what the estimated wait reads.
    if (HybridTtsService *tts = HybridTtsService::to())
        tts->setRate(clamped);
    applyPlaybackRate();
}

void ReadingDetailController::applyPlaybackRate()
{
    // The reading rate is an offset from normal speed: 0.0 plays at 1.0, and 0.25 at 1.25.
    if (TtsAudioPlayer *player = TtsAudioPlayer::to())
        player->setPlaybackRate(1.0 + readingRate());
}

// An empty result stands for the default family, MarckScript is mapped to the name held in
// AppFonts, and other names pass through unchanged.
QString ReadingDetailController::familyFor(const QString &fontFamily) const
{
    if (fontFamily == FontSettings::defaultFamily)
        return {};
    if (fontFamily == QLatin1String("MarckScript"))
        return QString::fromLatin1(AppFonts::marckScript);
    return fontFamily;
}

bool ReadingDetailController::isLight(const QColor &colour) const
{
    // A luminance of exactly 0.5 counts as dark.
    return Contrast::luminance(colour) > 0.5;
}

void ReadingDetailController::toggleParagraphTranslation(int index)
{
    const bool shown = !isParagraphTranslationVisible(index);
    // Recorded even when no row has this index, so the next rebuild of the rows can apply it.
    m_translationVisibility.insert(index, shown);
    if (index >= 0 && index < m_rows.items().size()) {
        // Changed as a copy and handed back through replaceAt, so the update goes through the
        // model.
        ParagraphRow row = m_rows.at(index);
        row.translationShown = shown;
        m_rows.replaceAt(index, row);
    }
}

void ReadingDetailController::updateFontSize(double size)
{
    changeFontSettings([&](FontSettings &look) { look.fontSize = size; });
}

void ReadingDetailController::updateFontFamily(const QString &family)
{
    changeFontSettings([&](FontSettings &look) { look.fontFamily = family; });
}

void ReadingDetailController::updateFontColor(const QColor &colour)
{
    changeFontSettings([&](FontSettings &look) { look.fontColor = colour; });
}

void ReadingDetailController::updateBackgroundColor(const QColor &colour)
{
    changeFontSettings([&](FontSettings &look) { look.backgroundColor = colour; });
}

// Edits a copy of the settings and assigns it whole, so the four update methods differ only in the
// field they touch.
void ReadingDetailController::changeFontSettings(const std::function<void(FontSettings &)> &change)
{
    FontSettings next = fontSettings();
    change(next);
    setFontSettings(next);
}

// Runs the four updates one after another. The size comes from resetFontSize, a separate constant
// from the 14 a new FontSettings starts with.
void ReadingDetailController::resetFontSettings()
{
    updateFontSize(resetFontSize);
    updateFontFamily(FontSettings::defaultFamily);
    updateFontColor(QColor(0, 0, 0));
    updateBackgroundColor(QColor(255, 255, 255));
}

// Repeats the synchronous part of stopAudio instead of calling it, because stopAudio gives up once
// the controller is gone, while the services still have to be stopped.
void ReadingDetailController::onClose()
{
    m_stopRequested = true;
    m_loops.drop();
    becomeIdle();
    setReadingCompleted(false);
    closeSpeech();
    BaseController::onClose();
}

QCoro::Task<> ReadingDetailController::closeSpeech()
{
    // Runs past the controller: it holds the app-wide services by guard only.
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    QPointer<TtsPreloadManager> preloader = TtsPreloadManager::to();
    QPointer<AppAudioService> session = AppAudioService::to();
    if (preloader)
        preloader->clearQueue();
    if (tts)
        co_await tts->stop();
    if (!preloader)
        co_return;
    // Hung on the preloader, as the controller may be gone by then. The second clearQueue removes
    // what was queued while speech was stopping, and the foreground session ends last.
    Timers::after(closeSettleMs, preloader, [preloader, session] {
        preloader->clearQueue();
        preloader->clearCompletedTasks();
        if (session)
            session->stopForeground();
    });
}
