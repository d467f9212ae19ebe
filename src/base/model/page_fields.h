#pragma once

#include "base/model/json_fields.h"

#include <QtGlobal>

// The paging fields of a page that the server answers, which each paged
// record derives from: "totalCount", "currentPage", "pageSize",
// "totalPages", "hasNext", "hasPrevious".
struct PageFields
{
    qint64 totalCount = 0;
    qint64 currentPage = 1;
    qint64 pageSize = 20;
    qint64 totalPages = 0;
    bool hasNext = false;
    bool hasPrevious = false;

    // An absent field keeps its default; an absent "totalPages" is `noTotalPages`.
    void readPaging(const JsonReader &r, qint64 noTotalPages = 0);
    void writePaging(Json &out) const;
};
