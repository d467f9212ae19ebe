#pragma once

#include "domain/learning/part_of_speech.h"
#include "domain/learning/pos_classified_distractor_pool.h"
#include "domain/learning/text_bag.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <unordered_map>

struct LearningWordData;

// The translations of a word list grouped by part of speech, so that the
// words of one kind are found without comparing every word with every other:
// a label's kind is its set of classes (words whose classes meet it), or,
// for a label of no class, the label itself. Empty translations are left out.
// Labels repeat across a batch, so each is classified once.
class WordKindIndex
{
public:
    WordKindIndex(const QList<LearningWordData> &words, PartOfSpeech::Table table);

    // The translations of the words that have a part of speech the same as
    // `label`; one bag per kind, kept for later draws until resetBags.
    TextBag &sameKind(const QString &label);
    // Every translation, kept the same way.
    TextBag &all();
    void resetBags();

    // The first word whose translation is `text`, or -1.
    qsizetype firstWithTranslation(const QString &text) const { return m_firstByTranslation.value(text, -1); }
    // Whether word `at` has a part of speech the same as `label`.
    bool hasSameKind(qsizetype at, const QString &label);
    // The distractor pool `label` selects.
    std::optional<PosClassifiedDistractorPool::Pool> poolOf(const QString &label) { return kindOf(label).pool; }

private:
    struct Kind
    {
        QString normalized;
        quint32 mask = 0;
        std::optional<PosClassifiedDistractorPool::Pool> pool;
        TextBag *bag = nullptr; // in m_bags, once drawn from
    };
    Kind &kindOf(const QString &label);

    PartOfSpeech::Table m_table;
    std::map<quint32, QStringList> m_byMask; // ordered: a seed gives the same draws every run
    QHash<QString, QStringList> m_byLabel; // labels of no class
    QStringList m_all;
    QHash<QString, qsizetype> m_firstByTranslation;
    QList<const Kind *> m_wordKinds; // per word; nullptr without a part of speech
    std::unordered_map<QString, Kind> m_kinds; // by the label as written; nodes stay put
    std::map<QString, TextBag> m_bags;
    std::optional<TextBag> m_allBag;
};
