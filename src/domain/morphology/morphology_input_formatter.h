#pragma once

#include "base/text_edit_value.h"

// The filter of the morphology word field: only Cyrillic letters (all four
// Cyrillic blocks) and the hyphen pass; digits, Latin letters, spaces, the
// stress mark and every half of a surrogate pair are dropped. A field runs it
// through `formatTextField`.
namespace MorphologyInputFormatter {

// `newValue` itself when it is empty or already clean (its composition kept);
// else the filtered text with the cursor after the units kept before the old
// cursor (at the end when the cursor was at or past the end) and no
// composition. `oldValue` is not consulted.
TextEditValue formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue);

} // namespace MorphologyInputFormatter
