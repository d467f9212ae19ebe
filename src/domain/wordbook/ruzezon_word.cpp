/*
 * Converts a word between its JSON form and the record. Reading accepts the id under two names and
 * turns a missing word or translation into an empty text, while the other texts stay absent.
 * Writing uses the one name "id" and leaves absent texts out, so they are still absent when the
 * record is read again.
 */
#include "ruzezon_word.h"

namespace {
void putOptional(Json &out, const char *key, const std::optional<QString> &text)
{
    if (text)
        out[key] = toStdString(*text);
}
} // namespace

QString RuzezonWord::idOf(const JsonReader &r, const char *preferred)
{
    // Tests for presence, not content: a text that reads as empty is still returned, and "id" is
    // not tried.
    if (std::optional<QString> id = r.text(preferred))
        return *id;
    return r.text("id").value_or(QString());
}

Result<RuzezonWord> RuzezonWord::fromJson(const Json &json)
{
    return decodeRecord<RuzezonWord>([&] {
        const JsonReader r(json);
        RuzezonWord w;
        // With "wordId" 7 and "id" 3 the word gets 7; with "id" alone it gets 3, which is how the
        // output of toJson reads back.
        w.id = idOf(r, "wordId");
        w.word = r.text("word").value_or(QString());
        w.translation = r.text("translation").value_or(QString());
        w.pronunciation = r.text("pronunciation");
        w.explanation = r.text("explanation");
        w.exampleSentence = r.text("exampleSentence");
        w.exampleTranslation = r.text("exampleTranslation");
        w.category = r.text("category");
        w.difficulty = r.text("difficulty");
        return w;
    });
}

Json RuzezonWord::toJson() const
{
    Json out{{"id", toStdString(id)}, {"word", toStdString(word)}, {"translation", toStdString(translation)}};
    putOptional(out, "pronunciation", pronunciation);
    putOptional(out, "explanation", explanation);
    putOptional(out, "exampleSentence", exampleSentence);
    putOptional(out, "exampleTranslation", exampleTranslation);
    putOptional(out, "category", category);
    putOptional(out, "difficulty", difficulty);
    return out;
}
