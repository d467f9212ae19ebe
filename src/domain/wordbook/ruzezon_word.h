#pragma once

#include "base/model/json_fields.h"

#include <QString>

#include <optional>

// A word of a custom word book or of a word search.
struct RuzezonWord
{
    QString wordId;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> explanation;
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;
    std::optional<QString> category;
    std::optional<QString> difficulty;

    static Result<RuzezonWord> fromJson(const Json &json);
    bool operator==(const RuzezonWord &) const = default;

    // "wordId", else "id", else empty: the server names the id either way.
    static QString idOf(const JsonReader &r);
};
