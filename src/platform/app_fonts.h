#pragma once

#include <QString>
#include <QStringList>

// The script fonts bundled in the resources ("lib/assets/fonts/<name>-Regular.ttf"),
// registered with the font database: the one the first page draws with before
// it is built, the others after its first frame; and the order of the
// installed faces the user interface draws with.
class AppFonts
{
public:
    // Registers the fonts the first frame needs, Great Vibes (the splash's
    // welcome line), and sets the interface's faces (uiFamilies).
    static void loadFirstFrame();
    // Registers every bundled font (each once) and, if not done yet, the first
    // frame's faces; the families, in the order of fontNames().
    // A font that cannot be registered is logged and left out.
    static QStringList load();

    static constexpr const char *marckScript = "Marck Script";
    static constexpr const char *greatVibes = "Great Vibes";

    // The file names: "MarckScript", "GreatVibes".
    static QStringList fontNames();
    // ":/lib/assets/fonts/<name>-Regular.ttf"
    static QString fontFile(const QString &name);
    static QStringList fontFiles();
    // Registers a font file with the application (QFontDatabase's id, -1 when
    // it cannot). A compiled-in resource is read where it lies: Qt would copy
    // it into memory to register it and again for each face made from it.
    static int addFontFile(const QString &path);

    // The installed faces in the order text is drawn with: Latin and Cyrillic
    // first, then the colour emoji, so "☀️" is drawn in colour and never by a
    // text face's plain sun, then simplified Chinese.
    static QStringList uiFamilies();
    // An installed serif (Song/Ming) face for simplified Chinese, or empty.
    static QString serifCjkFamily();
    // The installed files of `family`'s faces, each as "path size mtime",
    // sorted; empty for a family the system does not list (a bundled one).
    // Read from the font configuration's lists and the files' entries: no
    // face is opened.
    static QStringList faceFiles(const QString &family);
};
