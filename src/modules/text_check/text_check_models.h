#pragma once

#include "base/model/json_fields.h"
#include "framework/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <qqmlintegration.h>

// The text check's request and answer. Readers are strict: a missing key or
// null gives the default, a value of another kind fails the whole answer.
// Writers put every field under its key (an absent record as null).

struct TextCheckRequest
{
    QString russianText; // trimmed by the caller

    Json toJson() const;
};

// One reported error; `position` is only shown.
struct TextError
{
    Q_GADGET
    QML_VALUE_TYPE(textError)
    Q_PROPERTY(qint64 position MEMBER position CONSTANT)
    Q_PROPERTY(QString errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QString correction MEMBER correction CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString errorType MEMBER errorType CONSTANT)

public:
    qint64 position = 0;
    QString errorText;
    QString correction;
    QString description;
    // "grammar", "spelling" or any other kind; "grammar" when the server
    // gives none, in either list.
    QString errorType = QStringLiteral("grammar");

    bool operator==(const TextError &) const = default;
    static Result<TextError> fromJson(const Json &json);
    Json toJson() const;
};

struct TextCheckData
{
    Q_GADGET
    QML_VALUE_TYPE(textCheckData)
    Q_PROPERTY(QString originalText MEMBER originalText CONSTANT)
    Q_PROPERTY(QString correctedText MEMBER correctedText CONSTANT)
    Q_PROPERTY(double overallScore MEMBER overallScore CONSTANT)
    Q_PROPERTY(double grammarScore MEMBER grammarScore CONSTANT)
    Q_PROPERTY(double spellingScore MEMBER spellingScore CONSTANT)
    Q_PROPERTY(QString overallComment MEMBER overallComment CONSTANT)
    Q_PROPERTY(QStringList suggestions MEMBER suggestions CONSTANT)

public:
    QString originalText;
    QString correctedText;
    double overallScore = 0; // 0 to 100, any JSON number
    double grammarScore = 0;
    double spellingScore = 0;
    QList<TextError> grammarErrors;
    QList<TextError> spellingErrors;
    QString overallComment;
    QStringList suggestions;

    // The grammar errors, then the spelling errors, each in the server's order.
    QList<TextError> allErrors() const;

    bool operator==(const TextCheckData &) const = default;
    static Result<TextCheckData> fromJson(const Json &json);
    Json toJson() const;
};

// The answer's top level: {success, message, code, data}.
struct TextCheckResponse
{
    bool success = false;
    QString message;
    qint64 code = 0; // the client gives it no meaning
    std::optional<TextCheckData> data;

    bool operator==(const TextCheckResponse &) const = default;
    static Result<TextCheckResponse> fromJson(const Json &json);
    Json toJson() const;
};
