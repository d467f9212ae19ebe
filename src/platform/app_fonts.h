#pragma once

#include <QString>
#include <QStringList>

// The script fonts bundled in the resources ("lib/assets/fonts/<name>-Regular.ttf"),
// registered with the font database before any page is built.
class AppFonts
{
public:
    // Registers every bundled font once; the families it gave, in order.
    // A font that cannot be registered is logged and left out.
    static QStringList load();

    static constexpr const char *marckScript = "Marck Script";
    static constexpr const char *greatVibes = "Great Vibes";

    // ":/lib/assets/fonts/MarckScript-Regular.ttf", …
    static QStringList fontFiles();
};
