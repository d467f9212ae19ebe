#pragma once

#include <QList>
#include <QRandomGenerator>

// The order a quiz shows its options in. Content often lists the right
// answer first; shown as stored, a learner soon learns to pick A. Among the
// questions whose options move over the same places each place holds the
// answer its share of times (the remainder on distinct places), in a random
// sequence, and the other options fill the remaining places at random.
namespace OptionOrder {

struct Question
{
    int options = 0;
    // -1 when the question has no right option: its options are only shuffled.
    int answer = -1;
    // Options that keep their place ("以上都正确" stays last).
    QList<int> pinned;
};

// For each question, the stored indices in the order to show them: entry i
// is the option shown at position i. Pinned options, and a question with
// fewer than two options free to move, keep their places.
QList<QList<int>> shuffled(const QList<Question> &questions, QRandomGenerator &random);

} // namespace OptionOrder
