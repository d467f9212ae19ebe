#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures kept in the program's cache folder between runs, one PNG each,
// named after a hash of their key and holding the whole key, so that a later
// run whose inputs give the same key shows the file instead of painting.
class KeptPictures
{
public:
    static QString folder();
    // "<prefix>-<hash of key>.png" in the folder.
    static QString fileFor(const QString &prefix, const QString &key);

    // The kept picture (premultiplied, at `ratio`), or null when there is
    // none for exactly this key and size: no file, another key, another size,
    // or a file that cannot be read.
    static QImage load(const QString &prefix, const QString &key, QSize pixels, qreal ratio);
    // Writes the picture on a worker thread of the shared pool, replacing the
    // file whole; the oldest files of the prefix beyond `keptPerPrefix` go.
    // A failure is logged.
    static void store(const QString &prefix, const QString &key, const QImage &image);

    // Light and dark, at a window or two's pixel ratio.
    static constexpr int keptPerPrefix = 4;
    static constexpr const char *keyText = "key";
};
