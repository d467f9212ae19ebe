/*
 * Runs one sentence exercise from opening to its single report. open() builds a fresh state,
 * starts the audio preloads and notes the time; placing and removing words then change that state
 * until check() locks in the answer and starts a timer. Either the timer or continueNow() leads to
 * report(), which emits completed() once per opening. The views read the state through
 * answerSlots() and bankWords() and refresh on changed().
 */
#include "sentence_reconstruction_model.h"

#include "speech/speech_port.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QCoroTask>

namespace {
const QString sentenceReconstructionModelTag = QStringLiteral("SentenceReconstructionWidget");

// Counts the preloads of one opening; whoever comes last (all answers or
// the time-out) writes the closing line.
struct PreloadRound
{
    int total = 0;
    int answered = 0;
    int loaded = 0;
    bool finished = false;
};

// The text and both shared pointers are taken by value, because the coroutine can outlive the loop
// that started it.
QCoro::Task<> preloadOne(std::shared_ptr<SpeechPort> speech, QString text, std::shared_ptr<PreloadRound> round)
{
    const bool ok = co_await speech->preloadAudio(text, QString());
    // After the time-out has closed the round, late answers are neither counted nor logged.
    if (round->finished)
        co_return;
    if (ok)
        ++round->loaded;
    else
        LogUtils::printLog(sentenceReconstructionModelTag,
            QStringLiteral("音频预加载失败: ") + text + QStringLiteral(", 错误: 未能加载"));
    // Failures count as answered too, so the round still closes: three words with one failure log
    // 2/3.
    if (++round->answered == round->total) {
        round->finished = true;
        LogUtils::printLog(sentenceReconstructionModelTag,
            QStringLiteral("音频预加载完成: %1/%2").arg(round->loaded).arg(round->total));
    }
}
} // namespace

SentenceReconstructionModel::SentenceReconstructionModel(QObject *parent)
    : QObject(parent), m_speech(SpeechPort::app())
{
}

SentenceReconstructionModel::~SentenceReconstructionModel() = default;

// Unreadable input yields a default exercise and a warning in the log, so the caller always gets a
// value.
SentenceReconstructionData sentenceExerciseLiteral(const QVariantMap &object)
{
    const std::optional<SentenceReconstructionData> data = SentenceExercise::fromJson(object);
    if (!data)
        LogUtils::printLog(
            sentenceReconstructionModelTag, QStringLiteral("句子练习数据无法读取"), {}, LogLevel::Warning);
    return data.value_or(SentenceReconstructionData {});
}

// Assigning equal data again keeps the learner's progress; only different data opens a new
// exercise.
void SentenceReconstructionModel::setSentenceData(const SentenceReconstructionData &data)
{
    if (data == m_data)
        return;
    m_data = data;
    open(data, QRandomGenerator::global()->generate());
}

void SentenceReconstructionModel::cancelReport()
{
    if (!m_reportTimer)
        return;
    m_reportTimer->stop();
    // report() can run inside this timer's own callback, so the timer is deleted later and not on
    // the spot.
    m_reportTimer->deleteLater();
}

// The old timer is cancelled first, or it could report the new exercise before it is answered.
// Signals come last, when state, flag and start time all belong to the new one. The same seed
// gives the random generator the same sequence.
void SentenceReconstructionModel::open(const SentenceReconstructionData &data, quint32 seed)
{
    cancelReport();
    QRandomGenerator random(seed);
    m_state = std::make_unique<SentenceReconstructionState>(data, random);
    m_reported = false;
    preloadAudio();
    m_openedMs = Clock::current().nowMs();
    Q_EMIT sentenceDataChanged();
    Q_EMIT changed();
}

void SentenceReconstructionModel::preloadAudio()
{
    if (!m_speech)
        return;
    auto round = std::make_shared<PreloadRound>();
    QStringList texts;
    for (const SentenceWord &word : m_state->data().words) {
        if (!word.text.isEmpty())
            texts.append(word.text);
    }
    // Set before any preload starts: one that finishes at once already compares its count with the
    // total.
    round->total = int(texts.size());
    if (texts.isEmpty())
        return;
    Timers::after(preloadTimeoutMs, this, [round] {
        if (round->finished)
            return;
        round->finished = true;
        LogUtils::printLog(sentenceReconstructionModelTag, QStringLiteral("音频预加载超时"));
        LogUtils::printLog(sentenceReconstructionModelTag, QStringLiteral("音频预加载完成: 0/0"));
    });
    for (const QString &text : texts)
        preloadOne(m_speech, text, round);
}

QList<SentenceAnswerSlot> SentenceReconstructionModel::answerSlots() const
{
    QList<SentenceAnswerSlot> slots;
    if (!m_state)
        return slots;
    const QList<SentenceWord> &answer = m_state->answer();
    for (int i = 0; i < m_state->slotCount(); ++i) {
        // Tells apart a placed word, a placed word whose text is empty, and a free slot. With four
        // slots and two words, slots 2 and 3 have both flags false.
        const bool has = i < answer.size();
        const QString text = has ? answer.at(i).text : QString();
        slots.append({text, has && !text.isEmpty(), has && text.isEmpty(), m_state->isPositionRight(i)});
    }
    return slots;
}

QStringList SentenceReconstructionModel::bankWords() const
{
    QStringList words;
    if (!m_state)
        return words;
    // The bank holds positions in the sentence's word list, so equal words stay distinct. The
    // order here matches the bankIndex that placeFromBank() takes.
    for (int position : m_state->bank())
        words.append(m_state->data().words.at(position).text);
    return words;
}

void SentenceReconstructionModel::placeFromBank(int bankIndex)
{
    if (!m_state || m_state->checked() || bankIndex < 0 || bankIndex >= m_state->bank().size())
        return;
    // Read before place(), after which the index may no longer mean the same word.
    const QString text = m_state->data().words.at(m_state->bank().at(bankIndex)).text;
    // Spoken whether or not there is room; a failure stays silent.
    if (m_speech)
        m_speech->speak(text, QString());
    if (m_state->place(bankIndex))
        Q_EMIT changed();
}

void SentenceReconstructionModel::removeFromSlot(int slot)
{
    if (m_state && m_state->remove(slot))
        Q_EMIT changed();
}

void SentenceReconstructionModel::check()
{
    if (!m_state || m_state->checked() || !m_state->canSubmit())
        return;
    m_state->check();
    m_reportTimer = Timers::after(reportAfterMs, this, [this] { report(); });
    Q_EMIT changed();
}

void SentenceReconstructionModel::continueNow()
{
    if (checked())
        report();
}

// The timer and continueNow() may both get here; m_reported lets only the first through.
void SentenceReconstructionModel::report()
{
    if (m_reported || !m_state)
        return;
    m_reported = true;
    cancelReport();
    // A clock set back gives 0, never a negative time. The span runs up to this report, pause
    // after check() included, and is cut to whole seconds: 7900 ms gives 7.
    const qint64 elapsed = std::max<qint64>(0, Clock::current().nowMs() - m_openedMs);
    const SentenceReconstructionResult result {m_state->isCorrect(), int(elapsed / 1000)};
    Q_EMIT changed();
    // Emitted last, with a result already built, so a listener may open the next exercise from its
    // handler.
    Q_EMIT completed(result);
}
