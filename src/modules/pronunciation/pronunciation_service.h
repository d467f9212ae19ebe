#pragma once

#include "framework/controller.h"
#include "modules/pronunciation/pronunciation_models.h"

#include <QList>

// The course's content: the ten rules with their examples, the 88 syllables
// and the 20 quiz questions. Each call builds new lists; nothing is kept
// beyond the files read once.
class PronunciationService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;

    static inline const QString rulesFile = QStringLiteral("modules/pronunciation/pronunciation_rules.json");
    static inline const QString examplesFile = QStringLiteral("modules/pronunciation/pronunciation_rule_examples.json");
    static inline const QString questionsFile = QStringLiteral("modules/pronunciation/pronunciation_questions.json");

    // In id order, each with its examples in order.
    Q_INVOKABLE QList<PronunciationRule> getPronunciationRules() const;
    // Consonant by consonant, each with its vowels: the play-all order.
    Q_INVOKABLE QList<PronunciationCombination> getPronunciationCombinations() const;
    Q_INVOKABLE QList<PronunciationQuestion> getPracticeQuestions() const;
};
