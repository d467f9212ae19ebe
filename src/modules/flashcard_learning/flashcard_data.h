#pragma once

#include "domain/learning/learning_words_response.h"

#include <QList>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// One card of a flashcard deck, built once from a learning word. Absent
// texts are null in QML.
struct FlashcardData
{
    Q_GADGET
    QML_VALUE_TYPE(flashcardData)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QVariant sentence READ sentenceValue CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QVariant pronunciation READ pronunciationValue CONSTANT)
    Q_PROPERTY(QVariant partOfSpeech READ partOfSpeechValue CONSTANT)
    Q_PROPERTY(QVariant exampleSentence READ exampleSentenceValue CONSTANT)
    Q_PROPERTY(QVariant exampleTranslation READ exampleTranslationValue CONSTANT)
    Q_PROPERTY(QVariant note READ noteValue CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionValue CONSTANT)
    Q_PROPERTY(QString progressLabel MEMBER progressLabel CONSTANT)
    Q_PROPERTY(int difficulty MEMBER difficulty CONSTANT)
    Q_PROPERTY(bool isMastered MEMBER isMastered CONSTANT)
    Q_PROPERTY(qint64 reviewCount MEMBER reviewCount CONSTANT)

public:
    QString id;
    // Word cards: the word. Sentence cards: the example sentence, else the word.
    QString word;
    std::optional<QString> sentence; // sentence cards only
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;
    std::optional<QString> grammarNote;
    std::optional<QString> note;
    std::optional<QString> description;
    std::optional<QString> handwriting;
    // "3/12": the word's place in the server's list, skipped words counted.
    QString progressLabel;
    int difficulty = 1;
    bool isMastered = false;
    qint64 reviewCount = 0;

    // What the card speaks for itself: the sentence of a sentence card, else its word.
    QString spokenText(bool sentenceDeck) const;
    bool operator==(const FlashcardData &) const = default;

    QVariant sentenceValue() const;
    QVariant pronunciationValue() const;
    QVariant partOfSpeechValue() const;
    QVariant exampleSentenceValue() const;
    QVariant exampleTranslationValue() const;
    QVariant noteValue() const;
    QVariant descriptionValue() const;
};

// The deck of a batch: a card per word with an id and a text, in the
// server's order.
struct FlashcardDeck
{
    QList<FlashcardData> cards;
    int skipped = 0;

    static FlashcardDeck build(const QList<LearningWordData> &words, bool sentenceDeck);
};
