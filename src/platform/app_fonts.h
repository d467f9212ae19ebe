#pragma once

#include <QString>
#include <QStringList>

// The script fonts bundled in the resources ("lib/assets/fonts/<name>-Regular.ttf"),
// registered with the font database before any page is built, and the order
// of the installed faces the user interface draws with.
class AppFonts
{
public:
    // Registers every bundled font once and sets the interface's faces
    // (uiFamilies); the bundled families it gave, in order. A font that
    // cannot be registered is logged and left out.
    static QStringList load();

    static constexpr const char *marckScript = "Marck Script";
    static constexpr const char *greatVibes = "Great Vibes";

    // ":/lib/assets/fonts/MarckScript-Regular.ttf", …
    static QStringList fontFiles();

    // The installed faces in the order text is drawn with: Latin and Cyrillic
    // first, then the colour emoji, so "☀️" is drawn in colour and never by a
    // text face's plain sun, then simplified Chinese.
    static QStringList uiFamilies();
    // An installed serif (Song/Ming) face for simplified Chinese, or empty.
    static QString serifCjkFamily();
};
