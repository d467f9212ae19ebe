/*
 * Works in two passes over the questions. The first groups them by their free places and draws the
 * answer places for a whole group at once; the second builds each order around the place drawn.
 * All randomness comes from the caller's generator, so changing the sequence of draws changes what
 * a seed gives.
 */
#include "option_order.h"

#include <QMap>

#include <algorithm>
#include <numeric>

namespace {
template<typename T>
void shuffle(QList<T> &items, QRandomGenerator &random)
{
    // `bounded` excludes its limit, so i + 1 lets an item stay where it is; with i, some orders
    // could never come up.
    for (qsizetype i = items.size() - 1; i > 0; --i)
        std::swap(items[i], items[qsizetype(random.bounded(quint32(i + 1)))]);
}

// `count` picks among `places` places: each place count / places times,
// the remainder on distinct places, all in a random sequence.
QList<int> balanced(qsizetype count, int places, QRandomGenerator &random)
{
    QList<int> all(places);
    std::iota(all.begin(), all.end(), 0);
    QList<int> drawn;
    drawn.reserve(count);
    for (qsizetype full = count / places; full > 0; --full)
        drawn += all;
    // For 7 picks among 3 places, two full rounds are in `drawn` by now and the shuffled `all`
    // gives the seventh.
    shuffle(all, random);
    drawn += all.mid(0, count % places);
    shuffle(drawn, random);
    return drawn;
}

QList<int> freePlaces(const OptionOrder::Question &question)
{
    QList<int> free;
    for (int k = 0; k < question.options; ++k) {
        if (!question.pinned.contains(k))
            free.append(k);
    }
    return free;
}

bool answerMoves(const OptionOrder::Question &question, const QList<int> &free)
{
    // An answer of -1 is never among the free places, so it fails here too.
    return free.size() >= 2 && free.contains(question.answer);
}
} // namespace

namespace OptionOrder {

QList<QList<int>> shuffled(const QList<Question> &questions, QRandomGenerator &random)
{
    QList<QList<int>> free;
    free.reserve(questions.size());
    // Questions by the places their answer moves over; ordered, so a seed
    // draws the same orders on every run.
    QMap<QList<int>, QList<qsizetype>> byPlaces;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        free.append(freePlaces(questions.at(i)));
        if (answerMoves(questions.at(i), free.last()))
            byPlaces[free.last()].append(i);
    }
    QList<int> answerAt(questions.size(), -1);
    for (auto group = byPlaces.cbegin(); group != byPlaces.cend(); ++group) {
        const QList<int> drawn = balanced(group.value().size(), int(group.key().size()), random);
        // A draw is an index into the group's places, not a place: with places {0, 2}, a draw of 1
        // means place 2.
        for (qsizetype k = 0; k < drawn.size(); ++k)
            answerAt[group.value().at(k)] = group.key().at(drawn.at(k));
    }

    QList<QList<int>> orders;
    orders.reserve(questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const Question &question = questions.at(i);
        QList<int> order(std::max(0, question.options));
        std::iota(order.begin(), order.end(), 0);
        QList<int> movers = free.at(i);
        if (movers.size() >= 2) {
            const bool placed = answerAt.at(i) >= 0;
            if (placed)
                movers.removeOne(question.answer);
            shuffle(movers, random);
            QList<int> places = free.at(i);
            if (placed) {
                order[answerAt.at(i)] = question.answer;
                places.removeOne(answerAt.at(i));
            }
            // Both lists lost one entry if the answer was placed, so their sizes match.
            for (qsizetype k = 0; k < places.size(); ++k)
                order[places.at(k)] = movers.at(k);
        }
        orders.append(order);
    }
    return orders;
}

} // namespace OptionOrder
