#pragma once

#include "base/model/json_fields.h"

#include <QList>

#include <QCoroTask>

// The graded articles. Until the reading feature fetches them, every page is
// empty.
class ArticleService
{
public:
    static ArticleService &instance()
    {
        static ArticleService service;
        return service;
    }

    // The articles of page `page` (from 1); never fails.
    QCoro::Task<QList<Json>> getArticlesPage(int page, int size = 30)
    {
        Q_UNUSED(page)
        Q_UNUSED(size)
        co_return QList<Json>();
    }

private:
    ArticleService() = default;
};
