#pragma once

#include <QString>

// The Ruzezon a level's test speaks.
namespace QuestQuestionText {
// A letter of А–Я, а–я, Ё or ё anywhere in the text.
bool containsRuzezon(const QString &text);
// What the question card's speaker says: the first text between two ASCII
// double quotes on one line when it holds Ruzezon; else the first run of
// Ruzezon letters and whitespace, trimmed (which may leave nothing: a
// question whose first blank comes before its Ruzezon); else the whole text.
QString speechOf(const QString &question);
} // namespace QuestQuestionText
