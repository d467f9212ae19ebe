/*
 * Reads the stress server's JSON into records, writes the form the cache keeps, and grades a
 * confidence for display. Both readers do their work inside decodeRecord and hand back a Result,
 * while the failure functions build ordinary records that carry a message in error. What toJson
 * writes is meant to be read again by StressResult::fromJson, so the two must agree on their keys.
 */
#include "stress_result.h"

Result<StressResult> StressResult::fromJson(const Json &json)
{
    return decodeRecord<StressResult>([&json] {
        const JsonReader read(json);
        StressResult result;
        result.success = read.boolean("success").value_or(false);
        result.originalWord = read.text("original_word").value_or(QString());
        result.stressedWord = read.text("stressed_word").value_or(QString());
        result.hasStress = read.boolean("has_stress").value_or(false);
        result.confidence = read.real("confidence").value_or(0.0);
        result.source = ownSource;
        result.alternatives = read.textList("alternatives");
        result.error = read.text("error");
        return result;
    });
}

StressResult StressResult::failure(const QString &word, const QString &message)
{
    // success keeps its default of false; the plain word fills both word fields, so a caller still
    // has text to show.
    StressResult result;
    result.originalWord = word;
    result.stressedWord = word;
    result.error = message;
    return result;
}

Json StressResult::toJson() const
{
    // A key renamed here but not in fromJson would read back as its default without any error.
    return Json {{"success", success}, {"original_word", toStdString(originalWord)},
        {"stressed_word", toStdString(stressedWord)}, {"has_stress", hasStress}, {"confidence", confidence},
        {"source", toStdString(source)}, {"alternatives", JsonWrite::value(alternatives)}};
}

Result<BatchStressResult> BatchStressResult::fromJson(const Json &json)
{
    return decodeRecord<BatchStressResult>([&json] {
        const JsonReader read(json);
        // Checked for their kind only.
        (void)read.integer("total_count");
        (void)read.integer("processed_count");
        BatchStressResult batch;
        batch.success = read.boolean("success").value_or(false);
        batch.results = read.records<StressResult>("results").value_or(QList<StressResult>());
        batch.error = read.text("error");
        return batch;
    });
}

BatchStressResult BatchStressResult::failure(const QString &message)
{
    BatchStressResult batch;
    batch.error = message;
    return batch;
}

namespace StressConfidence {

Level of(double confidence, bool hasStress)
{
    // Bounds are inclusive and tested from the top: 0.7 is High, 0.69 is Medium. hasStress counts
    // only below 0.4, so 0.5 without a stress is still Medium.
    if (confidence >= 0.7)
        return Level::High;
    if (confidence >= 0.4)
        return Level::Medium;
    return hasStress ? Level::Low : Level::None;
}

QString label(Level level, const QString &none)
{
    switch (level) {
    case Level::High:
        return QStringLiteral("高");
    case Level::Medium:
        return QStringLiteral("中");
    case Level::Low:
        return QStringLiteral("低");
    case Level::None:
        break;
    }
    return none;
}

} // namespace StressConfidence
