/*
 * Draws one share poster with plain QPainter calls: render() makes the picture and hands a painter
 * on it to paint(), which picks one of three layouts by the poster's type. A layout works from
 * back to front: background and circles, header, QR part, card. The QR part is measured up from
 * the bottom edge before the card, because the card takes the height left between. The helpers for
 * text, icons and pictures restore the painter; those for circles and boxes leave their pen and
 * brush set, so code that draws a shape directly sets both first.
 */
#include "share_poster_painter.h"

#include "design/design_tokens.h"
#include "design/material_icons.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

constexpr double posterWidth = SharePosterPainter::logicalSize.width();
constexpr double posterHeight = SharePosterPainter::logicalSize.height();
// All positions below are logical units on the 375 by 600 poster. With this padding the content
// column is 327 wide, from x = 24 to x = 351.
constexpr double posterPadding = 24;

QColor posterAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

QImage posterAsset(const QString &path)
{
    return QImage(u":/" + path);
}

// Sizes are in pixels, not points, so the text keeps its proportion to the layout whatever the
// screen's DPI. Qt rejects a pixel size of zero or less, hence the floor of 1.
QFont posterFont(double pixelSize, int weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Draws an icon of the bundled set centred in `box`.
void posterIcon(QPainter &p, const QRectF &box, const QString &name, const QColor &color)
{
    QFont font(MaterialIcons::fontFamily());
    // The icon is sized by the height of the box alone; a caller changes an icon's size by
    // changing its box.
    font.setPixelSize(qMax(1, qRound(box.height())));
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, MaterialIcons::glyph(name));
    p.restore();
}

// One line, cut with an ellipsis to `box`'s width; returns the line height.
double posterLine(QPainter &p, const QRectF &box, const QString &text, const QFont &font, const QColor &color,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    // Measured with the same font that draws, otherwise the cut would not match the drawn width.
    // Callers that size a box from horizontalAdvance() mostly add 1, so that rounding does not put
    // an ellipsis on text that fits.
    const QFontMetricsF metrics(font);
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, align, metrics.elidedText(text, Qt::ElideRight, box.width()));
    p.restore();
    return metrics.height();
}

// Up to `maxLines` centred lines from `top`, the last cut with an ellipsis;
// returns the height used.
double posterParagraph(QPainter &p, double left, double top, double width, const QString &text, const QFont &font,
                       const QColor &color, int maxLines, double lineHeight)
{
    const QFontMetricsF metrics(font);
    // The line step follows the font's pixel size, not its metrics: 16 pixels at 1.3 gives 20.8
    // per line, so two lines take 41.6 whatever font is installed.
    const double step = font.pixelSize() * lineHeight;
    QStringList lines;
    const QStringList pieces = text.split(u'\n');
    // Each piece between line breaks is wrapped on its own, so a break in the text always starts a
    // new line. The loop stops as soon as `maxLines` lines are filled.
    for (int i = 0; i < pieces.size() && lines.size() < maxLines; ++i) {
        QTextLayout layout(pieces[i], font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The last permitted line gets the whole rest of the piece, not just what the layout
            // put on it. elidedText() leaves it alone if it fits and otherwise ends it with an
            // ellipsis, so a cut is visible to the reader.
            if (lines.size() == maxLines - 1) {
                lines.append(metrics.elidedText(pieces[i].mid(line.textStart()), Qt::ElideRight, width));
                break;
            }
            lines.append(pieces[i].mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        // The last line may fit while further pieces are still waiting. The ellipsis is then added
        // by hand, and the line is cut again in case the extra character made it too wide.
        if (lines.size() == maxLines && i + 1 < pieces.size())
            lines.last() = metrics.elidedText(lines.last() + u"…", Qt::ElideRight, width);
    }
    for (int i = 0; i < lines.size(); ++i)
        posterLine(p, QRectF(left, top + i * step, width, step), lines[i], font, color, Qt::AlignCenter);
    return lines.size() * step;
}

// The whole poster in a three-colour gradient from the top left to `end`.
void posterBackground(QPainter &p, QPointF end, const QColor &first, const QColor &middle, const QColor &last)
{
    // The end point sets the direction: the far corner gives a diagonal gradient, (0, height) a
    // vertical one.
    QLinearGradient background(QPointF(0, 0), end);
    background.setColorAt(0, first);
    background.setColorAt(0.5, middle);
    background.setColorAt(1, last);
    p.fillRect(QRectF(0, 0, posterWidth, posterHeight), background);
}

// Takes the top left corner of the circle, not its centre. Several callers pass a corner outside
// the poster, so that just a part of the circle shows at the edge.
void posterCircle(QPainter &p, const QPointF &topLeft, double diameter, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(topLeft, QSizeF(diameter, diameter)));
}

// `image` scaled into the whole of `box`, cut to a circle or a rounded square.
void posterPicture(QPainter &p, const QRectF &box, const QImage &image, double radius)
{
    // A radius of half the width makes the clip a circle, and 0 leaves a plain rectangle. The
    // picture is stretched to the box, so a caller that must keep its proportions has to pass a
    // box of the same proportions.
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    // The clip has to end with this picture; without save and restore everything painted later
    // would be cut to its outline.
    p.save();
    p.setClipPath(clip);
    p.drawImage(box, image, QRectF(image.rect()));
    p.restore();
}

// `fill` covers the inner part of the shadow, so the shadow goes with opaque fills; through a
// translucent one it would show as a dark patch.
void posterRoundedBox(QPainter &p, const QRectF &box, double radius, const QBrush &fill, const QPen &border = Qt::NoPen,
                      bool shadow = false)
{
    if (shadow) {
        p.setPen(Qt::NoPen);
        // Three faint layers from the widest to the narrowest overlap near the box, so the shadow
        // darkens towards it. Layer i is moved down by i and then widened: for i = 3 it reaches 3
        // units past each side and 6 below the bottom, while its top lies 1.5 below the box's top.
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 10));
            p.drawRoundedRect(box.translated(0, i).adjusted(-i, -i * 0.5, i, i), radius + i, radius + i);
        }
    }
    p.setPen(border);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
}

// The default avatar: a soft primary-to-secondary circle with the letter.
void posterDefaultAvatar(QPainter &p, const QRectF &box, const QString &letter, double letterSize)
{
    QLinearGradient soft(box.topLeft(), box.bottomRight());
    soft.setColorAt(0, posterAlpha(DesignTokens::primary(), 0.25).lighter(130));
    soft.setColorAt(1, posterAlpha(DesignTokens::secondary(), 0.25).lighter(130));
    p.setPen(Qt::NoPen);
    // The gradient is translucent, so white goes under it; otherwise the poster's own background
    // would tint the avatar.
    p.setBrush(Qt::white);
    p.drawEllipse(box);
    p.setBrush(soft);
    p.drawEllipse(box);
    posterLine(p, box, letter, posterFont(letterSize, QFont::Bold), DesignTokens::primary(), Qt::AlignCenter);
}

// A null `avatar` means that there was none or that it could not be decoded; both lead to the
// letter.
void posterAvatar(QPainter &p, const QRectF &box, const QImage &avatar, const QString &letter, double letterSize)
{
    if (avatar.isNull())
        posterDefaultAvatar(p, box, letter, letterSize);
    else
        posterPicture(p, box, avatar, box.width() / 2);
}

// The app logo in a white rounded square, a globe when the logo is missing.
void posterLogoTile(QPainter &p, const QRectF &box)
{
    // With the usual 48 unit box the logo gets 40 units and the globe 28, which leaves a white
    // frame around either.
    posterRoundedBox(p, box, 12, Qt::white);
    const QImage logo = posterAsset(QStringLiteral("lib/assets/images/app_logo_4x.jpg"));
    if (logo.isNull())
        posterIcon(p, box.adjusted(10, 10, -10, -10), QStringLiteral("public"), DesignTokens::primary());
    else
        posterPicture(p, box.adjusted(4, 4, -4, -4), logo, 9);
}

// The QR in its white box: the decoded picture, else the shipped asset, else
// a grey square with the QR icon.
void posterQrBox(QPainter &p, const QRectF &box, const QImage &qrCode, bool shadow)
{
    posterRoundedBox(p, box, 12, Qt::white, Qt::NoPen, shadow);
    // The 8 units of white on each side set the code off from the coloured background: a 100 unit
    // box leaves 84 for the code, an 80 unit box 64.
    const QRectF inner = box.adjusted(8, 8, -8, -8);
    // The resource is read only when no decoded picture was given.
    const QImage shipped = qrCode.isNull() ? posterAsset(QStringLiteral("assets/img/qr.png")) : QImage();
    if (!qrCode.isNull()) {
        posterPicture(p, inner, qrCode, 0);
    } else if (!shipped.isNull()) {
        // Unlike the decoded picture, the asset keeps its proportions: one of 200 by 100 becomes
        // 84 by 42 in an 84 unit square, with 21 units free above and below.
        const QSizeF fitted = QSizeF(shipped.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        posterPicture(p, QRectF(inner.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), shipped, 0);
    } else {
        posterRoundedBox(p, inner, 6, QColor(0xEE, 0xEE, 0xEE));
        const double icon = qMin(60.0, inner.width());
        posterIcon(p, QRectF(inner.center() - QPointF(icon, icon) / 2, QSizeF(icon, icon)), QStringLiteral("qr_code"),
                   QColor(0x9E, 0x9E, 0x9E));
    }
}

// The measures of one card density. Gaps are in logical units, while `footerLine` is a factor on
// the footer's font size. The constants below fill the fields by position, so a new field must go
// into both of them at the same place.
struct PosterCardSizes
{
    double margin, titleIcon, title, titleGap, subtitle, subtitleGap, rowSpace, label, value, footerGap, footer,
        footerLine;
};

// For the statistics poster, whose six rows and footer share the same card height in which a
// learning poster has three rows and no footer. `rowSpace` counts twice per row, above and below:
// 2 units here, 8 in the roomy set.
constexpr PosterCardSizes compactCardSizes {8, 18, 15, 1.5, 10, 4, 1, 11, 13, 1.5, 10, 1.15};
constexpr PosterCardSizes roomyCardSizes {16, 24, 18, 6, 13, 12, 4, 14, 16, 10, 13, 1.3};

// Lays the card out from the top down: title, subtitle, rows, footer. `y` is the top of the next
// element and advances by measured font heights; the card's height does not influence it. Larger
// sizes or more rows therefore have to be checked against the smallest card, 224 units high, which
// appears when there is an invite code.
void posterAchievementCard(QPainter &p, const QRectF &card, const SharePosterData &data)
{
    const PosterCardSizes &size = data.type == SharePosterType::statistics ? compactCardSizes : roomyCardSizes;
    posterRoundedBox(p, card, 20, Qt::white, Qt::NoPen, true);
    const QRectF inner = card.adjusted(size.margin, size.margin, -size.margin, -size.margin);
    const QColor grey(0x75, 0x75, 0x75);
    const QColor primary = DesignTokens::primary();
    double y = inner.top();

    const QFont titleFont = posterFont(size.title, QFont::Bold);
    const double titleHeight = qMax(size.titleIcon, QFontMetricsF(titleFont).height());
    // Icon, gap and title are centred as one group, so the title's width is needed before the icon
    // is placed. In the compact card the inner width is 311, which leaves the title at most 311 -
    // 18 - 6 = 287 before it is cut.
    const double titleWidth = qMin(QFontMetricsF(titleFont).horizontalAdvance(data.title),
                                   inner.width() - size.titleIcon - 6);
    const double titleLeft = inner.center().x() - (size.titleIcon + 6 + titleWidth) / 2;
    posterIcon(p, QRectF(titleLeft, y + (titleHeight - size.titleIcon) / 2, size.titleIcon, size.titleIcon),
               data.type == SharePosterType::statistics ? QStringLiteral("bar_chart") : QStringLiteral("emoji_events"),
               QColor(0xFF, 0xB3, 0x00));
    posterLine(p, QRectF(titleLeft + size.titleIcon + 6, y, titleWidth + 1, titleHeight), data.title, titleFont,
               primary);
    y += titleHeight + size.titleGap;

    const QFont subtitleFont = posterFont(size.subtitle);
    y += posterLine(p, QRectF(inner.left(), y, inner.width(), QFontMetricsF(subtitleFont).height()), data.subtitle,
                    subtitleFont, grey, Qt::AlignCenter);
    y += size.subtitleGap;

    const QFont labelFont = posterFont(size.label);
    const QFont valueFont = posterFont(size.value, QFont::Bold);
    // Label and value use different font sizes; both get the height of the taller one and are
    // centred in it, which keeps them level.
    const double rowHeight = qMax(QFontMetricsF(labelFont).height(), QFontMetricsF(valueFont).height());
    for (const auto &[label, value] : data.stats) {
        y += size.rowSpace;
        // The value is measured first and may take half the row; the label gets the rest less a
        // gap of 8. With an inner width of 311 a long value stops at 155.5 and its label still has
        // 147.5.
        const double valueWidth = qMin(QFontMetricsF(valueFont).horizontalAdvance(value) + 1, inner.width() / 2);
        posterLine(p, QRectF(inner.right() - valueWidth, y, valueWidth, rowHeight), value, valueFont, primary,
                   Qt::AlignRight | Qt::AlignVCenter);
        posterLine(p, QRectF(inner.left(), y, inner.width() - valueWidth - 8, rowHeight), label, labelFont, grey);
        y += rowHeight + size.rowSpace;
    }
    if (data.footer) {
        y += size.footerGap;
        posterParagraph(p, inner.left(), y, inner.width(), *data.footer, posterFont(size.footer), grey, 2,
                        size.footerLine);
    }
}

// The layout of learning and statistics posters. Top and bottom parts have fixed places, and the
// achievement card is drawn last into what remains, from y = 154 to 422, or to 378 when the invite
// code strip is shown.
void posterCardLayout(QPainter &p, const SharePosterData &data, const QImage &avatar, const QImage &qrCode,
                      const PosterIdentity &who)
{
    posterBackground(p, {posterWidth, posterHeight}, DesignTokens::primary(), DesignTokens::secondary(),
                     DesignTokens::tertiary());
    posterCircle(p, {posterWidth - 140, -60}, 200, QColor(255, 255, 255, 25));
    posterCircle(p, {-40, 380}, 120, QColor(255, 255, 255, 20));
    posterCircle(p, {posterWidth - 60, posterHeight - 110}, 80, QColor(255, 255, 255, 25));

    const double left = posterPadding, width = posterWidth - 2 * posterPadding;
    posterLogoTile(p, QRectF(left, posterPadding, 48, 48));
    posterLine(p, QRectF(left + 60, posterPadding, width - 60, 48), QStringLiteral("雀言坊"),
               posterFont(28, QFont::Bold), Qt::white);

    const QRectF avatarBox(left, 88, 50, 50);
    // A white disc 2 units larger on each side shows as a ring around the avatar drawn over it.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(avatarBox.adjusted(-2, -2, 2, 2));
    posterAvatar(p, avatarBox, avatar, who.avatarLetter, 24);
    posterLine(p, QRectF(left + 62, 88, width - 62, 50), who.name, posterFont(18, QFont::Bold), Qt::white);

    // Counted up from the bottom: padding, host line, gap, caption, gap, code. That puts the code
    // at 438, the caption at 544 and the host at 562, ending at 576, exactly the padding above the
    // edge. The offsets 6 and 24 below must change together with this sum.
    const double qrTop = posterHeight - posterPadding - 14 - 2 - 16 - 6 - 100;
    const QRectF qrBox(posterWidth / 2 - 50, qrTop, 100, 100);
    posterQrBox(p, qrBox, qrCode, true);
    posterLine(p, QRectF(left, qrBox.bottom() + 6, width, 16), QStringLiteral("扫码下载 雀言坊APP"), posterFont(12),
               Qt::white, Qt::AlignCenter);
    posterLine(p, QRectF(left, qrBox.bottom() + 24, width, 14), who.downloadHost, posterFont(10),
               posterAlpha(Qt::white, 0.75), Qt::AlignCenter);

    double cardBottom = qrTop - 16;
    // Without a code the strip is left out entirely and the card grows by 44 units. With it the
    // strip lies from 390 to 426, with 12 units free on both sides.
    if (!who.inviteCode.isEmpty()) {
        const QRectF strip(left, qrTop - 12 - 36, width, 36);
        posterRoundedBox(p, strip, 12, QColor(255, 255, 255, 50), QPen(QColor(255, 255, 255, 90), 1));
        const QFont codeFont = posterFont(14, QFont::Bold);
        const QString text = QStringLiteral("邀请码：") + who.inviteCode;
        // The text gives way to the icon, its gap of 6 and some margin, so a very long code is cut
        // inside the strip.
        const double textWidth = qMin(QFontMetricsF(codeFont).horizontalAdvance(text) + 1, width - 60);
        const double start = strip.center().x() - (20 + 6 + textWidth) / 2;
        posterIcon(p, QRectF(start, strip.center().y() - 10, 20, 20), QStringLiteral("card_giftcard"), Qt::white);
        posterLine(p, QRectF(start + 26, strip.top(), textWidth, strip.height()), text, codeFont, Qt::white);
        cardBottom = strip.top() - 12;
    }
    posterAchievementCard(p, QRectF(left, 154, width, cardBottom - 154), data);
}

void posterCheckInLayout(QPainter &p, const SharePosterData &data, const QImage &avatar, const QImage &qrCode,
                         const PosterIdentity &who)
{
    // fromRgb() ignores the alpha byte, so these six-digit values are opaque.
    posterBackground(p, {posterWidth, posterHeight}, QColor::fromRgb(0x6C5CE7), QColor::fromRgb(0xA29BFE),
                     QColor::fromRgb(0xFD79A8));
    posterCircle(p, {posterWidth - 120, -70}, 200, QColor(255, 255, 255, 28));
    posterCircle(p, {-60, posterHeight - 100}, 150, QColor(255, 255, 255, 22));

    const double left = posterPadding, width = posterWidth - 2 * posterPadding;
    const QImage logo = posterAsset(QStringLiteral("assets/img/logo.png"));
    const QRectF logoBox(left, posterPadding, 32, 32);
    if (logo.isNull())
        posterIcon(p, logoBox, QStringLiteral("school"), Qt::white);
    else
        posterPicture(p, logoBox, logo, 8);
    posterLine(p, QRectF(left + 42, posterPadding, width - 42, 32), QStringLiteral("雀言坊"),
               posterFont(20, QFont::Bold), Qt::white);
    posterLine(p, QRectF(left, 72, width, 34), QStringLiteral("📚 今日学习打卡"), posterFont(24, QFont::Bold),
               Qt::white);
    posterLine(p, QRectF(left, 108, width, 20), data.subtitle, posterFont(14), posterAlpha(Qt::white, 0.9));

    const double qrTop = posterHeight - posterPadding - 120;
    if (!qrCode.isNull()) {
        const QRectF qrBox(posterWidth / 2 - 60, qrTop, 120, 120);
        posterRoundedBox(p, qrBox, 12, Qt::white);
        posterPicture(p, qrBox.adjusted(8, 8, -8, -8), qrCode, 0);
    }
    // With a QR code the card ends 16 units above it and is 300 high; without one it runs down to
    // the padding and is 436 high.
    const QRectF card(left, 140, width, (qrCode.isNull() ? posterHeight - posterPadding : qrTop - 16) - 140);
    posterRoundedBox(p, card, 20, Qt::white, Qt::NoPen, true);

    const QColor primary = DesignTokens::primary();
    const QColor grey(0x75, 0x75, 0x75);
    const QColor dark(0x42, 0x42, 0x42);
    // The row with exactly this label is treated as the invite code: smaller and without an icon.
    // dailyCheckInPoster() writes the label, so the two texts have to stay equal.
    const QString codeLabel = QStringLiteral("邀请码");
    const QFont footerFont = posterFont(11);
    // The content is measured before it is drawn, to centre it vertically. Every number in this
    // sum mirrors a step of the drawing below, so a change to one has to be made in the other.
    double contentHeight = 0;
    for (const auto &entry : data.stats)
        contentHeight += entry.first == codeLabel ? 22 + 10 : 26 + 8;
    contentHeight += 1 + 16 + (avatar.isNull() ? 20 : 36) + (data.footer ? 12 + 2 * 11 * 1.3 : 0);
    const double inner = card.width() - 32;
    // Example with the three rows of a check-in, an avatar, a footer and a QR code: 34 + 34 + 32 +
    // 17 + 36 + 40.6 = 193.6 in a card of 300, so the content starts 53.2 below the card's top, at
    // 193.2. Content too tall to centre starts at least 16 below it.
    double y = card.top() + qMax(16.0, (card.height() - contentHeight) / 2);

    for (const auto &[label, value] : data.stats) {
        const bool isCode = label == codeLabel;
        const QFont labelFont = posterFont(isCode ? 13 : 15);
        const QFont valueFont = posterFont(isCode ? 16 : 18, QFont::Bold);
        const double height = isCode ? 22 : 26;
        const double icon = isCode ? 0 : 20 + 6;
        const QString labelText = label + u"：";
        const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(labelText);
        // Icon and label keep their full width and the value is cut to what they leave, so that
        // the row stays within the inner width of 295.
        const double valueWidth = qMin(QFontMetricsF(valueFont).horizontalAdvance(value) + 1, inner - icon - labelWidth);
        double x = card.center().x() - (icon + labelWidth + valueWidth) / 2;
        if (!isCode) {
            // The book stands for the row with this exact label; any other row that is not the
            // code gets the timer.
            posterIcon(p, QRectF(x, y + 3, 20, 20),
                       label == u"今日学习" ? QStringLiteral("menu_book") : QStringLiteral("timer"), primary);
            x += icon;
        }
        posterLine(p, QRectF(x, y, labelWidth + 1, height), labelText, labelFont, dark);
        posterLine(p, QRectF(x + labelWidth, y, valueWidth, height), value, valueFont, primary);
        y += height + (isCode ? 10 : 8);
    }
    p.fillRect(QRectF(card.left() + 32, y, card.width() - 64, 1), QColor(0xE0, 0xE0, 0xE0));
    y += 1 + 16;

    const QFont nameFont = posterFont(14, QFont::DemiBold);
    // The cap of 251 always leaves room for the avatar, 36 wide plus a gap of 8, even when none is
    // drawn.
    const double nameWidth = qMin(QFontMetricsF(nameFont).horizontalAdvance(who.name) + 1, inner - 44);
    const double lineHeight = avatar.isNull() ? 20 : 36;
    double x = card.center().x() - (nameWidth + (avatar.isNull() ? 0 : 44)) / 2;
    if (!avatar.isNull()) {
        // The ring in the primary colour is 40 wide behind the 36 unit picture; on the white card
        // a white ring would not show.
        p.setPen(Qt::NoPen);
        p.setBrush(primary);
        p.drawEllipse(QRectF(x - 2, y - 2, 40, 40));
        posterPicture(p, QRectF(x, y, 36, 36), avatar, 18);
        x += 44;
    }
    posterLine(p, QRectF(x, y, nameWidth, lineHeight), who.name, nameFont, primary);
    y += lineHeight;
    if (data.footer)
        posterParagraph(p, card.left() + 16, y + 12, inner, *data.footer, footerFont, grey, 2, 1.3);
}

// The invite layout takes no poster data: its texts are fixed, and only the name, avatar, code and
// host vary. The footer panel is placed first, from 464 to 576, and the card fills the space from
// 88 to 448.
void posterInviteLayout(QPainter &p, const QImage &avatar, const QImage &qrCode, const PosterIdentity &who)
{
    posterBackground(p, {0, posterHeight}, DesignTokens::primary(), DesignTokens::secondary(),
                     DesignTokens::tertiary());
    posterCircle(p, {posterWidth - 160, -90}, 250, QColor(255, 255, 255, 25));
    posterCircle(p, {-50, 250}, 150, QColor(255, 255, 255, 18));
    posterCircle(p, {posterWidth - 70, posterHeight - 200}, 100, QColor(255, 255, 255, 22));
    // A faint darkening over the lowest 120 units, from clear to slightly black, painted before
    // the panel so that it lies beneath it.
    QLinearGradient shade(0, posterHeight - 120, 0, posterHeight);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 26));
    p.fillRect(QRectF(0, posterHeight - 120, posterWidth, 120), shade);

    const double left = posterPadding, width = posterWidth - 2 * posterPadding;
    posterLogoTile(p, QRectF(left, posterPadding, 48, 48));
    const QFont brandFont = posterFont(28, QFont::Black);
    // The same text in translucent black, shifted by 1 and 1.5, makes the shadow. It has to come
    // before the white text and use the same width, so that both are cut at the same character.
    posterLine(p, QRectF(left + 61, posterPadding + 1.5, width - 60, 48), QStringLiteral("雀言坊"), brandFont,
               QColor(0, 0, 0, 50));
    posterLine(p, QRectF(left + 60, posterPadding, width - 60, 48), QStringLiteral("雀言坊"), brandFont, Qt::white);

    // The footer panel first: the card takes what is left above it.
    const QRectF panel(left, posterHeight - posterPadding - 112, width, 112);
    posterRoundedBox(p, panel, 16, QColor(255, 255, 255, 45), QPen(QColor(255, 255, 255, 90), 1));
    posterQrBox(p, QRectF(panel.left() + 16, panel.top() + 16, 80, 80), qrCode, false);
    // The text starts after the 80 unit code and its margin of 16 on both sides, at x = 136, and
    // is 199 wide.
    const double textLeft = panel.left() + 112, textWidth = panel.right() - 16 - textLeft;
    posterCircle(p, {textLeft, panel.top() + 22}, 24, QColor(255, 255, 255, 60));
    posterIcon(p, QRectF(textLeft + 4, panel.top() + 26, 16, 16), QStringLiteral("qr_code_scanner"), Qt::white);
    posterLine(p, QRectF(textLeft + 30, panel.top() + 22, textWidth - 30, 24), QStringLiteral("扫码下载"),
               posterFont(13, QFont::Bold), Qt::white);
    posterLine(p, QRectF(textLeft, panel.top() + 52, textWidth, 18), QStringLiteral("开启俄语学习之旅"),
               posterFont(11), posterAlpha(Qt::white, 0.9));
    posterLine(p, QRectF(textLeft, panel.top() + 72, textWidth, 16), who.downloadHost, posterFont(9),
               posterAlpha(Qt::white, 0.7));

    const QRectF card(left, 88, width, panel.top() - 16 - 88);
    QLinearGradient cardFill(card.topLeft(), card.bottomLeft());
    cardFill.setColorAt(0, Qt::white);
    cardFill.setColorAt(1, QColor::fromRgb(0xFFF8E1));
    posterRoundedBox(p, card, 20, cardFill, Qt::NoPen, true);
    const double inner = card.width() - 40;
    const double x = card.left() + 20;
    // From here `y` runs down the card as in the other layouts. Without the measured heading line
    // the steps take it to 374.6, the bottom of the code box; with 20 for that line it is 394.6,
    // still above the card's end at 448. New content has to fit into that rest.
    double y = card.top() + 18;

    posterAvatar(p, QRectF(x, y, 32, 32), avatar, who.avatarLetter, 16);
    posterLine(p, QRectF(x + 42, y - 2, inner - 42, 20), who.name, posterFont(16, QFont::Bold), QColor(0x42, 0x42, 0x42));
    posterLine(p, QRectF(x + 42, y + 18, inner - 42, 16), QStringLiteral("邀请你一起学俄语"), posterFont(11),
               QColor(0x75, 0x75, 0x75));
    y += 32 + 14;
    // The divider fades out at both ends. Its outer stops are the same grey with no opacity rather
    // than plain transparent, so the colour does not shift along the fade.
    QLinearGradient divider(x, 0, x + inner, 0);
    divider.setColorAt(0, QColor(0xE0, 0xE0, 0xE0, 0));
    divider.setColorAt(0.5, QColor(0xE0, 0xE0, 0xE0));
    divider.setColorAt(1, QColor(0xE0, 0xE0, 0xE0, 0));
    p.fillRect(QRectF(x, y, inner, 1), divider);
    y += 1 + 14;

    const QColor amber(0xFF, 0x8F, 0x00);
    const QColor deepAmber(0xE6, 0x51, 0x00);
    posterCircle(p, {card.center().x() - 22, y}, 44, QColor(0xFF, 0xB3, 0x00));
    posterIcon(p, QRectF(card.center().x() - 12, y + 10, 24, 24), QStringLiteral("card_giftcard"), Qt::white);
    y += 44 + 8;
    // Advances by the font's height, not by the 20 units of the box, so the distance to the text
    // below depends on the installed font.
    y += posterLine(p, QRectF(x, y, inner, 20), QStringLiteral("新人专享福利"), posterFont(14, QFont::Bold), amber,
                    Qt::AlignCenter);
    y += 4;
    y += posterParagraph(p, x, y, inner, QStringLiteral("新用户注册时填写邀请码，\n即可领取邀请奖励。"),
                         posterFont(16, QFont::Bold), deepAmber, 2, 1.3);
    y += 8;
    const QFont chipFont = posterFont(11);
    const QString chipText = QStringLiteral("注册即送，立即解锁");
    // Text, icon 14, gap 4 and a margin of 10 at each end. The text then starts 28 from the left
    // and its box is 8 wider than the text, so it is not cut. The label chip further down uses the
    // same sum.
    const double chipWidth = QFontMetricsF(chipFont).horizontalAdvance(chipText) + 14 + 4 + 20;
    const QRectF chip(card.center().x() - chipWidth / 2, y, chipWidth, 22);
    posterRoundedBox(p, chip, 11, Qt::white, QPen(QColor(0xFF, 0xE0, 0x82), 1));
    posterIcon(p, QRectF(chip.left() + 10, chip.top() + 4, 14, 14), QStringLiteral("star"), amber);
    posterLine(p, QRectF(chip.left() + 28, chip.top(), chipWidth - 30, 22), chipText, chipFont, deepAmber);
    y += 22 + 14;

    // Label and code come last in the card, so without a code nothing below has to move up.
    if (!who.inviteCode.isEmpty()) {
        const QFont labelFont = posterFont(11);
        const QString label = QStringLiteral("我的邀请码");
        const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(label) + 14 + 4 + 20;
        const QRectF labelChip(card.center().x() - labelWidth / 2, y, labelWidth, 20);
        posterRoundedBox(p, labelChip, 10, posterAlpha(DesignTokens::primary(), 0.1));
        posterIcon(p, QRectF(labelChip.left() + 10, labelChip.top() + 3, 14, 14), QStringLiteral("qr_code"),
                   DesignTokens::primary());
        posterLine(p, QRectF(labelChip.left() + 28, labelChip.top(), labelWidth - 30, 20), label, labelFont,
                   DesignTokens::primary());
        y += 20 + 6;
        QFont codeFont = posterFont(24, QFont::Black);
        // Set before measuring, because the metrics count the spacing: six characters add 15 units
        // to the width.
        codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
        // The 32 extra units are 16 on each side. A long code stops at the inner width of 287 and
        // is then cut with an ellipsis.
        const double codeWidth = qMin(QFontMetricsF(codeFont).horizontalAdvance(who.inviteCode) + 32, inner);
        const QRectF codeBox(card.center().x() - codeWidth / 2, y, codeWidth, 40);
        posterRoundedBox(p, codeBox, 10, posterAlpha(DesignTokens::primary(), 0.05),
                         QPen(posterAlpha(DesignTokens::primary(), 0.3), 1));
        posterLine(p, codeBox.adjusted(8, 0, -8, 0), who.inviteCode, codeFont, DesignTokens::primary(),
                   Qt::AlignCenter);
    }
}

} // namespace

namespace SharePosterPainter {

// The painter's state is saved around the layout, so the caller gets it back as it was, including
// the render hints set here.
void paint(QPainter &painter, const SharePosterData &data, const QImage &avatar, const QImage &qrCode,
           const PosterIdentity &identity)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The cases name every type and there is no default, so a compiler that checks enum switches
    // can point here when a type is added.
    switch (data.type) {
    case SharePosterType::inviteFriend:
        posterInviteLayout(painter, avatar, qrCode, identity);
        break;
    case SharePosterType::dailyCheckIn:
        posterCheckInLayout(painter, data, avatar, qrCode, identity);
        break;
    case SharePosterType::learningAchievement:
    case SharePosterType::statistics:
        posterCardLayout(painter, data, avatar, qrCode, identity);
        break;
    }
    painter.restore();
}

QImage render(const SharePosterData &data, const QImage &avatar, const QImage &qrCode, const PosterIdentity &identity)
{
    QImage image(logicalSize * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    // Has to come before the painter is opened: the ratio is what lets the layouts draw in 375 by
    // 600 units while filling 1125 by 1800 pixels.
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds uninitialised memory, so it is filled before anything is blended onto it.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, data, avatar, qrCode, identity);
    return image;
}

} // namespace SharePosterPainter
