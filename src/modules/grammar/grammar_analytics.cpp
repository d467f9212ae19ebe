/*
 * Turns a list of test records into a report on weak topics. Scores are summed per topic id,
 * averaged, then ranked, and up to three of the lowest averages each receive a line of advice
 * built from the topic's display name and its average. The overload without arguments feeds the
 * tracker's history through the same path, so an empty history gives three empty lists. Nothing is
 * kept between calls except constant tables.
 */
#include "grammar_analytics.h"

#include <QHash>

#include <algorithm>

namespace {
struct Tally
{
    double total = 0.0;
    int count = 0;
};

QString adviceFor(double average)
{
    if (average < 0.5)
        return QStringLiteral("：建议重新学习基础概念");
    if (average >= 0.7)
        return QStringLiteral("：接近掌握，继续巩固");
    return QStringLiteral("：需要更多练习");
}
} // namespace

QList<GrammarTestRecord> GrammarProgressTracker::getTestHistory()
{
    static const QList<GrammarTestRecord> history;
    return history;
}

GrammarWeaknesses GrammarAnalytics::analyzeWeaknesses(const QList<GrammarTestRecord> &history)
{
    // A QHash has no dependable iteration order, so the ids are also listed here as they first
    // occur.
    QStringList order;
    QHash<QString, Tally> tallies;
    for (const GrammarTestRecord &record : history) {
        auto found = tallies.find(record.topicId);
        if (found == tallies.end()) {
            order.append(record.topicId);
            // The iterator is taken from insert, since the one from find still points at the end.
            found = tallies.insert(record.topicId, {});
        }
        found->total += record.score;
        ++found->count;
    }
    GrammarWeaknesses result;
    for (const QString &id : order) {
        const Tally &tally = tallies.value(id);
        // Scores 0.4 and 0.6 for one topic give 1.0 / 2 = 0.5. Each id in the order list has a
        // count of at least 1, so the max only guards the divisor.
        result.averageScores.append({id, tally.total / std::max(tally.count, 1)});
    }
    // Sorting works on a copy, because averageScores has to stay in first-tested order.
    QList<GrammarTopicAverage> sorted = result.averageScores;
    // Equal averages keep the order their topics were first tested in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GrammarTopicAverage &a, const GrammarTopicAverage &b) { return a.average < b.average; });
    for (qsizetype i = 0; i < sorted.size() && i < 3; ++i) {
        result.weakestTopics.append(sorted.at(i).topicId);
        result.recommendations.append(getTopicName(sorted.at(i).topicId) + adviceFor(sorted.at(i).average));
    }
    return result;
}

GrammarWeaknesses GrammarAnalytics::analyzeWeaknesses()
{
    return analyzeWeaknesses(GrammarProgressTracker::getTestHistory());
}

QString GrammarAnalytics::getTopicName(const QString &topicId)
{
    static const QHash<QString, QString> names{
        {u"noun_cases"_qs, u"名词变格"_qs},          {u"verb_aspects"_qs, u"动词体"_qs},
        {u"adjective_agreement"_qs, u"形容词一致性"_qs}, {u"word_order"_qs, u"语序"_qs},
        {u"pronouns"_qs, u"代词"_qs},                {u"numerals"_qs, u"数词"_qs},
        {u"prepositions"_qs, u"前置词"_qs},          {u"tenses"_qs, u"时态"_qs},
        {u"voice"_qs, u"语态"_qs},                   {u"conditionals"_qs, u"条件句"_qs},
        {u"comparison"_qs, u"比较级"_qs},            {u"participles"_qs, u"形动词"_qs},
        {u"gerunds"_qs, u"副动词"_qs},               {u"complex_sentences"_qs, u"复合句"_qs},
        {u"mood_modality"_qs, u"语气情态"_qs},       {u"lexical_grammar"_qs, u"词汇语法"_qs},
        {u"phonetic_grammar"_qs, u"语音语法"_qs},    {u"stylistic_grammar"_qs, u"文体语法"_qs},
    };
    // An id missing from the table still yields a name, so advice text never starts empty.
    return names.value(topicId, u"未知知识点"_qs);
}
