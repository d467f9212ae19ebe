/*
 * Turns each request struct into the JSON body its endpoint takes. Plain fields are written as
 * they stand, while optional texts leave their key out when absent, so an absent text and an empty
 * one reach the server differently.
 */
#include "custom_wordbook_requests.h"

namespace {
void putRequestText(Json &out, const char *key, const std::optional<QString> &text)
{
    if (text)
        out[key] = toStdString(*text);
}
} // namespace

Json CreateCustomWordbookRequest::toJson() const
{
    Json out{{"title", toStdString(title)}};
    putRequestText(out, "description", description);
    out["difficulty"] = toStdString(difficulty);
    out["category"] = toStdString(category);
    out["isPublic"] = isPublic;
    return out;
}

Json UpdateWordbookRequest::toJson() const
{
    Json out{{"wordbookId", toStdString(wordbookId)}};
    putRequestText(out, "title", title);
    putRequestText(out, "description", description);
    putRequestText(out, "difficulty", difficulty);
    putRequestText(out, "category", category);
    // Sent with every update, so a caller that changes only the title must still fill in the
    // current visibility; otherwise the default 0 goes out.
    out["isPublic"] = isPublic;
    return out;
}

Json RuzezonWordSearchRequest::toJson() const
{
    return Json{{"keyword", toStdString(keyword)}, {"chinese", chinese}};
}

Json WordbookWordIdsRequest::toJson() const
{
    // Starts as an array so that an empty id list is written as [] and not as null.
    Json ids = Json::array();
    for (const QString &id : wordIds)
        ids.push_back(toStdString(id));
    return Json{{"wordbookId", toStdString(wordbookId)}, {"wordIds", std::move(ids)}};
}

Json WordbookWordsRequest::toJson() const
{
    Json out{{"wordbookId", toStdString(wordbookId)}, {"page", page}, {"pageSize", pageSize}};
    // Here an absent and an empty keyword give the same body, unlike the optional texts of the
    // other requests.
    if (keyword && !keyword->isEmpty())
        out["keyword"] = toStdString(*keyword);
    return out;
}

Json AddWordbookRequest::toJson() const
{
    return Json{{"wordbookId", toStdString(wordbookId)}};
}
