#pragma once

#include <QString>

// A level's icon: its stored code point of the standard icon font, looked up
// in one fixed table of 48 icons. The bundled font places its glyphs at code
// points of its own, so the table gives names, which `Icons.glyph` draws.
class QuestIconMapper
{
public:
    static constexpr int tableSize = 48;
    static inline const QString unknownIcon = QStringLiteral("help_outline");

    // The icon's name; help_outline for a code not in the table.
    static QString getIcon(int code);
};
