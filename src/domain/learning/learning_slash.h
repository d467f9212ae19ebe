#pragma once

#include "domain/learning/vocabulary_api.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// Marking a word as known for a word book ("斩词"), as the learning modes ask
// and send it.
namespace LearningSlash {

// Asks the learner about `word`: true to slash, false or nothing otherwise.
using Confirmation = std::function<QCoro::Task<std::optional<bool>>(QString word)>;

// The standard confirmation dialog (false without a window).
QCoro::Task<std::optional<bool>> askWithDialog(QString word);
QString confirmText(const QString &word);

// Sends the slash of `wordId` and shows how it went; true when the server took it.
QCoro::Task<bool> send(VocabularyApi api, QString wordbookId, QString learningMode, QString wordId);

} // namespace LearningSlash
