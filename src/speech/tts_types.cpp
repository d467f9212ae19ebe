/*
 * Looks an engine up by its exact enum key in Qt's meta-object; unknown or empty text gives
 * nullopt.
 */
#include "tts_types.h"

namespace Tts {

std::optional<TtsEngineType> engineTypeFromName(const QString &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<TtsEngineType>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text == QLatin1String(meta.key(i)))
            return TtsEngineType(meta.value(i));
    }
    return std::nullopt;
}

} // namespace Tts
