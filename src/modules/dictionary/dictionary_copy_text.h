#pragma once

#include "domain/dictionary/dictionary_data.h"
#include "domain/morphology/smart_analysis_result.h"

#include <QString>
#include <QStringList>

#include <optional>

// The plain text of an entry for the clipboard: labelled lines in sections,
// each section opened by "=== name ===", every line ending with a line feed.
namespace DictionaryCopyText {

// `stressedWord`: the headword with its stress, when one was found.
QString build(const DictionaryData &entry, const Shared<SmartAnalysisResult> &analysis,
              const std::optional<QString> &stressedWord);
// The lines of the morphology section, without its header.
QStringList morphologyLines(const SmartAnalysisResult &analysis);

} // namespace DictionaryCopyText
