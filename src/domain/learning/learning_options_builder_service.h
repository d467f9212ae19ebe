#pragma once

#include "domain/learning/learning_words_response.h"

#include <QList>
#include <QRandomGenerator>

class DistractorGeneratorService;

// The final options of one question: the correct answer, the wrong answers
// the batch gave that are meanings of session words of the same part of
// speech, and as many generated ones as make four.
class LearningOptionsBuilderService
{
public:
    explicit LearningOptionsBuilderService(DistractorGeneratorService &generator,
                                           QRandomGenerator *random = QRandomGenerator::global());

    // At least four options (more only when the word brought more than three
    // usable wrong ones), exactly one correct, in random order.
    QList<LearningOption> buildOptionsForWord(const QList<LearningWordData> &sessionWords,
                                              const LearningWordData &word);

private:
    DistractorGeneratorService &m_generator;
    QRandomGenerator *m_random;
};
