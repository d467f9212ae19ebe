#pragma once

#include "base/stored_entry.h"

// Device-wide choices that the program reads at start as well as the pages
// that make them.
namespace ProgramSettings {
// The interface language's name (languageTypeName); Chinese unless "en".
inline const StoredValue<QString> locale{"locale"};
// Set once the user agreed to the terms; the splash goes on to them until then.
inline const StoredValue<bool> termsAgreed{"hasAgreedToTerms", false};
} // namespace ProgramSettings
