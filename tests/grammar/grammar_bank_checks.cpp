/*
 * Checks grammar questions one by one and then a bank as a whole, returning faults rather than
 * stopping at the first. checkBank compares ids, topics and forms by position, and passes each
 * question to checkQuestion, which settles the options by form and leaves the rest to checkTexts.
 * The form is read from the question's wording alone by formOf, so a changed lead-in also changes
 * which options are expected.
 */
#include "grammar_bank_checks.h"

#include <QRegularExpression>
#include <QSet>

namespace {
// The combining acute accent: a character of its own after the vowel, so contains() finds it in
// any stressed word.
constexpr QChar accent(0x0301);
// The order counts: the lists are compared element by element, and checkBank takes index 1 for
// "错误".
const QStringList judgement{QStringLiteral("正确"), QStringLiteral("错误")};

// The accent is a mark, not a letter, and is let in by name so that it does not end a word.
// Chinese characters are letters of another script and do end one, so a Cyrillic word written
// right against them still stands whole.
bool isRuzezonOrLatin(QChar c)
{
    return c == accent || (c.isLetter() && (c.script() == QChar::Script_Cyrillic || c.script() == QChar::Script_Latin));
}

// Whether `part` stands in `text` as whole Ruzezon or Latin words.
bool containsWords(const QString &text, const QString &part)
{
    // A hit inside a longer word is passed over and the search goes on: for "дом" in "домик дом"
    // position 0 fails on the "и" behind it, position 6 succeeds. A side of `part` that is no such
    // letter needs no boundary. `part` must not be empty, as its first and last characters are
    // read.
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1)) {
        const qsizetype end = at + part.size();
        if ((at == 0 || !isRuzezonOrLatin(text.at(at - 1)) || !isRuzezonOrLatin(part.front()))
            && (end == text.size() || !isRuzezonOrLatin(text.at(end)) || !isRuzezonOrLatin(part.back())))
            return true;
    }
    return false;
}

// The words a question gives in brackets for the learner to put in form:
// "(прочитать)", "(ходить/идти)".
QStringList hintsOf(const QString &question)
{
    static const QRegularExpression bracket(u"\\(([^()]*)\\)"_qs);
    QStringList hints;
    for (const QRegularExpressionMatch &m : bracket.globalMatch(question))
        hints += m.captured(1).split(u'/');
    // Lower case here needs lower case at the caller, which converts the option before looking it
    // up.
    for (QString &hint : hints)
        hint = hint.trimmed().toLower();
    return hints;
}
} // namespace

namespace GrammarBankChecks {

QChar formOf(const QString &question)
{
    // Each lead-in includes its full-width colon, so "判断：" cannot match "判断正误：" and the order of
    // the list does not matter.
    static const QList<std::pair<QString, QChar>> leadIns{
        {u"判断正误："_qs, u'J'}, {u"判断句子正误："_qs, u'J'}, {u"判断："_qs, u'J'}, {u"填空："_qs, u'F'},
        {u"翻译："_qs, u'T'},     {u"纠正错误："_qs, u'E'},     {u"完成句子："_qs, u'S'},
    };
    for (const auto &[leadIn, form] : leadIns) {
        if (question.startsWith(leadIn))
            return form;
    }
    if (question.startsWith(u"选择"_qs))
        return u'C';
    // Only the full-width question mark makes a plain question; an ASCII one ends up as '?'.
    return question.endsWith(u'？') ? u'P' : u'?';
}

QList<Fault> checkQuestion(const GrammarQuestion &q)
{
    QList<Fault> faults;
    const bool judged = formOf(q.question) == u'J';
    if (judged ? q.options != judgement : q.options.size() != 4)
        faults.append({q.id.isEmpty() ? u"(无编号)"_qs : q.id, u"options"_qs,
                       (judged ? u"判断题的选项应为“正确”“错误”："_qs : u"应有四个选项："_qs) + q.options.join(u" | "_qs)});
    // The texts are checked even when the options are already at fault, so one run reports both.
    return faults + checkTexts(q);
}

QList<Fault> checkTexts(const GrammarQuestion &q)
{
    QList<Fault> faults;
    const QString where = q.id.isEmpty() ? u"(无编号)"_qs : q.id;
    const auto text = [&](const QString &field, const QString &value) {
        if (value.trimmed().isEmpty())
            faults.append({where + u' ' + field, u"empty"_qs, u"空文本"_qs});
        if (value.contains(accent))
            faults.append({where + u' ' + field, u"stress"_qs, value});
    };
    text(u"id"_qs, q.id);
    text(u"topicId"_qs, q.topicId);
    text(u"question"_qs, q.question);
    text(u"explanation"_qs, q.explanation);
    for (const QString &option : q.options)
        text(u"option"_qs, option);

    // Options are compared exactly; two that differ only in case or spacing count as distinct.
    if (QSet<QString>(q.options.cbegin(), q.options.cend()).size() != q.options.size())
        faults.append({where, u"repeated"_qs, q.options.join(u" | "_qs)});
    // The checks after the gap read the right option by this index, so a bad one ends the function
    // here. An empty option list always ends here too.
    if (q.correctIndex < 0 || q.correctIndex >= q.options.size()) {
        faults.append({where, u"answer"_qs, QString::number(q.correctIndex)});
        return faults;
    }
    // Six in a row are found in any longer run, but not in a gap of exactly five.
    if (q.question.contains(u"______"_qs))
        faults.append({where, u"gap"_qs, u"空格应为五个下划线"_qs});

    const QString &right = q.options.at(q.correctIndex);
    const QStringList hints = hintsOf(q.question);
    for (qsizetype i = 0; i < q.options.size(); ++i) {
        const QString &wrong = q.options.at(i);
        // A wrong option may be quoted if it is part of the right one, since quoting the right one
        // quotes it too, or if it is the bracketed hint. An empty option is also skipped here,
        // being contained in every string, and so never reaches containsWords.
        if (i == q.correctIndex || q.options.size() == 2 || right.contains(wrong) || hints.contains(wrong.toLower()))
            continue;
        if (containsWords(q.explanation, wrong))
            faults.append({where, u"explanation"_qs, u"解释提到了错误选项「"_qs + wrong + u"」"_qs});
    }
    return faults;
}

QList<Fault> checkBank(const QList<GrammarQuestion> &bank, const BankShape &shape)
{
    QList<Fault> faults;
    // A wrong count does not stop the check; the questions present are still compared one by one.
    if (bank.size() != shape.forms.size())
        faults.append({shape.prefix, u"count"_qs,
                       u"应有 %1 题，有 %2 题"_qs.arg(shape.forms.size()).arg(bank.size())});
    QList<int> rightAt{0, 0, 0, 0};
    QStringList answeredFalse;
    for (qsizetype i = 0; i < bank.size(); ++i) {
        const GrammarQuestion &q = bank.at(i);
        // Ids count from one: with prefix "tense" the question at index 0 must be "tense_1".
        const QString id = shape.prefix + u'_' + QString::number(i + 1);
        if (q.id != id)
            faults.append({id, u"id"_qs, q.id});
        if (q.topicId != shape.topicId)
            faults.append({id, u"topic"_qs, q.topicId});
        const QChar form = formOf(q.question);
        // A bank longer than its shape has no form to compare at the extra positions, and at(i)
        // would be out of range.
        if (i < shape.forms.size() && form != shape.forms.at(i))
            faults.append({id, u"form"_qs, u"应为 "_qs + shape.forms.at(i) + u"，是 "_qs + form + u"："_qs + q.question});
        faults += checkQuestion(q);
        // The index is tested first because it picks one of the four counters; checkQuestion has
        // reported a bad one but not removed it.
        if (q.options.size() == 4 && q.correctIndex >= 0 && q.correctIndex < 4)
            ++rightAt[q.correctIndex];
        if (q.options.size() == 2 && q.correctIndex == 1)
            answeredFalse.append(q.id);
    }
    if (rightAt != shape.rightAt) {
        QStringList counts;
        for (int n : rightAt)
            counts.append(QString::number(n));
        faults.append({shape.prefix, u"answers"_qs, u"正确选项在A/B/C/D的次数为 "_qs + counts.join(u'/')});
    }
    // Compared as lists, so the shape has to name these ids in bank order.
    if (answeredFalse != shape.answeredFalse)
        faults.append({shape.prefix, u"judgements"_qs, u"答“错误”的判断题为 "_qs + answeredFalse.join(u", "_qs)});
    return faults;
}

} // namespace GrammarBankChecks
