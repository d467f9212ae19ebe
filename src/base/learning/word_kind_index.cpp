/*
 * Groups the translations of a word list by part of speech and hands out, for a label, a bag of
 * those of the same kind. The constructor fills the groups; sameKind() and all() build a bag at
 * its first request and keep it until resetBags().
 */
#include "word_kind_index.h"

#include "base/bean/learning_words_response.h"

WordKindIndex::WordKindIndex(const QList<LearningWordData> &words, PartOfSpeech::Table table) : m_table(table)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        const LearningWordData &word = words.at(i);
        // The first index wins for duplicates. Empty translations are indexed too, but join no
        // group.
        if (!m_firstByTranslation.contains(word.translation))
            m_firstByTranslation.insert(word.translation, i);
        if (word.translation.isEmpty())
            continue;
        m_all.append(word.translation);
        if (!word.partOfSpeech)
            continue;
        const QString label = PartOfSpeech::normalized(*word.partOfSpeech);
        if (const quint32 mask = maskOf(label))
            m_byMask[mask].append(word.translation);
        else
            m_byLabel[label].append(word.translation);
    }
}

quint32 WordKindIndex::maskOf(const QString &normalizedLabel)
{
    const auto it = m_masks.constFind(normalizedLabel);
    if (it != m_masks.constEnd())
        return *it;
    const quint32 mask = PartOfSpeech::classMask(normalizedLabel, m_table);
    m_masks.insert(normalizedLabel, mask);
    return mask;
}

TextBag &WordKindIndex::sameKind(const QString &label)
{
    const QString normalized = PartOfSpeech::normalized(label);
    const quint32 mask = maskOf(normalized);
    // The prefix keeps mask 5 ("m5") apart from a label "5" ("l5").
    const QString key = mask ? u'm' + QString::number(mask) : u'l' + normalized;
    auto it = m_bags.find(key);
    if (it != m_bags.end())
        return it->second;
    TextBag bag;
    if (mask) {
        for (const auto &[groupMask, texts] : m_byMask) {
            // One shared bit is enough: mask 6 takes the groups 2 and 4, not 1.
            if (groupMask & mask) {
                for (const QString &text : texts)
                    bag.add(text);
            }
        }
    } else {
        for (const QString &text : m_byLabel.value(normalized))
            bag.add(text);
    }
    bag.seal();
    return m_bags.emplace(key, std::move(bag)).first->second;
}

TextBag &WordKindIndex::all()
{
    if (!m_allBag)
        m_allBag = TextBag::of(m_all);
    return *m_allBag;
}

void WordKindIndex::resetBags()
{
    // Ends the references handed out earlier; the groups stay, so bags can be rebuilt.
    m_bags.clear();
    m_allBag.reset();
}
