#pragma once

#include <QList>

#include <optional>

// One pass of a practice mode through its questions: the question shown,
// its one answer and verdict, the way on, the score and its percent. The
// mode keeps what it asks and how it judges; the run keeps the order of
// things, so every mode counts, retries and restarts by the same rules.
class QuizRun
{
public:
    // What a percent divides by: the answers given, or every question.
    enum class Base { Answered, Questions };
    // How a mode shows it: as it is, cut down, or halves up.
    enum class Rounding { Exact, Down, HalfUp };
    // A question shown in one pass; a restart, retry or move makes it stale,
    // so a delayed step of the question the learner left does nothing.
    struct Ticket
    {
        int pass = 0;
        int index = 0;
        int attempt = 0;
        bool operator==(const Ticket &) const = default;
    };

    explicit QuizRun(int count = 0) { restart(count); }

    // A new pass over `count` questions from the first, nothing answered.
    void restart(int count);
    void restart() { restart(m_count); }

    int count() const { return m_count; }
    // The question shown; `count()` once the pass went past the last.
    int index() const { return m_index; }
    bool hasQuestion() const { return m_index < m_count; }
    bool isLast() const { return m_index == m_count - 1; }
    bool finished() const { return m_count > 0 && m_index >= m_count; }
    // The shown question has its answer and shows its verdict.
    bool answered() const { return hasQuestion() && m_verdicts.at(m_index).has_value(); }
    bool lastCorrect() const { return answered() && *m_verdicts.at(m_index); }

    // The shown question's one answer; false, changing nothing, when it
    // already has one or no question shows.
    bool answer(bool correct);
    // To the next question, or past the last; false when already past it.
    bool next();
    // The shown question asked again: its answer and verdict are dropped.
    void retry();
    // Straight to a question (a mode that lets the learner go back); its
    // answer, if any, stays.
    void moveTo(int index);

    std::optional<bool> verdict(int index) const { return m_verdicts.value(index); }
    int answeredCount() const;
    int rightCount() const;
    int wrongCount() const { return answeredCount() - rightCount(); }
    // 0 when the base is 0.
    double percent(Base base, Rounding rounding) const;
    static double percentOf(int right, int of, Rounding rounding);

    Ticket ticket() const { return {m_pass, m_index, m_attempt}; }
    bool isCurrent(const Ticket &ticket) const { return ticket == this->ticket(); }

private:
    int m_count = 0;
    int m_index = 0;
    int m_pass = 0;
    int m_attempt = 0;
    QList<std::optional<bool>> m_verdicts;
};
