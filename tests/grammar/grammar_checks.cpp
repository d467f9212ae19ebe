/*
 * Checks grammar topics and turns the results into text for the tests. checkTopic decides once,
 * from the topic's id, whether stress marks are allowed and passes that on to its examples and
 * rules. Each check gathers its faults in a Collector of its own and returns them, and the caller
 * appends them in reading order, with places numbered from one.
 */
#include "grammar_checks.h"

#include <QSet>

namespace {
constexpr QChar stressMark(0x0301);

// Letters of any script count, and the stress mark with them, so a match cannot end between a
// vowel and its mark.
bool isWordChar(QChar c)
{
    return c.isLetter() || c == stressMark;
}

// Where `part` stands in `text` as whole words from `from` on, or -1.
qsizetype findWords(const QString &text, const QString &part, qsizetype from)
{
    // The boundary is required only on a side where `part` itself has a word character, so a
    // highlight ending in punctuation can still match. `part` must not be empty.
    for (qsizetype at = text.indexOf(part, from); at >= 0; at = text.indexOf(part, at + 1)) {
        const bool startsWord = at == 0 || !isWordChar(text.at(at - 1)) || !isWordChar(part.front());
        const qsizetype end = at + part.size();
        const bool endsWord = end == text.size() || !isWordChar(text.at(end)) || !isWordChar(part.back());
        if (startsWord && endsWord)
            return at;
    }
    return -1;
}

// Gathers the faults of one check. With `stress` true the marks are allowed and only empty texts
// are reported.
struct Collector
{
    QList<GrammarChecks::Fault> faults;
    bool stress = false;

    void text(const QString &where, const QString &value)
    {
        if (value.trimmed().isEmpty())
            faults.append({where, u"empty"_qs, u"空文本"_qs});
        if (!stress && value.contains(stressMark))
            faults.append({where, u"stress"_qs, value});
    }
};
} // namespace

namespace GrammarChecks {

// Topics about pronunciation need the marks in their texts; in any other topic a mark is a fault.
bool stressAllowed(const QString &topicId)
{
    static const QSet<QString> phonetic{u"stress_patterns"_qs, u"intonation_patterns"_qs, u"phonetic_assimilation"_qs};
    return phonetic.contains(topicId);
}

QList<Fault> checkExample(const GrammarExample &example, const QString &where, bool stress)
{
    Collector c{{}, stress};
    c.text(where + u" russian"_qs, example.russian);
    c.text(where + u" chinese"_qs, example.chinese);
    c.text(where + u" explanation"_qs, example.explanation);
    if (example.highlights.isEmpty() || example.highlights.size() > 6)
        c.faults.append({where, u"count"_qs, u"重点词应有 1 到 6 个，有 "_qs + QString::number(example.highlights.size())});
    // Highlights must follow the order of the sentence without overlapping. In "Я читаю книгу" the
    // highlight "книгу" is found at 8 and moves `from` to 13; "читаю" listed after it is then out
    // of order.
    qsizetype from = 0;
    for (qsizetype i = 0; i < example.highlights.size(); ++i) {
        const QString &highlight = example.highlights.at(i);
        const QString place = where + u" highlight "_qs + QString::number(i + 1);
        c.text(place, highlight);
        // Already reported as empty by the line above, and findWords cannot take it.
        if (highlight.isEmpty())
            continue;
        const qsizetype at = findWords(example.russian, highlight, from);
        if (at < 0) {
            // A second search from the start tells a highlight in the wrong order from one that is
            // not in the sentence at all.
            const bool elsewhere = findWords(example.russian, highlight, 0) >= 0;
            c.faults.append({place, u"highlight"_qs,
                             u"「"_qs + highlight + (elsewhere ? u"」不在前一个重点词之后"_qs : u"」不是句中原样的词"_qs)});
            // `from` stays where it was, so one bad highlight does not make the following ones
            // fail.
            continue;
        }
        from = at + highlight.size();
    }
    return c.faults;
}

QList<Fault> checkRule(const GrammarRule &rule, const QString &where, bool stress)
{
    Collector c{{}, stress};
    c.text(where + u" title"_qs, rule.title);
    c.text(where + u" description"_qs, rule.description);
    // The loop below would pass over a rule without examples in silence, so that is reported here.
    if (rule.examples.isEmpty())
        c.faults.append({where, u"count"_qs, u"规则没有示例"_qs});
    for (qsizetype i = 0; i < rule.examples.size(); ++i)
        c.text(where + u" example "_qs + QString::number(i + 1), rule.examples.at(i));
    return c.faults;
}

QList<Fault> checkTopic(const GrammarTopic &topic)
{
    const bool stress = stressAllowed(topic.id());
    Collector c{{}, stress};
    const QString id = topic.id();
    c.text(id + u" title"_qs, topic.title());
    c.text(id + u" subtitle"_qs, topic.subtitle());
    c.text(id + u" description"_qs, topic.description());
    c.text(id + u" category"_qs, topic.category());
    for (qsizetype i = 0; i < topic.keyPoints().size(); ++i)
        c.text(id + u" 要点 "_qs + QString::number(i + 1), topic.keyPoints().at(i));
    for (qsizetype i = 0; i < topic.examples().size(); ++i)
        c.faults += checkExample(topic.examples().at(i), id + u" 例句 "_qs + QString::number(i + 1), stress);
    for (qsizetype i = 0; i < topic.rules().size(); ++i)
        c.faults += checkRule(topic.rules().at(i), id + u" 规则 "_qs + QString::number(i + 1), stress);
    return c.faults;
}

// One line per fault; no faults give an empty string.
QString report(const QList<Fault> &faults)
{
    QStringList lines;
    for (const Fault &fault : faults)
        lines.append(fault.toString());
    return lines.join(u'\n');
}

// Keeps order and repeats, so a comparison also shows how often a rule was broken.
QStringList rulesOf(const QList<Fault> &faults)
{
    QStringList rules;
    for (const Fault &fault : faults)
        rules.append(fault.rule);
    return rules;
}

QStringList idsOf(const QList<GrammarTopic> &topics)
{
    QStringList ids;
    for (const GrammarTopic &topic : topics)
        ids.append(topic.id());
    return ids;
}

} // namespace GrammarChecks
