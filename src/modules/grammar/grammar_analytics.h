#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The history of finished topic tests, kept in memory for the running
// program, and what it says about the learner's weak topics.

struct GrammarTestRecord
{
    QString topicId;
    double score = 0.0; // 0 to 1
};

// Nothing adds a record yet, so the history stays empty.
namespace GrammarProgressTracker {
QList<GrammarTestRecord> getTestHistory();
} // namespace GrammarProgressTracker

struct GrammarTopicAverage
{
    QString topicId;
    double average = 0.0;
    bool operator==(const GrammarTopicAverage &) const = default;
};

struct GrammarWeaknesses
{
    QStringList weakestTopics;              // at most three, lowest average first
    QList<GrammarTopicAverage> averageScores; // in the order topics first occur
    QStringList recommendations;            // one advice per weakest topic
};

namespace GrammarAnalytics {
GrammarWeaknesses analyzeWeaknesses(const QList<GrammarTestRecord> &history);
GrammarWeaknesses analyzeWeaknesses(); // over the tracker's history
// The short name used in advice; "未知知识点" for an id it does not know.
QString getTopicName(const QString &topicId);
} // namespace GrammarAnalytics
