/*
 * Decodes a page of a book's words together with the book's header data, and converts its words to
 * the general word type. Control runs from pageOfBody(), which unwraps "data", to the page's
 * fromJson(), which reads the nested words and book info through their own decoders. Each decoder
 * reads its fields inside decodeRecord(), which delivers the outcome as a Result.
 */
#include "wordbook_words.h"

Result<RuzezonWordDto> RuzezonWordDto::fromJson(const Json &json)
{
    return decodeRecord<RuzezonWordDto>([&] {
        const JsonReader r(json);
        RuzezonWordDto dto;
        // These three fall back to empty text, so a missing value can't be told from an empty one;
        // the optional fields below keep that difference.
        dto.wordId = r.text("wordId").value_or(QString());
        dto.word = r.text("word").value_or(QString());
        dto.translation = r.text("translation").value_or(QString());
        dto.pronunciation = r.text("pronunciation");
        dto.partOfSpeech = r.text("partOfSpeech");
        dto.difficulty = r.text("difficulty");
        dto.examples = r.text("examples");
        dto.description = r.text("description");
        dto.exampleTranslation = r.text("exampleTranslation");
        dto.tags = r.optionalTextList("tags");
        dto.imageUrl = r.text("imageUrl");
        dto.createdAt = r.dateTime("createdAt");
        dto.updatedAt = r.dateTime("updatedAt");
        return dto;
    });
}

// Two fields change their name on the way: the description becomes the explanation, and the part
// of speech becomes the category. Tags, image and dates are left behind too.
RuzezonWord RuzezonWordDto::toRuzezonWord() const
{
    RuzezonWord word;
    word.id = wordId;
    word.word = this->word;
    word.translation = translation;
    word.pronunciation = pronunciation;
    word.explanation = description;
    word.category = partOfSpeech;
    word.difficulty = difficulty;
    return word;
}

Result<WordbookInfoDto> WordbookInfoDto::fromJson(const Json &json)
{
    return decodeRecord<WordbookInfoDto>([&] {
        const JsonReader r(json);
        WordbookInfoDto info;
        info.wordbookId = r.text("wordbookId").value_or(QString());
        info.title = r.text("title").value_or(QString());
        info.description = r.text("description");
        info.coverImageUrl = r.text("coverImageUrl");
        info.wordCount = r.integer("wordCount").value_or(0);
        info.difficulty = r.text("difficulty");
        info.category = r.text("category");
        info.isPublic = r.boolean("isPublic").value_or(false);
        info.authorName = r.text("authorName");
        info.createdAt = r.dateTime("createdAt");
        return info;
    });
}

Result<WordbookWordsResponse> WordbookWordsResponse::fromJson(const Json &json)
{
    return decodeRecord<WordbookWordsResponse>([&] {
        const JsonReader r(json);
        WordbookWordsResponse page;
        // A page without "words" is a valid page with an empty list, not a failure.
        page.words = r.records<RuzezonWordDto>("words").value_or(QList<RuzezonWordDto>());
        page.readPaging(r, 1);
        page.wordbookInfo = r.record<WordbookInfoDto>("wordbookInfo").value_or(WordbookInfoDto());
        return page;
    });
}

// Has three outcomes, so a caller must test the Result before the optional inside it. {"data":
// null} succeeds without a page, {"data": []} fails, and {"data": {}} goes on to fromJson().
Result<std::optional<WordbookWordsResponse>> WordbookWordsResponse::pageOfBody(const Json &body)
{
    using Page = std::optional<WordbookWordsResponse>;
    if (!body.is_object())
        return Result<Page>::failure(QStringLiteral("返回的不是 JSON 对象"));
    const auto data = body.find("data");
    // An empty optional is still a success; the default Page() must not be confused with a
    // failure.
    if (data == body.end() || data->is_null())
        return Page();
    if (!data->is_object())
        return Result<Page>::failure(QStringLiteral("data 不是对象"));
    Result<WordbookWordsResponse> page = fromJson(*data);
    if (!page)
        return Result<Page>::failure(page.error());
    return Page(std::move(page.value()));
}
