#include "announcement_body.h"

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
    qsizetype from = 0;
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        addText(text.mid(from, match.capturedStart() - from));
        blocks.append({true, {}, match.captured(1)});
        from = match.capturedEnd();
    }
    addText(text.mid(from));
    return blocks;
}
