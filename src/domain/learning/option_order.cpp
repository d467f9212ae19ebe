#include "option_order.h"

#include <QMap>

#include <algorithm>
#include <numeric>

namespace {
template<typename T>
void shuffle(QList<T> &items, QRandomGenerator &random)
{
    for (qsizetype i = items.size() - 1; i > 0; --i)
        std::swap(items[i], items[qsizetype(random.bounded(quint32(i + 1)))]);
}

// `count` answer positions over `options` places: each place count / options
// times, the remainder on distinct places, all in a random sequence.
QList<int> positions(qsizetype count, int options, QRandomGenerator &random)
{
    QList<int> places(options);
    std::iota(places.begin(), places.end(), 0);
    QList<int> drawn;
    drawn.reserve(count);
    for (qsizetype full = count / options; full > 0; --full)
        drawn += places;
    shuffle(places, random);
    drawn += places.mid(0, count % options);
    shuffle(drawn, random);
    return drawn;
}
} // namespace

namespace OptionOrder {

QList<QList<int>> shuffled(const QList<Question> &questions, QRandomGenerator &random)
{
    // Ordered, so a seed draws the same orders on every run.
    QMap<int, QList<qsizetype>> bySize;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        if (questions.at(i).options >= 2 && questions.at(i).answer >= 0 && questions.at(i).answer < questions.at(i).options)
            bySize[questions.at(i).options].append(i);
    }
    QList<int> answerAt(questions.size(), -1);
    for (auto group = bySize.cbegin(); group != bySize.cend(); ++group) {
        const QList<int> drawn = positions(group.value().size(), group.key(), random);
        for (qsizetype k = 0; k < drawn.size(); ++k)
            answerAt[group.value().at(k)] = drawn.at(k);
    }

    QList<QList<int>> orders;
    orders.reserve(questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const Question &question = questions.at(i);
        QList<int> order(std::max(0, question.options));
        std::iota(order.begin(), order.end(), 0);
        if (question.options < 2) {
            orders.append(order);
            continue;
        }
        if (answerAt.at(i) < 0) {
            shuffle(order, random);
            orders.append(order);
            continue;
        }
        order.removeAt(question.answer);
        shuffle(order, random);
        order.insert(answerAt.at(i), question.answer);
        orders.append(order);
    }
    return orders;
}

} // namespace OptionOrder
