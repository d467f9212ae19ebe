#pragma once

#include <QList>
#include <QString>
#include <qqmlintegration.h>

// One piece of an announcement's body: text to render, or a Markdown image
// that the page draws as a picture of its own.
struct AnnouncementBodyBlock
{
    Q_GADGET
    QML_VALUE_TYPE(announcementBodyBlock)
    Q_PROPERTY(bool isImage MEMBER isImage CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)

public:
    bool isImage = false;
    QString text; // Markdown or HTML
    QString url;

    bool operator==(const AnnouncementBodyBlock &) const = default;
};

namespace AnnouncementBody {
// At most this many pictures of one body are fetched and shown, and those of
// an HTML body stop at this many bytes together; the rest are left out with a
// log line (a body of thousands of pictures filled memory and stalled the window).
inline constexpr int maxPictures = 20;
inline constexpr qint64 maxPictureBytes = 16LL * 1024 * 1024;
// Whether `text` is rendered as HTML: it holds one of the tags that the
// server's editors write, in any case; everything else is Markdown.
bool isHtml(const QString &text);
// A Markdown body with each image cut out as a block of its own, the first
// `maxPictures` of them; blank text between images is dropped. HTML stays one block.
QList<AnnouncementBodyBlock> blocksOf(const QString &text, bool html);
} // namespace AnnouncementBody
