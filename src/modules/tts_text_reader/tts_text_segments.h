#pragma once

#include <QList>
#include <QString>

// How the reader cuts a text into what it speaks: runs of one language, then
// sentence-sized segments. Lengths of segments are UTF-16 units; the input
// limit counts user-perceived characters (grapheme clusters).
namespace TtsTextSegments {

struct Segment
{
    QString text;
    QString language; // "zh" or "ru"
    bool operator==(const Segment &) const = default;
};

constexpr qsizetype maxSegmentLength = 280;

// Line breaks as "\n", runs of blanks as one space, blank lines dropped, trimmed.
QString normalizeWhitespace(const QString &text);
// Runs of one language; neutral characters stay with the run open when they
// are read. A text with no Chinese or Cyrillic is one run in
// `preferredLanguage` ("ru" when empty).
QList<Segment> splitToLanguageRuns(const QString &text, const QString &preferredLanguage);
// Cuts after sentence marks and at line breaks, then into slices of at most
// `maxSegmentLength`.
QList<Segment> chunkByLengthAndPunct(const QString &text, const QString &language);
QList<Segment> buildSegments(const QString &text, const QString &preferredLanguage);

qsizetype characterCount(const QString &text);
// The first `count` user-perceived characters of `text`.
QString leftCharacters(const QString &text, qsizetype count);

} // namespace TtsTextSegments
