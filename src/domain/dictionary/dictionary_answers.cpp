/*
 * Turns the body of a dictionary search answer into result items. Problems with the whole body are
 * thrown as `DecodeError`, turned into a failed result by `decodeRecord`, then logged and answered
 * with an empty list. The caller therefore cannot tell a failed search from one without hits,
 * except by the log.
 */
#include "dictionary_answers.h"

#include "logging/log_utils.h"

namespace {
const QString dictionaryAnswersTag = QStringLiteral("DictionaryService");

void dictionaryAnswersLog(const QString &message)
{
    LogUtils::printLog(dictionaryAnswersTag, message);
}
} // namespace

namespace DictionaryAnswers {

QList<SearchResultItem> searchItemsFromBody(const Json &body, bool chinese)
{
    const Result<QList<SearchResultItem>> read = decodeRecord<QList<SearchResultItem>>([&] {
        const JsonReader r(body);
        QList<SearchResultItem> items;
        const std::optional<bool> success = r.boolean("success");
        const std::optional<QString> message = r.text("message");
        // An absent flag does not equal false, so an answer without "success" goes on to its data.
        if (success == false) {
            dictionaryAnswersLog(u"后端返回搜索失败: " + message.value_or(u"null"_qs));
            throw DecodeError(message.value_or(u"搜索失败"_qs));
        }
        const Json *data = r.value("data");
        if (!data) {
            dictionaryAnswersLog(u"搜索结果为空"_qs);
            return items;
        }
        if (!data->is_array())
            throw DecodeError(JsonReader::kindError("data", "列表"));
        dictionaryAnswersLog(u"搜索成功: 找到 " + QString::number(data->size()) + u" 个结果");
        for (const Json &element : *data) {
            if (!element.is_object())
                continue;
            // The element is const and belongs to `body`, so the flag is set on a copy, replacing
            // any "isChinese" the server sent.
            Json copy = element;
            copy["isChinese"] = chinese; // the request knows, not the server
            Result<SearchResultItem> item = SearchResultItem::fromJson(copy);
            if (item)
                items.append(std::move(item.value()));
            else
                dictionaryAnswersLog(u"解析搜索结果失败: " + item.error());
        }
        // This count can be lower than the one logged before: of 10 elements, 2 that are no
        // objects and 1 that cannot be read leave 7.
        dictionaryAnswersLog(u"成功解析 " + QString::number(items.size()) + u" 个有效搜索结果，isChinese="
            + (chinese ? u"true"_qs : u"false"_qs));
        return items;
    });
    if (!read) {
        LogUtils::printErrorStack(u"搜索词典列表失败: " + read.error(), LogUtils::currentStack(), dictionaryAnswersTag);
        return {};
    }
    return read.value();
}

} // namespace DictionaryAnswers
