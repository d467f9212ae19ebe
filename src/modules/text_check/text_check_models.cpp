/*
 * Converts the text check's request and answer between JSON and plain records. Decoding runs from
 * the outside in: TextCheckResponse reads its "data" as a TextCheckData, which reads its two error
 * lists as TextError records. Each reader and its writer use the same keys, so a renamed key must
 * change in both.
 */
#include "text_check_models.h"

Json TextCheckRequest::toJson() const
{
    // JSON text is UTF-8, which is what toStdString() gives; the Cyrillic text needs no further
    // escaping step here.
    return Json {{"russianText", russianText.toStdString()}};
}

// An object holding only "errorText" still decodes: position becomes 0, the correction and
// description empty, and the type "grammar".
Result<TextError> TextError::fromJson(const Json &json)
{
    return decodeRecord<TextError>([&] {
        const JsonReader reader(json);
        TextError error;
        error.position = reader.integer("position").value_or(0);
        error.errorText = reader.text("errorText").value_or(QString());
        error.correction = reader.text("correction").value_or(QString());
        error.description = reader.text("description").value_or(QString());
        error.errorType = reader.text("errorType").value_or(QStringLiteral("grammar"));
        return error;
    });
}

Json TextError::toJson() const
{
    return Json {{"position", position}, {"errorText", errorText.toStdString()},
        {"correction", correction.toStdString()}, {"description", description.toStdString()},
        {"errorType", errorType.toStdString()}};
}

QList<TextError> TextCheckData::allErrors() const
{
    // The page numbers nothing by list, so this order alone decides how the error rows follow each
    // other.
    return grammarErrors + spellingErrors;
}

Result<TextCheckData> TextCheckData::fromJson(const Json &json)
{
    return decodeRecord<TextCheckData>([&] {
        const JsonReader reader(json);
        TextCheckData data;
        data.originalText = reader.text("originalText").value_or(QString());
        data.correctedText = reader.text("correctedText").value_or(QString());
        data.overallScore = reader.real("overallScore").value_or(0);
        data.grammarScore = reader.real("grammarScore").value_or(0);
        data.spellingScore = reader.real("spellingScore").value_or(0);
        // A missing list becomes an empty one, so callers can take its size without a test and
        // count 0 errors.
        data.grammarErrors = reader.records<TextError>("grammarErrors").value_or(QList<TextError>());
        data.spellingErrors = reader.records<TextError>("spellingErrors").value_or(QList<TextError>());
        data.overallComment = reader.text("overallComment").value_or(QString());
        data.suggestions = reader.textList("suggestions");
        return data;
    });
}

Json TextCheckData::toJson() const
{
    return Json {{"originalText", originalText.toStdString()}, {"correctedText", correctedText.toStdString()},
        {"overallScore", overallScore}, {"grammarScore", grammarScore}, {"spellingScore", spellingScore},
        {"grammarErrors", JsonWrite::records(grammarErrors)}, {"spellingErrors", JsonWrite::records(spellingErrors)},
        {"overallComment", overallComment.toStdString()}, {"suggestions", JsonWrite::value(suggestions)}};
}

Result<TextCheckResponse> TextCheckResponse::fromJson(const Json &json)
{
    return decodeRecord<TextCheckResponse>([&] {
        const JsonReader reader(json);
        TextCheckResponse response;
        // Without "success" the answer counts as failed; an empty object {} therefore never
        // reaches the page as a result.
        response.success = reader.boolean("success").value_or(false);
        response.message = reader.text("message").value_or(QString());
        response.code = reader.integer("code").value_or(0);
        // Stays optional, so that "no data" can be told from a record whose fields are all
        // defaults; the controller shows a result only for the former's opposite.
        response.data = reader.record<TextCheckData>("data");
        return response;
    });
}

Json TextCheckResponse::toJson() const
{
    return Json {{"success", success}, {"message", message.toStdString()}, {"code", code},
        {"data", data ? data->toJson() : Json()}};
}
