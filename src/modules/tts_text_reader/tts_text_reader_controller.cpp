/*
 * Turns the text of one mixed field, or of two language fields, into a queue of segments and
 * speaks them in turn through the speech port. Edits are cut to the character limit as they
 * arrive; a start checks the length again, stops a running reading, fills the queue and launches
 * playNext with a fresh chain number. Queue and number are shared state: emptying the one or
 * changing the other ends a running loop.
 */
#include "tts_text_reader_controller.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/speech_port.h"
#include "widgets/toast_utils.h"

#include <algorithm>

using namespace TtsTextSegments;

namespace {
const QString ttsTextReaderControllerTag = QStringLiteral("TtsTextReader");
const QString typingLimitText = QStringLiteral("最多只能输入1000个字符");
const QString startLimitText = QStringLiteral("文本超过1000个字符的上限，请删减后再朗读");
} // namespace

TtsTextReaderController::TtsTextReaderController(QObject *parent)
    : BaseController(parent)
    , m_speech(SpeechPort::app())
    , m_mixed(new TextInputModel(this))
    , m_chinese(new TextInputModel(this))
    , m_russian(new TextInputModel(this))
{
}

int TtsTextReaderController::getCurrentLength() const
{
    if (isSplitMode())
        return int(characterCount(m_chinese->text()) + characterCount(m_russian->text()));
    return int(characterCount(m_mixed->text()));
}

void TtsTextReaderController::onInit()
{
    BaseController::onInit();
    for (TextInputModel *input : {m_mixed, m_chinese, m_russian})
        watch(input, &TextInputModel::textChanged, [this, input] { onTextChanged(input); });
}

void TtsTextReaderController::onClose()
{
    // A playNext still waiting on the speech port finds its number outdated when it resumes and
    // ends without touching the queue.
    m_chain.drop();
    m_queue.clear();
    BaseController::onClose();
}

void TtsTextReaderController::onTextChanged(TextInputModel *input)
{
    // Cutting the text below fires textChanged again; the flag makes that nested call return at
    // once.
    if (m_isAdjustingText || getCurrentLength() <= limit)
        return;
    m_isAdjustingText = true;
    qsizetype allowance = limit;
    if (isSplitMode()) {
        const TextInputModel *other = input == m_chinese ? m_russian : m_chinese;
        // The field being edited gets what the other leaves over. With 700 characters in the other
        // field, 400 typed here are cut to 300; if the other alone exceeds the limit, nothing
        // remains.
        allowance = std::clamp<qsizetype>(limit - characterCount(other->text()), 0, limit);
    }
    if (characterCount(input->text()) > allowance) {
        input->replaceText(leftCharacters(input->text(), allowance));
        throttleToast(typingLimitText);
    }
    m_isAdjustingText = false;
}

void TtsTextReaderController::throttleToast(const QString &text)
{
    if (m_toastThrottled)
        return;
    // Warnings during the pause are dropped, not queued, so steady typing at the limit shows one
    // toast per 2000 ms.
    m_toastThrottled = true;
    ToastUtils::showWarning(text);
    addTimer(toastPauseMs, true, [this] { m_toastThrottled = false; });
}

bool TtsTextReaderController::validateLengthBeforeStart()
{
    const int length = getCurrentLength();
    if (length > limit) {
        throttleToast(startLimitText);
        return false;
    }
    if (length == 0) {
        ToastUtils::showWarning(QStringLiteral("请输入要朗读的文本"));
        return false;
    }
    return true;
}

QCoro::Task<> TtsTextReaderController::start()
{
    if (!validateLengthBeforeStart())
        co_return;
    QPointer self = this;
    if (isReading()) {
        stopReading();
        co_await Timers::sleep(restartPauseMs);
        if (!self)
            co_return;
    }
    // The fields are read after the pause, so edits made during it count. Trimming matters because
    // text of blanks alone passes the length check above.
    const QString mixed = m_mixed->text().trimmed();
    const QString chinese = m_chinese->text().trimmed();
    const QString russian = m_russian->text().trimmed();
    QList<Segment> queue;
    if (isSplitMode()) {
        if (chinese.isEmpty() && russian.isEmpty()) {
            ToastUtils::showWarning(QStringLiteral("请输入中文或俄语文本"));
            co_return;
        }
        // All Chinese segments come before the Russian ones. The language given here decides only
        // for text without either script; Cyrillic in the Chinese field is still spoken as "ru".
        queue = buildSegments(chinese, QStringLiteral("zh")) + buildSegments(russian, QStringLiteral("ru"));
    } else {
        if (mixed.isEmpty()) {
            ToastUtils::showWarning(QStringLiteral("请输入要朗读的文本"));
            co_return;
        }
        queue = buildSegments(mixed, {});
    }
    if (queue.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("仅支持中文和俄语文本"));
        co_return;
    }
    m_queue = queue;
    setTotalSegments(int(queue.size()));
    setCurrentSegment(0);
    setIsReading(true);
    LogUtils::printLog(ttsTextReaderControllerTag, u"开始朗读，共 " + QString::number(queue.size()) + u" 段");
    playNext(m_chain.next());
}

QCoro::Task<> TtsTextReaderController::playNext(quint64 chain)
{
    QPointer self = this;
    // One step per segment; a stop empties the queue, a new start or closing
    // the page changes the chain number.
    while (self && m_chain.isCurrent(chain)) {
        if (m_queue.isEmpty()) {
            setIsReading(false);
            co_return;
        }
        const Segment segment = m_queue.takeFirst();
        // Counts from 1: with 3 segments in total, 2 remain after the first is taken, which gives
        // 1. The total must therefore be set before the loop starts.
        setCurrentSegment(totalSegments() - int(m_queue.size()));
        // This copy keeps the port alive across the awaits even if the controller is destroyed
        // meanwhile.
        const std::shared_ptr<SpeechPort> speech = m_speech;
        const bool spoken = co_await speech->speak(segment.text, segment.language);
        if (!self || !m_chain.isCurrent(chain))
            co_return;
        if (!spoken) {
            LogUtils::printLog(ttsTextReaderControllerTag, QStringLiteral("播放失败，跳过一段"));
            continue;
        }
        co_await speech->waitForCompletion(completionTimeoutMs);
    }
}

void TtsTextReaderController::pauseReading()
{
    m_speech->pause();
}

void TtsTextReaderController::resumeReading()
{
    m_speech->resume();
}

void TtsTextReaderController::stopReading()
{
    // The chain number stays as it is, so a waiting loop ends by finding the queue empty; hence it
    // is cleared before the port is stopped.
    m_queue.clear();
    setCurrentSegment(0);
    setTotalSegments(0);
    setIsReading(false);
    m_speech->stop();
}
