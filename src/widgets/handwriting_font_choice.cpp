/*
 * Settles the font family once, at construction, with a non-empty stored name replacing the
 * default, and tests texts for Cyrillic letters.
 */
#include "handwriting_font_choice.h"

#include "base/sp_service.h"

#include <algorithm>

HandwritingFontChoice::HandwritingFontChoice(QObject *parent)
    : QObject(parent), m_fontFamily(QStringLiteral("MarckScript"))
{
    const QString stored = storedFont.read(SpService::to());
    if (!stored.isEmpty())
        m_fontFamily = stored;
}

bool HandwritingFontChoice::hasCyrillic(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        // ё and Ё lie outside the two contiguous ranges, so they need their own tests.
        return (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё';
    });
}
