/*
 * Decodes three word-book answers by handing ApiResponse::list the decoder of one element, so the
 * handling of the surrounding answer is shared and the three differ just in their element type.
 */
#include "wordbook_decoders.h"


Result<ApiResponse<QList<WordbooksBean>>> WordbookModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<WordbooksBean>>::list(json, &WordbooksBean::fromJson);
}

Result<ApiResponse<QList<CustomWordbook>>> MyCustomWordbooksModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<CustomWordbook>>::list(json, &CustomWordbook::fromJson);
}

Result<ApiResponse<QList<RuzezonWord>>> SearchWordsModelFactory::fromJson(const std::optional<Json> &json)
{
    return ApiResponse<QList<RuzezonWord>>::list(json, &RuzezonWord::fromJson);
}
