#pragma once

#include "../traditional_learning/traditional_learning_fixture.h"
#include "modules/progressive_learning/progressive_learning_data_service.h"
#include "modules/progressive_learning/progressive_learning_models.h"

namespace ProgressiveLearning {
using TraditionalLearning::envelope;
using TraditionalLearning::FakeSpeech;
using TraditionalLearning::Fixture;
inline const QString wordsPath = TraditionalLearning::wordsPath;
inline const QString recordsPath = TraditionalLearning::recordsPath;

inline LearningWordData wordData(const QString &id, const QString &word, const QString &translation = {},
    std::optional<QString> partOfSpeech = std::nullopt, std::optional<QString> example = std::nullopt)
{
    LearningWordData data;
    data.id = id;
    data.word = word;
    data.translation = translation;
    data.partOfSpeech = std::move(partOfSpeech);
    data.exampleSentence = std::move(example);
    return data;
}

inline ProgressiveWordPtr entry(const LearningWordData &data, std::optional<UserChoice> choice = std::nullopt)
{
    auto word = std::make_shared<ProgressiveLearningWord>();
    word->wordData = data;
    word->userChoice = choice;
    return word;
}

// "w0" … with words "слово0" … and meanings "词0" ….
inline QList<LearningWordData> numberedData(int count)
{
    QList<LearningWordData> words;
    for (int i = 0; i < count; ++i)
        words.append(
            wordData(QStringLiteral("w%1").arg(i), QStringLiteral("слово%1").arg(i), QStringLiteral("词%1").arg(i)));
    return words;
}

// Replaces `word` in its group with the change applied.
template<typename Change> void answer(ProgressiveLearningGroup &group, qsizetype at, Change change)
{
    const ProgressiveWordPtr old = group.words.at(at);
    group.replaceWord(old, old->copyWith(change));
}
} // namespace ProgressiveLearning
