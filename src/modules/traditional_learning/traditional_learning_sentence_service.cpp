/*
 * Runs one sentence exercise at a time, made from a word's example sentence: either putting the
 * words in order or filling in blanks. Starting it builds and shows the exercise; completing it
 * stores the result and closes it after a delay, while skipping closes it at once. Starting and
 * closing both make older delayed closes void, and every change of state is announced through
 * changed().
 */
#include "traditional_learning_sentence_service.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"

#include <cmath>

namespace {
const QString traditionalLearningSentenceServiceTag = QStringLiteral("TraditionalLearningSentenceService");
void traditionalLearningSentenceServiceLog(const QString &message)
{
    LogUtils::printLog(traditionalLearningSentenceServiceTag, message);
}
} // namespace

TraditionalLearningSentenceService::TraditionalLearningSentenceService(std::shared_ptr<SpeechPort> speech,
                                                                       QObject *parent)
    : QObject(parent), m_speech(std::move(speech))
{
}

// Randomness and time come in as arguments, so the same generator state and time give the same
// exercise. The order of the draws matters: first the kind, then the number of blanks, then their
// positions.
SentenceReconstructionData TraditionalLearningSentenceService::build(const QString &sentence,
                                                                     const QString &translation,
                                                                     QRandomGenerator &random, qint64 nowMs)
{
    SentenceReconstructionData data;
    data.originalSentence = sentence;
    data.translation = translation;
    const bool reconstruction = random.bounded(2) == 1;
    for (const QString &piece : sentence.split(u' ', Qt::SkipEmptyParts)) {
        const QString text = piece.trimmed();
        // The index is the list's size before the append, so it equals the word's position.
        // Repeated spaces add no words and leave no gaps in the numbering.
        data.words.append({text, int(data.words.size()), false, std::nullopt});
    }
    if (reconstruction) {
        data.type = SentenceReconstructionType::reconstruction;
        data.id = QStringLiteral("reconstruction_") + QString::number(nowMs);
        return data;
    }
    data.type = SentenceReconstructionType::fillInBlank;
    data.id = QStringLiteral("fill_blank_") + QString::number(nowMs);
    const int n = int(data.words.size());
    // The count runs from 2 to most. Five words give lround(3.0) = 3, so 2 or 3 blanks; ten give
    // 6, cut to 4, so 2 to 4. The lower bound of 2 also keeps the argument of bounded() at 1 or
    // more.
    const int most = std::clamp(int(std::lround(n * 0.6)), 2, 4);
    const int blanks = 2 + int(random.bounded(most - 1));
    // Positions already drawn are drawn again. The second condition ends the loop for a one-word
    // sentence, which can't hold two blanks, and keeps bounded(0) from being called for an empty
    // one. The indices stay in the order drawn, not sorted.
    while (data.blankIndices.size() < blanks && data.blankIndices.size() < n) {
        const int position = int(random.bounded(n));
        if (!data.blankIndices.contains(position))
            data.blankIndices.append(position);
    }
    for (SentenceWord &word : data.words)
        word.isBlank = data.blankIndices.contains(word.originalIndex);
    return data;
}

// Returns false without an example sentence, and then leaves the present exercise untouched and
// sends no signal.
bool TraditionalLearningSentenceService::startSentenceReconstruction(const LearningWordData &word)
{
    if (!word.exampleSentence || word.exampleSentence->trimmed().isEmpty()) {
        traditionalLearningSentenceServiceLog(QStringLiteral("当前单词没有例句，跳过句子重组"));
        return false;
    }
    QRandomGenerator random(QRandomGenerator::global()->generate());
    m_current = build(*word.exampleSentence, word.exampleTranslation.value_or(QString()), random,
                      Clock::current().nowMs());
    m_result.reset();
    m_show = true;
    m_generation.drop();
    traditionalLearningSentenceServiceLog(QStringLiteral("开始句子重组练习"));
    Q_EMIT changed();
    return true;
}

void TraditionalLearningSentenceService::close()
{
    m_show = false;
    m_current.reset();
    m_result.reset();
    m_generation.drop();
    Q_EMIT changed();
}

void TraditionalLearningSentenceService::onSentenceReconstructionCompleted(const SentenceReconstructionResult &result,
                                                                           std::function<void()> then)
{
    m_result = result;
    traditionalLearningSentenceServiceLog(QStringLiteral("句子重组练习完成: 正确=%1, 用时=%2秒")
                                              .arg(result.isCorrect ? QStringLiteral("true") : QStringLiteral("false"))
                                              .arg(result.timeSpentSeconds));
    Q_EMIT changed();
    // Takes the present number rather than a new one. If completion is reported twice for one
    // exercise, the first close voids the number and the second timer does nothing, so only one
    // `then` runs.
    const NewestWins::Ticket generation = m_generation.current();
    Timers::after(closeAfterMs, this, [this, generation, then = std::move(then)] {
        // The learner skipped, moved on or got a new exercise meanwhile.
        if (!m_generation.isCurrent(generation))
            return;
        traditionalLearningSentenceServiceLog(QStringLiteral("开始完成句子重组练习"));
        // Closing comes before `then`, so that an exercise started by `then` is not closed again
        // here.
        close();
        traditionalLearningSentenceServiceLog(QStringLiteral("句子重组练习完成"));
        if (then)
            then();
    });
}

void TraditionalLearningSentenceService::skipSentenceReconstruction(const std::function<void()> &then)
{
    traditionalLearningSentenceServiceLog(QStringLiteral("用户跳过句子重组练习"));
    close();
    if (then)
        then();
}

void TraditionalLearningSentenceService::playSentenceAudio()
{
    if (!m_current || !m_speech)
        return;
    m_speech->speak(m_current->originalSentence, QString());
}

void TraditionalLearningSentenceService::dispose()
{
    // This also voids a waiting delayed close, so its `then` will not run.
    close();
    traditionalLearningSentenceServiceLog(QStringLiteral("句子重组服务已清理"));
}
