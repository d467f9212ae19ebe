#pragma once

#include "base/model/json_fields.h"

#include <QString>

#include <optional>

// The status part of every application-server answer.
struct BaseModel
{
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<JsonNumber> code; // integer or real, as the JSON has it

    static constexpr int successCode = 2000;
    static constexpr int emptyCode = -1;
    static inline const QString emptyMessage = QStringLiteral("响应数据为空");

    // What an absent answer (JSON null) becomes.
    static BaseModel empty();
    // Fails when the JSON is not an object or a status field has another kind.
    static Result<BaseModel> fromJson(const std::optional<Json> &json);
    Json toJson() const;

    bool hasCode(double value) const { return code && code->hasValue(value); }
    bool isSuccess() const { return hasCode(successCode); }
    // 2001, 2002, 2004: the server holds the session as over.
    bool endsSession() const { return hasCode(2001) || hasCode(2002) || hasCode(2004); }
    // The code as log text: "null" when there is none.
    QString codeText() const { return code ? code->toString() : QStringLiteral("null"); }
};
