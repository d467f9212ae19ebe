/*
 * Turns a batch of learning words into the cards a flashcard page shows. FlashcardDeck::build
 * walks the words once in the given order, counts those lacking an id or a text as skipped and
 * copies the rest into FlashcardData values; the deck's kind decides what lands in word, sentence
 * and translation. The QVariant readers hand the optional texts to the QML properties through one
 * helper.
 */
#include "flashcard_data.h"

#include "logging/log_utils.h"

#include <QVariant>

namespace {
// The empty QVariant keeps an absent text apart from one that is present but empty.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}
} // namespace

QString FlashcardData::spokenText(bool sentenceDeck) const
{
    return sentenceDeck && sentence && !sentence->isEmpty() ? *sentence : word;
}

QVariant FlashcardData::sentenceValue() const { return optionalText(sentence); }
QVariant FlashcardData::pronunciationValue() const { return optionalText(pronunciation); }
QVariant FlashcardData::partOfSpeechValue() const { return optionalText(partOfSpeech); }
QVariant FlashcardData::exampleSentenceValue() const { return optionalText(exampleSentence); }
QVariant FlashcardData::exampleTranslationValue() const { return optionalText(exampleTranslation); }
QVariant FlashcardData::noteValue() const { return optionalText(note); }
QVariant FlashcardData::descriptionValue() const { return optionalText(description); }

FlashcardDeck FlashcardDeck::build(const QList<LearningWordData> &words, bool sentenceDeck)
{
    FlashcardDeck deck;
    deck.cards.reserve(words.size());
    const QString total = QString::number(words.size());
    for (qsizetype n = 0; n < words.size(); ++n) {
        const LearningWordData &word = words.at(n);
        if (word.id.isEmpty() || word.word.isEmpty()) {
            LogUtils::printLog(QStringLiteral("FlashcardController"),
                QStringLiteral("跳过数据不完整的单词: 位置 %1, id=%2").arg(n + 1).arg(word.id));
            ++deck.skipped;
            continue;
        }
        FlashcardData card;
        card.id = word.id;
        // A sentence deck shows a word without an example as a word card.
        const bool hasExample = word.exampleSentence && !word.exampleSentence->isEmpty();
        if (sentenceDeck) {
            card.sentence = word.exampleSentence;
            // The sentence itself becomes the card's word, so code that reads only word still gets
            // the sentence.
            card.word = hasExample ? *word.exampleSentence : word.word;
            const bool hasExampleTranslation = word.exampleTranslation && !word.exampleTranslation->isEmpty();
            // The example's translation is taken only together with its example; otherwise the
            // text and its translation would not belong together.
            card.translation = hasExample && hasExampleTranslation ? *word.exampleTranslation : word.translation;
        } else {
            card.word = word.word;
            card.translation = word.translation;
        }
        card.pronunciation = word.pronunciation;
        card.partOfSpeech = word.partOfSpeech;
        card.exampleSentence = word.exampleSentence;
        card.exampleTranslation = word.exampleTranslation;
        card.note = word.explanation;
        card.description = word.description;
        // n also counts skipped words: if the second of 12 is skipped, the second card built reads
        // "3/12".
        card.progressLabel = QString::number(n + 1) + u'/' + total;
        card.isMastered = word.isLearned;
        card.reviewCount = word.reviewCount;
        deck.cards.append(std::move(card));
    }
    return deck;
}
