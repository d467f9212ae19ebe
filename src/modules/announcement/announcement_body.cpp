/*
 * Tells HTML from Markdown by searching for tags, and cuts a Markdown body into text and picture
 * blocks in reading order. The caller passes the verdict of isHtml on to blocksOf, so both must be
 * given the same text.
 */
#include "announcement_body.h"

#include "logging/log_utils.h"

#include <QRegularExpression>

bool AnnouncementBody::isHtml(const QString &text)
{
    static const QRegularExpression tags(
        QStringLiteral(R"(<html|<body|<div|<p>|<br\s*/?>|<span|<img|<a\s+href|<h[1-6]>|<ul>|<ol>|<table)"),
        QRegularExpression::CaseInsensitiveOption);
    return !text.isEmpty() && tags.match(text).hasMatch();
}

QList<AnnouncementBodyBlock> AnnouncementBody::blocksOf(const QString &text, bool html)
{
    if (html)
        return {{false, text, {}}};
    // ![alt](address "title"), the address optionally in angle brackets.
    static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(\s*<?([^\s)>]+)>?(?:\s+"[^"]*")?\s*\))"));
    QList<AnnouncementBodyBlock> blocks;
    const auto addText = [&blocks](const QString &part) {
        if (!part.trimmed().isEmpty())
            blocks.append({false, part, {}});
    };
    // End of the last image handled: "a![x](u)b" gives text "a", picture "u", then text "b" from
    // the call after the loop.
    qsizetype from = 0;
    int pictures = 0;
    int dropped = 0;
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        addText(text.mid(from, match.capturedStart() - from));
        if (pictures < maxPictures) {
            blocks.append({true, {}, match.captured(1)});
            ++pictures;
        } else {
            ++dropped;
        }
        // Moves on for a dropped image too, otherwise its Markdown would turn up in the next text
        // block.
        from = match.capturedEnd();
    }
    addText(text.mid(from));
    if (dropped > 0)
        LogUtils::printLog(QStringLiteral("AnnouncementBody"),
            u"公告图片过多，只显示前 " + QString::number(maxPictures) + u" 张，略去 " + QString::number(dropped) + u" 张", {},
            LogLevel::Info, true);
    return blocks;
}
