#include "article_responses.h"

Result<ArticlePageResponse> ArticlePageResponse::fromJson(const Json &json)
{
    return decodeRecord<ArticlePageResponse>([&] {
        const JsonReader r(json);
        ArticlePageResponse page;
        if (const Json *records = r.value("records")) {
            if (!records->is_array())
                throw DecodeError(JsonReader::kindError("records", "列表"));
            for (const Json &record : *records)
                page.records.append(record);
        }
        page.total = r.integer("total").value_or(page.total);
        page.current = r.integer("current").value_or(page.current);
        page.size = r.integer("size").value_or(page.size);
        page.pages = r.integer("pages").value_or(page.pages);
        return page;
    });
}

Result<ArticleDetailResponse> ArticleDetailResponse::fromJson(const Json &json)
{
    if (!json.is_object())
        return Result<ArticleDetailResponse>::failure(QStringLiteral("数据不是 JSON 对象"));
    return ArticleDetailResponse{json};
}
