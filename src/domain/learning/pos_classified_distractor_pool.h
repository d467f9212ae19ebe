#pragma once

#include "base/model/json_fields.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <optional>

// Chinese meanings of the ten parts of speech, compiled into the program
// (content/distractor_pools.json), for wrong answers when a batch's own words do not
// give enough. Every operation returns a fresh list the caller may change.
class PosClassifiedDistractorPool
{
public:
    // In the order of getAllPools.
    enum Pool {
        Nouns,
        Verbs,
        Adjectives,
        Adverbs,
        Pronouns,
        Numerals,
        Prepositions,
        Conjunctions,
        Interjections,
        Particles,
        PoolCount
    };

    // The ten pools one after another; texts of several pools come once per pool.
    static QStringList getAllPools();
    // The label's pool, or an empty list when the label is empty or names none.
    static QStringList getPoolByPartOfSpeech(const QString &label);
    // Up to `count` texts of the label's pool in random order, none equal to `excluded`.
    static QStringList getRandomDistractors(qsizetype count, const QString &excluded, const QString &label,
                                            QRandomGenerator &random = *QRandomGenerator::global());
    static QStringList getRandomDistractors(qsizetype count, const QString &excluded, Pool pool,
                                            QRandomGenerator &random);

    // The pool a label selects: the first class, in a fixed order, one of
    // whose labels the lower-cased, trimmed label contains.
    static std::optional<Pool> poolFor(const QString &label);
    // Read-only views, for callers that copy only what they take.
    static const QStringList &pool(Pool pool);
    // Every text of every pool, each once, in the order of getAllPools.
    static const QStringList &distinctTexts();

    // A record of the content file: a pool by its name ("nouns") and its texts.
    struct PoolRecord
    {
        QString id;
        QStringList texts;
        static Result<PoolRecord> fromJson(const Json &object);
    };
};
