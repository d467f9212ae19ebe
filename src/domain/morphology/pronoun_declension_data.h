#pragma once

#include "base/model/json_fields.h"
#include "domain/morphology/declension_service.h"
#include "domain/morphology/smart_analysis_result.h"

#include <QHash>
#include <QString>

// The six-case forms of 34 pronouns and pronominal words, for when the
// morphology server gives none. Read once from content/pronoun_declensions.json; every
// key has a record of its own (its "input" is the key), shared by every
// look-up and never changed.
namespace PronounDeclensionData {

// The record under the trimmed, lower-cased word, or null.
Shared<DeclensionResult> getDeclension(const QString &word);

// The same record in the declension query's shape: lemma, "NPRO", the six
// forms by case code, no gender, the first cell's number.
std::optional<AnalysisData> getAnalysisData(const QString &word);

// Every key with its record.
const QHash<QString, Shared<DeclensionResult>> &table();

// A record of the content file: the lemma, the six forms in case order
// ("-" where there is none) and the forms under which it is found.
struct Row
{
    QString lemma;
    QStringList forms;
    QStringList keys;
    static Result<Row> fromJson(const Json &object);
};

} // namespace PronounDeclensionData
