#include "morphology_input_formatter.h"

#include "base/text_script.h"

#include <algorithm>

namespace MorphologyInputFormatter {

TextEditValue formatEditUpdate(const TextEditValue &, const TextEditValue &newValue)
{
    const QString &text = newValue.text;
    if (text.isEmpty())
        return newValue;
    // Unit by unit: a surrogate half is no Cyrillic letter, so characters
    // beyond the basic plane go whole.
    QString filtered;
    filtered.reserve(text.size());
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit == u'-' || TextScript::isCyrillicCharacter(unit.unicode())) {
            filtered.append(unit);
            if (i < newValue.cursor)
                ++keptBeforeCursor;
        }
    }
    if (filtered == text)
        return newValue;
    const int length = int(filtered.size());
    const int cursor = newValue.cursor >= text.size() ? length : std::clamp(keptBeforeCursor, 0, length);
    return {filtered, cursor, false};
}

} // namespace MorphologyInputFormatter
