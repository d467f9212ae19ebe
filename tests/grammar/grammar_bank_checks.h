#pragma once

#include "grammar_checks.h"

// The checks every grammar question is held to, and a bank's shape: its
// forms by position, the places of its right answers and the judgements it
// answers "错误".
namespace GrammarBankChecks {

using GrammarChecks::Fault;

// The form a question's lead-in names: 'C' choice ("选择…"), 'F' "填空：",
// 'T' "翻译：", 'J' "判断：", "判断正误：" or "判断句子正误：", 'E' "纠正错误：",
// 'S' "完成句子：", 'P' a plain question ending in "？"; '?' for none of them.
QChar formOf(const QString &question);

// No empty text and no stress mark; a judgement has the two options
// "正确", "错误", any other form four; and the checks of checkTexts.
QList<Fault> checkQuestion(const GrammarQuestion &question);
// All but the count of options, for banks that set their own: no empty
// text and no stress mark; the options distinct and the answer among them;
// every gap five underscores; the explanation of a four-option question
// quotes no wrong option but the word the question gives in brackets.
QList<Fault> checkTexts(const GrammarQuestion &question);

struct BankShape
{
    QString prefix;  // "tense": ids "tense_1", "tense_2", …
    QString topicId;
    QString forms;   // one form letter per position
    QList<int> rightAt; // over the four-option questions: how many right at A, B, C, D
    QStringList answeredFalse; // the judgements whose statement does not hold
};

// The bank against its shape, and each of its questions checked.
QList<Fault> checkBank(const QList<GrammarQuestion> &bank, const BankShape &shape);

} // namespace GrammarBankChecks
