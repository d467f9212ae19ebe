/*
 * Hands out page requests one at a time and folds each answer back into the paging state. Starting
 * over or stopping makes older tickets stale, so a late answer changes nothing.
 */
#include "pager.h"

std::optional<Pager::Request> Pager::next()
{
    if (!canLoadMore())
        return std::nullopt;
    m_loading = true;
    ++m_requests;
    return Request{m_page + 1, m_answers.next()};
}

Pager::Request Pager::first()
{
    reset();
    m_loading = true;
    m_requests = 1;
    return Request{1, m_answers.next()};
}

bool Pager::taken(const Request &request, qsizetype added, qsizetype held, bool serverHasMore)
{
    if (!isCurrent(request))
        return false;
    m_loading = false;
    m_page = request.page;
    // With a bound of 3 requests, taking the third gives 3 < 3, so paging ends.
    const bool requestsLeft = m_bounds.requests <= 0 || m_requests < m_bounds.requests;
    const bool roomLeft = m_bounds.items <= 0 || held < m_bounds.items;
    m_hasMore = serverHasMore && added > 0 && requestsLeft && roomLeft;
    return true;
}

bool Pager::failed(const Request &request)
{
    if (!isCurrent(request))
        return false;
    // m_page stays for the retry, but the failed request still counts in m_requests.
    m_loading = false;
    return true;
}

void Pager::stop()
{
    m_answers.drop();
    m_loading = false;
    m_hasMore = false;
}

void Pager::reset()
{
    m_answers.drop();
    m_page = 0;
    m_requests = 0;
    m_hasMore = true;
    m_loading = false;
}
