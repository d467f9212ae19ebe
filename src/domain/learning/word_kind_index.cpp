/*
 * Sorts the translations into groups once, in the constructor, and turns a group into a TextBag
 * only when it is first asked for. Kinds, bags and words are tied by plain pointers into m_kinds
 * and m_bags, so entries of m_kinds must stay for the life of the index. A reference from sameKind
 * or all ends with resetBags.
 */
#include "word_kind_index.h"

#include "domain/learning/learning_words_response.h"

WordKindIndex::WordKindIndex(const QList<LearningWordData> &words, PartOfSpeech::Table table) : m_table(table)
{
    m_wordKinds.reserve(words.size());
    // Backwards, so that the first word of a translation is the one kept.
    for (qsizetype i = words.size() - 1; i >= 0; --i)
        m_firstByTranslation.insert(words.at(i).translation, i);
    for (const LearningWordData &word : words) {
        const Kind *kind = word.partOfSpeech ? &kindOf(*word.partOfSpeech) : nullptr;
        // Appended before the empty translations are skipped, so that position i here stays word i
        // of the list, as hasSameKind needs.
        m_wordKinds.append(kind);
        if (word.translation.isEmpty())
            continue;
        m_all.append(word.translation);
        if (!kind)
            continue;
        if (kind->mask)
            m_byMask[kind->mask].append(word.translation);
        else
            m_byLabel[kind->normalized].append(word.translation);
    }
}

WordKindIndex::Kind &WordKindIndex::kindOf(const QString &label)
{
    auto it = m_kinds.find(label);
    if (it == m_kinds.end()) {
        Kind kind;
        kind.normalized = PartOfSpeech::normalized(label);
        kind.mask = PartOfSpeech::classMask(kind.normalized, m_table);
        kind.pool = PosClassifiedDistractorPool::poolFor(label);
        it = m_kinds.emplace(label, std::move(kind)).first;
    }
    return it->second;
}

bool WordKindIndex::hasSameKind(qsizetype at, const QString &label)
{
    const Kind *word = m_wordKinds.at(at);
    if (!word)
        return false;
    const Kind &asked = kindOf(label);
    // Masks 3 and 2 share a bit and match. Two labels of no class have mask 0, which meets
    // nothing, so only equal normalized labels match.
    return asked.normalized == word->normalized || (asked.mask & word->mask) != 0;
}

TextBag &WordKindIndex::sameKind(const QString &label)
{
    Kind &kind = kindOf(label);
    if (kind.bag)
        return *kind.bag;
    // The prefix keeps the two sorts of key apart: mask 6 gives "m6", a label "6" gives "l6".
    const QString key = kind.mask ? u'm' + QString::number(kind.mask) : u'l' + kind.normalized;
    auto it = m_bags.find(key);
    if (it == m_bags.end()) {
        TextBag bag;
        if (kind.mask) {
            // A word sits in one mask group only, so one with mask 3 enters the bag once even when
            // both bits match.
            for (const auto &[groupMask, texts] : m_byMask) {
                if (groupMask & kind.mask) {
                    for (const QString &text : texts)
                        bag.add(text);
                }
            }
        } else {
            for (const QString &text : m_byLabel.value(kind.normalized))
                bag.add(text);
        }
        bag.seal();
        it = m_bags.emplace(key, std::move(bag)).first;
    }
    kind.bag = &it->second;
    return it->second;
}

TextBag &WordKindIndex::all()
{
    if (!m_allBag)
        m_allBag = TextBag::of(m_all);
    return *m_allBag;
}

void WordKindIndex::resetBags()
{
    // These pointers lead into m_bags; left set, sameKind would return a destroyed bag.
    for (auto &[label, kind] : m_kinds)
        kind.bag = nullptr;
    m_bags.clear();
    m_allBag.reset();
}
