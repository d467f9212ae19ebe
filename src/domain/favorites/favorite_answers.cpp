/*
 * Decodes the JSON bodies of the favourites endpoints into typed results, or into a failure whose
 * text says what was wrong. The readers share no state and look at the kind of a JSON value before
 * they read from it. They differ in how strict they are: favorited answers no for an odd shape,
 * WordPage gives up at the first unreadable record, and Categories carries on and collects the
 * errors.
 */
#include "favorite_answers.h"

#include "base/model/envelope.h"

namespace {
QString typeOf(const Json &value)
{
    return QString::fromLatin1(value.type_name());
}

QString dump(const Json &value)
{
    return toQString(value.dump());
}

// Passes an object through unchanged; any other kind fails with its JSON type name in the text,
// for example "array".
Result<Json> anObject(const Json &body)
{
    if (!body.is_object())
        return Result<Json>::failure(u"未知的返回数据类型: " + typeOf(body));
    return body;
}
} // namespace

namespace FavoriteAnswers {

Result<bool> favorited(const Json &body)
{
    if (body.is_boolean())
        return body.get<bool>();
    // Only the case is ignored: "TRUE" is yes, while " true" with a leading space is no, since
    // nothing is trimmed.
    if (body.is_string())
        return toQString(body.get<std::string>()).compare(u"true", Qt::CaseInsensitive) == 0;
    if (!body.is_object())
        return false;
    const auto data = body.find("data");
    if (data == body.end())
        return false;
    if (data->is_boolean())
        return data->get<bool>();
    // A text counts only as the whole body: {"data": "true"} ends here as no.
    if (!data->is_object())
        return false;
    const auto flag = data->find("favorited");
    return flag != data->end() && flag->is_boolean() && flag->get<bool>();
}

Result<Change> Change::fromBody(const Json &body)
{
    // A body that is no JSON reaches the reader as a text.
    if (body.is_string())
        return Result<Change>::failure(u"未知的返回数据类型: " + typeOf(body));
    if (body.is_boolean() && !body.get<bool>())
        return Result<Change>::failure(QStringLiteral("服务器返回失败状态"));
    // Null, a number, an array, an object and true all arrive here and count as success.
    return Change();
}

Result<Change> Change::favoured(const Json &body)
{
    if (!body.is_object())
        return fromBody(body);
    // An envelope decides as ZeroOr2000 does; an object without one says yes.
    const BaseModel status = Envelope::lenientStatus(body);
    // {"id": 7} has neither "success" nor "code", so the policy is not asked and the answer is
    // yes. ZeroOr2000 wants a positive sign and would refuse such a body.
    const bool enveloped = status.success || status.code;
    if (enveloped && !Envelope::statusAccepts(ApiPolicy::ZeroOr2000, status))
        return Result<Change>::failure(QStringLiteral("服务器返回失败状态"));
    return Change();
}

// Even {} passes, while a bare true fails, which fromBody would accept.
Result<Change> Change::fromObject(const Json &body)
{
    const Result<Json> object = anObject(body);
    if (!object)
        return Result<Change>::failure(object.error());
    return Change();
}

Result<WordPage> WordPage::fromBody(const Json &body)
{
    const Result<Json> object = anObject(body);
    if (!object)
        return Result<WordPage>::failure(object.error());
    const auto data = body.find("data");
    if (data == body.end())
        return Result<WordPage>::failure(u"响应中缺少 data 字段: " + dump(body));
    WordPage page;
    // Points into body instead of copying the list, so body must stay alive until the loop is
    // done.
    const Json *records = nullptr;
    if (data->is_object()) {
        const auto inner = data->find("records");
        if (inner == data->end() || !inner->is_array())
            return Result<WordPage>::failure(u"响应中缺少 records 字段或格式不正确: " + dump(*data));
        records = &*inner;
    } else if (data->is_array()) {
        records = &*data;
        page.directList = true;
    } else {
        return Result<WordPage>::failure(u"data 字段格式不正确: " + typeOf(*data));
    }
    for (const Json &element : *records) {
        // [null, {...}] gives a page of one word: an element that is no object is passed over,
        // whereas an object that fromJson refuses fails the page.
        if (!element.is_object())
            continue;
        Result<FavoriteWordResponse> word = FavoriteWordResponse::fromJson(element);
        if (!word)
            return Result<WordPage>::failure(u"解析收藏单词数据异常: " + word.error());
        page.words.append(std::move(word.value()));
    }
    return page;
}

Result<Categories> Categories::fromBody(const Json &body)
{
    // Stays null until a list is found. A bare array is taken at once, an object must carry "data"
    // as an array, and any other kind leaves it null and fails below.
    const Json *list = body.is_array() ? &body : nullptr;
    if (body.is_object()) {
        const auto data = body.find("data");
        if (data == body.end() || !data->is_array())
            return Result<Categories>::failure(u"返回数据格式不正确: " + dump(body));
        list = &*data;
    }
    if (!list)
        return Result<Categories>::failure(u"未知的返回数据类型: " + typeOf(body));
    Categories categories;
    for (const Json &element : *list) {
        if (!element.is_object())
            continue;
        Result<FavoriteCategoryResponse> category = FavoriteCategoryResponse::fromJson(element);
        // One unreadable category costs only itself; its error travels along in itemErrors for the
        // caller to log.
        if (category)
            categories.items.append(std::move(category.value()));
        else
            categories.itemErrors.append(category.error());
    }
    return categories;
}

Result<FavoriteCategoryResponse> createdCategory(const Json &body)
{
    const Result<Json> object = anObject(body);
    if (!object)
        return Result<FavoriteCategoryResponse>::failure(object.error());
    const auto data = body.find("data");
    // The empty text is a signal: FavoriteWordService::createFavoriteCategory then logs the
    // server's message instead.
    if (data == body.end())
        return Result<FavoriteCategoryResponse>::failure(QString());
    // A "data" that is no object and an object that cannot be decoded end in the same fixed text;
    // the decoder's own error is not passed on.
    Result<FavoriteCategoryResponse> category =
        data->is_object() ? FavoriteCategoryResponse::fromJson(*data) : Result<FavoriteCategoryResponse>::failure({});
    if (!category)
        return Result<FavoriteCategoryResponse>::failure(QStringLiteral("数据解析错误"));
    return category;
}

} // namespace FavoriteAnswers
