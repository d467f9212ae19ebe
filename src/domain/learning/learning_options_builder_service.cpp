/*
 * Builds the options of one question in stages: the given right answer, the usable given wrong
 * ones, generated ones up to `perWord`, and fillers if that is still too few; then it shuffles
 * them. `used` runs through the stages, collecting the texts already taken, and is handed to the
 * generator.
 */
#include "learning_options_builder_service.h"

#include "domain/learning/distractor_generator_service.h"
#include "domain/learning/word_senses.h"
#include "logging/log_utils.h"

#include <QSet>

#include <algorithm>

namespace {
const QString learningOptionsBuilderServiceTag = QStringLiteral("LearningOptionsBuilderService");
}

LearningOptionsBuilderService::LearningOptionsBuilderService(DistractorGeneratorService &generator,
                                                             QRandomGenerator *random)
    : m_generator(generator), m_random(random)
{
}

QList<LearningOption> LearningOptionsBuilderService::buildOptionsForWord(const QList<LearningWordData> &sessionWords,
                                                                         const LearningWordData &word)
{
    const QString &correct = word.translation;
    const QString kind = word.partOfSpeech.value_or(QString()).toLower();
    const std::optional<QString> kindNote =
        word.partOfSpeech ? std::optional<QString>(u"词性: " + *word.partOfSpeech) : std::nullopt;
    QList<LearningOption> options;
    QSet<QString> used;

    // Only an option both marked correct and equal to the translation counts as the given answer;
    // stopping at the first keeps a second copy out.
    bool hasCorrect = false;
    for (const LearningOption &option : word.options) {
        if (option.isCorrect && option.text == correct) {
            used.insert(correct);
            options.append({correct, true, kindNote ? kindNote : option.explanation, std::nullopt});
            hasCorrect = true;
            break;
        }
    }

    // Wrong options that share a sense with the answer are dropped, here and among the generated
    // ones, since they would be right answers marked wrong.
    const WordSenses senses(correct);
    QStringList kept;
    for (const LearningOption &option : word.options) {
        if (option.isCorrect || option.text.isEmpty() || senses.sharedWith(option.text))
            continue;
        if (used.contains(option.text)) {
            LogUtils::printLog(learningOptionsBuilderServiceTag, u" 发现重复选项: \"" + option.text + u"\"，已跳过");
            continue;
        }
        // Without a part of speech this check is skipped. A non-empty `kind` also means
        // `partOfSpeech` holds a value, which the log line below dereferences.
        if (!kind.isEmpty() && !m_generator.isOptionMatchingPartOfSpeech(sessionWords, option.text, kind)) {
            LogUtils::printLog(learningOptionsBuilderServiceTag,
                u" 过滤掉不同词性的选项: \"" + option.text + u"\" (词性不匹配，正确答案词性: " + *word.partOfSpeech
                    + u")");
            continue;
        }
        used.insert(option.text);
        kept.append(option.text);
        options.append({option.text, false, option.explanation, std::nullopt});
    }
    if (!kept.isEmpty())
        m_generator.registerUsedDistractors(kept);

    // Adds the answer when the given options held no matching one. It must come before the count
    // below, or one distractor too many would be requested.
    if (!hasCorrect && !used.contains(correct)) {
        options.append(word.correctOption());
        used.insert(correct);
    }

    if (options.size() < LearningOption::perWord) {
        // Asks only for the shortfall: with `perWord` at four, the answer and one kept wrong
        // option leave two to generate.
        const QStringList generated =
            m_generator.generateDistractors(sessionWords, used, LearningOption::perWord - options.size(), word);
        for (const QString &text : generated) {
            if (senses.sharedWith(text)) {
                LogUtils::printLog(learningOptionsBuilderServiceTag, u" 警告：发现干扰项与正确答案重复: \"" + text + u"\"，已跳过");
                continue;
            }
            options.append({text, false, QString(), std::nullopt});
            used.insert(text);
        }
        if (options.size() < LearningOption::perWord) {
            LogUtils::printLog(learningOptionsBuilderServiceTag,
                u" 警告：无法找到足够的同词性干扰项 (" + word.partOfSpeech.value_or(QString()) + u")，当前选项数: "
                    + QString::number(options.size()));
            LearningOption::appendFillers(options, QString());
        }
    }
    // Until here the answer stands first or right behind the kept wrong options, a place the
    // learner could guess from.
    std::shuffle(options.begin(), options.end(), *m_random);
    return options;
}
