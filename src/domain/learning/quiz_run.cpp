/*
 * Steps through a fixed number of questions with one optional verdict for each. m_index runs from
 * 0 to m_count, and at m_count no question shows, so answer, next and retry change nothing.
 */
#include "quiz_run.h"

#include <algorithm>

void QuizRun::restart(int count)
{
    m_count = std::max(0, count);
    m_index = 0;
    // Not reset with the other counters, so a ticket of an earlier pass fails to match even at the
    // same index and attempt.
    ++m_pass;
    m_attempt = 0;
    m_verdicts = QList<std::optional<bool>>(m_count);
}

bool QuizRun::answer(bool correct)
{
    if (!hasQuestion() || answered())
        return false;
    m_verdicts[m_index] = correct;
    return true;
}

bool QuizRun::next()
{
    if (!hasQuestion())
        return false;
    ++m_index;
    m_attempt = 0;
    return true;
}

void QuizRun::retry()
{
    if (!hasQuestion())
        return;
    m_verdicts[m_index].reset();
    ++m_attempt;
}

void QuizRun::moveTo(int index)
{
    // The upper bound is m_count itself, which ends the pass.
    m_index = std::clamp(index, 0, m_count);
    m_attempt = 0;
}

int QuizRun::answeredCount() const
{
    return int(std::count_if(m_verdicts.cbegin(), m_verdicts.cend(), [](const auto &v) { return v.has_value(); }));
}

int QuizRun::rightCount() const
{
    return int(std::count(m_verdicts.cbegin(), m_verdicts.cend(), std::optional<bool>(true)));
}

double QuizRun::percent(Base base, Rounding rounding) const
{
    // With 10 questions, 4 answered and 3 of them right, Answered gives 75 and Questions gives 30.
    return percentOf(rightCount(), base == Base::Answered ? answeredCount() : m_count, rounding);
}

double QuizRun::percentOf(int right, int of, Rounding rounding)
{
    if (of <= 0)
        return 0.0;
    switch (rounding) {
    case Rounding::Down:
        // In integers: 29 of 100 would read 28 through a double.
        return double(right * 100 / of);
    case Rounding::HalfUp:
        // Integer halves round up, exactly: 1 of 8 is 12.5 %, shown as 13.
        return double((200 * right + of) / (2 * of));
    case Rounding::Exact:
        break;
    }
    return right * 100.0 / of;
}
