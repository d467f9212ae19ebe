/*
 * Looks up stress marks for typed text and speaks the results. A query goes to the service as one
 * word or as a batch, fills the result model, starts fetching clips and records the text in the
 * stored history. Queries and playbacks each draw tickets from their own counter, and after an
 * await a coroutine goes on only if the controller still exists and its ticket is the newest.
 * Whoever holds the newest ticket is therefore the one that resets the loading or playing state.
 */
#include "stress_controller.h"

#include "base/sp_service.h"
#include "domain/morphology/stress_service.h"
#include "domain/morphology/word_stress_state.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "widgets/toast_utils.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
const QString stressControllerTag = QStringLiteral("StressController");

// The stressed words worth speaking: successful answers that found a stress.
QStringList speakableWords(const QList<StressResult> &results)
{
    // Order and duplicates are kept, because the joined text that is spoken is built from this
    // list.
    QStringList words;
    for (const StressResult &result : results) {
        if (result.isStressed())
            words.append(result.stressedWord);
    }
    return words;
}

// Fetches the clips of a query's words, and for several the text "播放全部"
// speaks, while the page goes on; a later query does not stop it.
QCoro::Task<> preloadStressResults(std::shared_ptr<SpeechPort> speech, QList<StressResult> results)
{
    // The parameters are taken by value: the coroutine outlives the call that started it and may
    // outlive the controller.
    const QStringList words = speakableWords(results);
    if (words.isEmpty())
        co_return;
    co_await speech->preloadBatch(words);
    // This must join the words exactly as playAll() does, or the clip fetched here is for another
    // text. A single word is already covered by the batch.
    if (words.size() > 1)
        co_await speech->preload(words.join(u' '), QStringLiteral("ru"), TtsPreloadPriority::high);
}

QString failureOr(const std::optional<QString> &error, const QString &fallback)
{
    // An empty error text counts as none, so the page does not show a blank failure.
    return error && !error->isEmpty() ? *error : fallback;
}
} // namespace

StressController::StressController(std::shared_ptr<StressService> service, std::shared_ptr<SpeechPort> speech)
    : m_service(service ? std::move(service) : std::make_shared<StressService>()),
      m_speech(speech ? std::move(speech) : SpeechPort::app())
{ }

StressController::~StressController() = default;

void StressController::onInit()
{
    const QStringList stored = storedHistory.read(SpService::to());
    // The cut matters only when the stored list is longer than the limit; the shortened list is
    // not written back until the history next changes.
    if (!stored.isEmpty())
        setQueryHistory(stored.mid(0, historyLimit));
}

void StressController::onClose()
{
    stop();
}

QCoro::Task<> StressController::query()
{
    const QString text = inputText().trimmed();
    // Whatever runs already is outrun by this query, even a blank one.
    const NewestWins::Ticket generation = m_queryGeneration.next();
    if (text.isEmpty()) {
        // A query that was outrun returns without touching the loading flag, so the blank query
        // has to end it here.
        setIsLoading(false);
        setErrorMessage(QStringLiteral("请输入俄语单词或句子"));
        co_return;
    }
    setIsLoading(true);
    setErrorMessage({});
    QPointer self = this;
    // The local copy keeps the service alive through the await even if the controller is destroyed
    // meanwhile.
    const std::shared_ptr<StressService> service = m_service;
    if (isSingleWord(text)) {
        const Result<StressResult> answer = co_await service->getStress(text);
        // The order matters: the QPointer is tested before any member is read. An outdated query
        // leaves the loading flag alone, since the newer one owns it.
        if (!self || !m_queryGeneration.isCurrent(generation))
            co_return;
        if (!answer) {
            setErrorMessage(u"查询出错: " + answer.error());
        } else if (answer->success) {
            showResults({answer.value()});
            addToHistory(text);
        } else {
            showResults({});
            setErrorMessage(failureOr(answer->error, QStringLiteral("查询失败")));
        }
    } else {
        // Text without a space also gets here when it is too long: 60 letters in a row become a
        // batch of one word.
        const QStringList words = extractWords(text);
        if (words.isEmpty()) {
            setErrorMessage(QStringLiteral("未找到有效的俄语单词"));
            setIsLoading(false);
            co_return;
        }
        const Result<BatchStressResult> answer = co_await service->getBatchStress(words);
        if (!self || !m_queryGeneration.isCurrent(generation))
            co_return;
        if (!answer) {
            setErrorMessage(u"查询出错: " + answer.error());
        } else if (answer->success) {
            showResults(answer->results);
            addToHistory(text);
        } else {
            setErrorMessage(failureOr(answer->error, QStringLiteral("批量查询失败")));
        }
    }
    setIsLoading(false);
}

void StressController::showResults(QList<StressResult> results)
{
    // The model is filled before the list is moved into the preload below. That task is not
    // awaited, so the results show without waiting for clips.
    m_results.setItems(results);
    if (!results.isEmpty())
        preloadStressResults(m_speech, std::move(results));
}

void StressController::selectFromHistory(const QString &entry)
{
    setInputText(entry);
    // query() reads its text from the input property, which therefore has to be set first.
    query();
}

void StressController::clearInput()
{
    setInputText({});
    clearResults();
}

void StressController::clearResults()
{
    m_results.setItems({});
    setErrorMessage({});
}

void StressController::clearHistory()
{
    setQueryHistory({});
    saveHistory();
}

void StressController::addToHistory(const QString &text)
{
    QStringList history = queryHistory();
    // A repeated query keeps its old place in the history and causes no write.
    if (history.contains(text))
        return;
    history.prepend(text);
    // At most one entry is added per call, so one removal is enough: 20 entries become 21, and the
    // oldest, at the end, goes.
    if (history.size() > historyLimit)
        history.removeLast();
    setQueryHistory(history);
    saveHistory();
}

void StressController::saveHistory() const
{
    if (!storedHistory.write(SpService::to(), queryHistory()))
        LogUtils::printLog(stressControllerTag, QStringLiteral("保存查询历史失败"));
}

QCoro::Task<> StressController::playWord(QString stressedWord)
{
    // While anything plays, a press only stops it, even a press on another word; a second press is
    // needed to start that one.
    if (isPlayingAudio()) {
        co_await stop();
        co_return;
    }
    co_await speak(stressedWord, u"正在播放: " + stressedWord, {}, QStringLiteral("重音单词播放失败"));
}

QCoro::Task<> StressController::playAll()
{
    if (results().isEmpty())
        co_return;
    if (isPlayingAudio()) {
        co_await stop();
        co_return;
    }
    const QStringList words = speakableWords(results());
    if (words.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可播放的重音结果"));
        co_return;
    }
    co_await speak(words.join(u' '), playingAllText, QStringLiteral("正在播放所有重音结果"),
        QStringLiteral("所有重音结果播放失败"));
}

QCoro::Task<> StressController::speak(QString text, QString status, QString started, QString failed)
{
    // Taking the ticket before the await outdates the end timer and any unfinished start of an
    // earlier playback.
    const NewestWins::Ticket playback = m_playGeneration.next();
    setIsPlayingAudio(true);
    setCurrentPlayingText(status);
    QPointer self = this;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    const bool playing = co_await speech->speak(text, QStringLiteral("ru"));
    if (!self || !m_playGeneration.isCurrent(playback))
        co_return;
    if (!playing) {
        ToastUtils::showError(failed);
        endPlayback();
        co_return;
    }
    if (!started.isEmpty())
        ToastUtils::showInfo(started);
    // The speech service does not say when a clip ends: the state ends by
    // the estimate, unless a stop or a newer playback came first.
    Timers::after(playbackEstimateMs(text), this, [this, playback] {
        // If word A's timer fires after word B has started, A's ticket is no longer current and
        // B's playing state stays.
        if (m_playGeneration.isCurrent(playback))
            endPlayback();
    });
}

QCoro::Task<> StressController::stop()
{
    // Stopping takes a ticket too, so a start still waiting for the speech service cannot report
    // success or set a timer afterwards.
    const NewestWins::Ticket stopped = m_playGeneration.next();
    QPointer self = this;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    co_await speech->stop();
    // The playing state ends only once the speech port has answered, and not if a new playback
    // began during that wait.
    if (self && m_playGeneration.isCurrent(stopped))
        endPlayback();
}

void StressController::endPlayback()
{
    setIsPlayingAudio(false);
    setCurrentPlayingText({});
}

void StressController::copyStressedWord(const QString &stressedWord) const
{
    WordStressState::copyStressedWord(stressedWord);
}

QString StressController::chipText(const QString &entry)
{
    // Exactly 20 characters stay whole; 21 become the first 20 plus the dots, 23 in all.
    return entry.size() > chipTextLength ? entry.left(chipTextLength) + u"..." : entry;
}

QString StressController::ratingOf(double confidence, bool hasStress)
{
    return StressConfidence::label(StressConfidence::of(confidence, hasStress), QStringLiteral("无重音"));
}

bool StressController::isSingleWord(const QString &text)
{
    return !text.contains(u' ') && text.size() <= singleWordMaxLength;
}

QStringList StressController::extractWords(const QString &text)
{
    // With Unicode properties on, \s also matches blanks outside ASCII, such as the no-break space
    // in pasted text.
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (const QString &piece : text.split(blanks, Qt::SkipEmptyParts)) {
        const QString word = piece.trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

qint64 StressController::playbackEstimateMs(const QString &text)
{
    // 3 characters give 0.9 s, raised to 1 s; 12 give 3.6 s; 34 give 10.2 s, cut to 10 s. The size
    // counts UTF-16 units, so a combining stress mark counts as a character.
    const double seconds = std::clamp(double(text.size()) * 0.3, 1.0, 10.0);
    return std::clamp<qint64>(std::llround(seconds * 1000), 1000, 10000);
}
