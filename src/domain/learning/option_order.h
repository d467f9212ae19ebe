#pragma once

#include <QList>
#include <QRandomGenerator>

// The order a quiz shows its options in. Content often lists the right
// answer first; shown as stored, a learner soon learns to pick A. Among the
// questions with the same number of options each position holds the answer
// its share of times (the remainder on distinct positions), in a random
// sequence, and the other options fill the remaining places at random.
namespace OptionOrder {

struct Question
{
    int options = 0;
    // -1 when the question has no right option: its options are only shuffled.
    int answer = -1;
};

// For each question, the stored indices in the order to show them: entry i
// is the option shown at position i. A question of fewer than two options
// keeps its order.
QList<QList<int>> shuffled(const QList<Question> &questions, QRandomGenerator &random);

} // namespace OptionOrder
