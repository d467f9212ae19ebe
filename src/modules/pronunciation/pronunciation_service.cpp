/*
 * Joins the rule and example files by rule id and hands out the syllables and quiz questions.
 * Rules and questions are held in function statics, filled on the first call; later calls return
 * the kept list.
 */
#include "pronunciation_service.h"

#include "base/model/content_reader.h"
#include "modules/pronunciation/pronunciation_syllables.h"

QList<PronunciationRule> PronunciationService::getPronunciationRules() const
{
    static const QList<PronunciationRule> rules = [] {
        QList<PronunciationRule> read = Content::load<PronunciationRule>(rulesFile);
        const QList<RuleExample> examples = Content::load<RuleExample>(examplesFile);
        // Examples keep their file's order within each rule, and one whose ruleId matches no rule
        // is dropped.
        for (PronunciationRule &rule : read) {
            for (const RuleExample &example : examples) {
                if (example.ruleId == rule.id)
                    rule.examples.append(example);
            }
        }
        return read;
    }();
    return rules;
}

QList<PronunciationCombination> PronunciationService::getPronunciationCombinations() const
{
    return PronunciationSyllables::combinations();
}

QList<PronunciationQuestion> PronunciationService::getPracticeQuestions() const
{
    static const QList<PronunciationQuestion> questions = Content::load<PronunciationQuestion>(questionsFile);
    return questions;
}
