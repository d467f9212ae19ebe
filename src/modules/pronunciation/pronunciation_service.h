#pragma once

#include "modules/pronunciation/pronunciation_models.h"

#include <QList>
#include <QObject>

// The course's content: the ten rules with their examples, the 88 syllables
// and the 20 quiz questions. Each call builds new lists; nothing is kept
// beyond the files read once. Stateless: registered only so that the
// course's controller finds it.
class PronunciationService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static inline const QString rulesFile = QStringLiteral("modules/pronunciation/pronunciation_rules.json");
    static inline const QString examplesFile = QStringLiteral("modules/pronunciation/pronunciation_rule_examples.json");
    static inline const QString questionsFile = QStringLiteral("modules/pronunciation/pronunciation_questions.json");

    // In id order, each with its examples in order.
    QList<PronunciationRule> getPronunciationRules() const;
    // Consonant by consonant, each with its vowels: the play-all order.
    QList<PronunciationCombination> getPronunciationCombinations() const;
    QList<PronunciationQuestion> getPracticeQuestions() const;
};
