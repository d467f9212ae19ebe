/*
 * Judges a spelling answer, stores the verdict on the group's entry and schedules the next step.
 * Both texts pass through normalizeAnswer() before they are compared, and resetState() readies the
 * helper for another try.
 */
#include "progressive_spelling_helper.h"

#include "speech/speech_port.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

namespace {
const QString spellingHelperTag = QStringLiteral("SpellingHelper");
} // namespace

ProgressiveSpellingHelper::ProgressiveSpellingHelper(std::shared_ptr<SpeechPort> speech, QObject *parent)
    : QObject(parent), m_speech(speech ? std::move(speech) : SpeechPort::app())
{ }

ProgressiveSpellingHelper::~ProgressiveSpellingHelper() = default;

bool ProgressiveSpellingHelper::isIgnoredPunctuation(QChar c)
{
    static const QString set = QStringLiteral(".,!?;:\u00AB\u00BB\"'\\()[]{}<>/@#$%^&*_+=~`|-");
    return set.contains(c);
}

// Punctuation is dropped, not replaced by a space, so "кто-то" matches "ктото" but not "кто то".
// Spaces are collapsed afterwards, which closes the gap a lone dash leaves.
QString ProgressiveSpellingHelper::normalizeAnswer(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!isIgnoredPunctuation(c))
            kept.append(c);
    }
    return kept.simplified().toLower();
}

bool ProgressiveSpellingHelper::isAnswerCorrect(const QString &answer, const QString &word)
{
    return normalizeAnswer(answer) == normalizeAnswer(word);
}

bool ProgressiveSpellingHelper::submitAnswer(ProgressiveLearningGroup &group, const ProgressiveWordPtr &word,
    std::function<void()> onNext, std::function<void()> onWrong)
{
    // Without a word nothing changes and neither callback runs.
    if (!word)
        return false;
    const bool right = isAnswerCorrect(userInput(), word->wordData.word);
    m_speech->stop();
    // The entry is looked up by id and replaced by a changed copy. If it is missing, only the
    // record is lost; the verdict still shows.
    if (const ProgressiveWordPtr entry = group.findById(word->wordData.id))
        group.replaceWord(entry, entry->copyWith([right](ProgressiveLearningWord &w) { w.spellingCorrect = right; }));
    else
        LogUtils::printLog(spellingHelperTag, QStringLiteral(" 警告：在当前组中找不到单词 ") + word->wordData.word);
    setShowResult(true);
    if (right) {
        Timers::after(nextWordDelayMs, this, [onNext = std::move(onNext)] {
            if (onNext)
                onNext();
        });
    } else {
        // The timer gets its own copies, so it does not depend on `word` later.
        const std::shared_ptr<SpeechPort> speech = m_speech;
        const QString spoken = word->wordData.word;
        Timers::after(wrongSpeechDelayMs, this, [speech, spoken] { speech->speak(spoken, QStringLiteral("ru")); });
        if (onWrong)
            onWrong();
    }
    return right;
}

void ProgressiveSpellingHelper::resetState()
{
    setShowResult(false);
    // Empty input with no result showing is what the spelling board takes as a retry.
    setUserInput(QString());
}
