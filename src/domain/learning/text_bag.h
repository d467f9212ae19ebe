#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

// A set of texts drawn from in random order. Drawing k of n texts costs about
// k steps, not n: a shuffled walk that stops early only needs its first steps
// shuffled. Texts that `gone` reports are dropped for good on the way, so
// callers whose used texts only grow pay for each text once.
class TextBag
{
public:
    // Each text once; the first occurrence counts.
    void add(const QString &text)
    {
        const qsizetype before = m_seen.size();
        m_seen.insert(text);
        if (m_seen.size() != before)
            m_items.append(text);
    }
    static TextBag of(const QStringList &texts)
    {
        TextBag bag;
        for (const QString &text : texts)
            bag.add(text);
        bag.seal();
        return bag;
    }
    // Done adding: the duplicate check is not needed any more.
    void seal() { m_seen = {}; }
    qsizetype size() const { return m_items.size(); }

    // Up to `count` texts in uniformly random order, as a walk over the
    // shuffled texts would take them: `gone(t)` drops t for good, `skip(t)`
    // passes it over this time only.
    template<typename Gone, typename Skip>
    QStringList draw(qsizetype count, Gone &&gone, Skip &&skip, QRandomGenerator &random)
    {
        QStringList out;
        qsizetype i = 0;
        while (i < m_items.size() && out.size() < count) {
            const qsizetype j = i + qsizetype(random.bounded(quint64(m_items.size() - i)));
            std::swap(m_items[i], m_items[j]);
            if (gone(m_items.at(i))) {
                m_items[i] = m_items.constLast();
                m_items.removeLast();
                continue;
            }
            if (!skip(m_items.at(i)))
                out.append(m_items.at(i));
            ++i;
        }
        return out;
    }

private:
    QStringList m_items;
    QSet<QString> m_seen;
};
