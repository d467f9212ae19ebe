#include "custom_wordbook.h"

Result<CustomWordbook> CustomWordbook::fromJson(const Json &json)
{
    return decodeRecord<CustomWordbook>([&] {
        const JsonReader r(json);
        CustomWordbook book;
        if (auto id = r.textForm("wordbookId"))
            book.wordbookId = *id;
        else
            book.wordbookId = r.textForm("id").value_or(QString());
        book.title = r.text("title").value_or(QString());
        book.description = r.text("description");
        book.difficulty = r.text("difficulty").value_or(book.difficulty);
        book.category = r.text("category").value_or(book.category);
        book.isPublic = r.integer("isPublic").value_or(0);
        book.coverImageUrl = r.text("coverImageUrl");
        book.userId = r.textForm("userId").value_or(QString());
        book.createdAt = r.dateTime("createdAt");
        book.updatedAt = r.dateTime("updatedAt");
        book.wordCount = r.integer("wordCount").value_or(0);
        book.words = r.records<RuzezonWord>("words");
        return book;
    });
}
