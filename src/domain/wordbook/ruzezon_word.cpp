#include "ruzezon_word.h"

QString RuzezonWord::idOf(const JsonReader &r)
{
    if (auto id = r.textForm("wordId"))
        return *id;
    return r.textForm("id").value_or(QString());
}

Result<RuzezonWord> RuzezonWord::fromJson(const Json &json)
{
    return decodeRecord<RuzezonWord>([&] {
        const JsonReader r(json);
        RuzezonWord w;
        w.wordId = idOf(r);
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
