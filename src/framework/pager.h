#pragma once

#include "framework/newest_wins.h"

#include <QtGlobal>

#include <optional>

// A list read from the server page by page: the last page taken, whether
// another follows, whether one is on its way, and when a scrolled list asks
// for the next. Every paged list keeps its paging here, so "near the end",
// "one request at a time" and "when to stop" mean the same in each.
//
//   if (const auto request = m_pager.next()) {
//       auto answer = co_await fetch(request->page);
//       if (!self || !m_pager.isCurrent(*request))
//           co_return;
//       if (!answer) { m_pager.failed(*request); co_return; }
//       m_pager.taken(*request, added, held, answer->hasNext);
//   }
//
// Paging stops when the server says nothing follows, when a page adds no
// item not held yet (a server that repeats itself or sends nothing), or at
// the bounds. A failed page is asked for again next time.
class Pager
{
public:
    // 0: no bound. (No member initializers: the default argument below
    // could not use them inside the class.)
    struct Bounds
    {
        int requests;
        qsizetype items;
    };

    struct Request
    {
        int page = 0;
        NewestWins::Ticket ticket = 0;
    };

    // How close to its end (in pixels) a scrolled list asks for the next page.
    static constexpr double defaultDistance = 200;

    explicit Pager(double distance = defaultDistance, Bounds bounds = {}) : m_distance(distance), m_bounds(bounds) { }

    // The last page taken; 0 before the first.
    int page() const { return m_page; }
    bool hasMore() const { return m_hasMore; }
    bool loading() const { return m_loading; }
    double distance() const { return m_distance; }
    // The requests since the last start, the one on its way included.
    int requests() const { return m_requests; }

    // A list at `position` that scrolls up to `extent` is within the distance of its end.
    bool nearEnd(double position, double extent) const { return extent - position <= m_distance; }
    // Whether the next page may be asked for now.
    bool canLoadMore() const { return m_hasMore && !m_loading; }
    // Near the end with a next page to ask for and none on its way.
    bool wantsMore(double position, double extent) const { return canLoadMore() && nearEnd(position, extent); }

    // The next page, unless nothing follows or one is on its way.
    std::optional<Request> next();
    // Page 1 again: what is on its way no longer counts, nor do the pages taken.
    Request first();
    bool isCurrent(const Request &request) const { return m_answers.isCurrent(request.ticket); }

    // The page of `request` arrived, adding `added` items not held before
    // (`held` now in all) and saying whether another follows. False, and
    // nothing changes, when the request no longer counts.
    bool taken(const Request &request, qsizetype added, qsizetype held, bool serverHasMore);
    // The page did not arrive: the same one is asked for next time.
    bool failed(const Request &request);
    // Nothing more is asked for until the next start.
    void stop();
    // Before any page: more may follow, nothing on its way, nothing taken.
    void reset();

private:
    double m_distance;
    Bounds m_bounds;
    NewestWins m_answers;
    int m_page = 0;
    int m_requests = 0;
    bool m_hasMore = true;
    bool m_loading = false;
};
