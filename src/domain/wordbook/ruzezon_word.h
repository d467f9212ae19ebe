#pragma once

#include "base/model/json_fields.h"

#include <QString>

#include <optional>

// A word of a custom word book or of a word search. Records have no value
// equality: the lists that hold them share one instance and compare by it.
struct RuzezonWord
{
    QString id;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> explanation;
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;
    std::optional<QString> category;
    std::optional<QString> difficulty;

    // A value of another JSON kind fails the record.
    static Result<RuzezonWord> fromJson(const Json &json);
    // "id", never "wordId"; absent texts are left out.
    Json toJson() const;

    // `preferred` (present and not null), else "id", else empty; the server
    // names the id either way.
    static QString idOf(const JsonReader &r, const char *preferred);
};
