#pragma once

#include "domain/morphology/smart_analysis_result.h"

#include <QString>

// The morphology page's results as plain text for the clipboard: tags as the
// server sent them, every line ended by a line feed.
namespace MorphologyCopyText {

QString declension(const DeclensionResult &result);
QString adjectiveDeclension(const AdjectiveDeclensionResult &result);
QString verbConjugation(const VerbConjugationResult &result);
QString smartAnalysis(const SmartAnalysisResult &result);
QString rootAspect(const RootAspectAnalysisResult &result);
QString comprehensiveChanges(const ComprehensiveChangesResult &result);

} // namespace MorphologyCopyText
