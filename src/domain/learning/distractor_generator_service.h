#pragma once

#include "domain/learning/learning_words_response.h"
#include "domain/learning/text_bag.h"
#include "domain/learning/word_kind_index.h"

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Wrong answers for the questions of one learning session: from the pool of
// the word's part of speech, then from session words of the same part of
// speech, then from every pool. A text handed out once (or kept by the
// option builder) is not handed out again until clearSessionDistractors.
class DistractorGeneratorService
{
public:
    explicit DistractorGeneratorService(QRandomGenerator *random = QRandomGenerator::global());

    // At most `count` texts, none equal to the word's translation, in
    // `usedForQuestion` or handed out before in this session.
    QStringList generateDistractors(const QList<LearningWordData> &sessionWords, const QSet<QString> &usedForQuestion,
                                    qsizetype count, const LearningWordData &word);
    void registerUsedDistractors(const QStringList &texts);
    void clearSessionDistractors();
    const QSet<QString> &usedDistractorTexts() const { return m_usedDistractorTexts; }

    // Whether `optionText` is the translation of a session word (the first
    // one) whose part of speech is the same as `partOfSpeech`; true when
    // `partOfSpeech` is empty.
    bool isOptionMatchingPartOfSpeech(const QList<LearningWordData> &sessionWords, const QString &optionText,
                                      const QString &partOfSpeech);

    // Part-of-speech equality over ten classes and the morphology tags.
    static bool isSamePartOfSpeech(const QString &a, const QString &b);

private:
    // The index of `words`, built again only when another list comes.
    WordKindIndex &indexFor(const QList<LearningWordData> &words);

    QSet<QString> m_usedDistractorTexts;
    QRandomGenerator *m_random;
    // Shares the caller's list, so any change there detaches it from this
    // copy and the index is built again.
    QList<LearningWordData> m_indexedWords;
    std::optional<WordKindIndex> m_index;
    std::optional<TextBag> m_allPools;
};
