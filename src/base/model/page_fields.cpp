/*
 * Reads and writes the paging keys under the same names, so readPaging takes back what writePaging
 * put out.
 */
#include "page_fields.h"

void PageFields::readPaging(const JsonReader &r, qint64 noTotalPages)
{
    totalCount = r.integer("totalCount").value_or(0);
    currentPage = r.integer("currentPage").value_or(1);
    pageSize = r.integer("pageSize").value_or(20);
    // The fallback is the caller's: with noTotalPages 1, a missing or null key gives 1.
    totalPages = r.integer("totalPages").value_or(noTotalPages);
    hasNext = r.boolean("hasNext").value_or(false);
    hasPrevious = r.boolean("hasPrevious").value_or(false);
}

void PageFields::writePaging(Json &out) const
{
    out["totalCount"] = totalCount;
    out["currentPage"] = currentPage;
    out["pageSize"] = pageSize;
    out["totalPages"] = totalPages;
    out["hasNext"] = hasNext;
    out["hasPrevious"] = hasPrevious;
}
