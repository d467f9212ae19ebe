#pragma once

#include <QtGlobal>

// "The newest answer wins": each request takes a ticket, and its answer counts
// only while no later request took one and nothing dropped it in between.
//
//   const NewestWins::Ticket ticket = m_lookups.next();
//   QPointer self = this;
//   auto answer = co_await ...;
//   if (!self || !m_lookups.isCurrent(ticket))
//       co_return;
//
// drop() (a reset, a stop, a sign-out) makes every ticket out stale.
class NewestWins
{
public:
    using Ticket = quint64;

    Ticket next() { return ++m_current; }
    void drop() { ++m_current; }
    // The ticket of the newest request, for work that joins it (a timer
    // started by it) without starting a new one.
    Ticket current() const { return m_current; }
    bool isCurrent(Ticket ticket) const { return ticket == m_current; }

private:
    Ticket m_current = 0;
};
