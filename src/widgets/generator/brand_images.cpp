/*
 * Paints the logo, the launcher icon, the tab icons and the head mask with vector shapes in code.
 * tabIcon() prepares a transparent canvas and hands its painter to one function per tab, whose
 * coordinates assume a side of 96. appIcon() scales the finished logo() down, so a change to the
 * logo reaches the launcher icons too. The pictures with text need a running QGuiApplication and
 * depend on the installed fonts.
 */
#include "brand_images.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace BrandImages {
namespace {
constexpr int iconSide = 96;

// The gradient is fixed in the painter's logical coordinates, so it turns with the shape when the
// painter is rotated, as for the cards in vocabulary().
QLinearGradient diagonal(QRectF box, QRgb from, QRgb to)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, QColor::fromRgb(from));
    gradient.setColorAt(1, QColor::fromRgb(to));
    return gradient;
}

QLinearGradient vertical(QRectF box, QRgb from, QRgb to)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, QColor::fromRgb(from));
    gradient.setColorAt(1, QColor::fromRgb(to));
    return gradient;
}

// A glyph run as a path, centred on `centre`, so it can be shadowed and filled.
QPainterPath centredText(const QString &text, const QFont &font, QPointF centre)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The box encloses the drawn outline, not the line height, so the visible shape is what gets
    // centred. A box from (2, -20) to (18, 0) has its centre at (10, -10); for a target of (47,
    // 42) the path moves by (37, 52).
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

QFont cjkFont(int pixelSize)
{
    // fonts-noto-cjk; the family is named so that fontconfig picks the SC face.
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    return font;
}

QImage transparentCanvas(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before shapes are painted over
    // it.
    image.fill(Qt::transparent);
    return image;
}

// Two pages bending away from a spine at `spine`, `width` wide in all.
QPainterPath openBook(QPointF spine, double width, double height, double sag)
{
    const double half = width / 2;
    // Runs from the spine along the left page's top edge, down its outer side, back along the
    // bottom, then mirrors this on the right. The bottom edges repeat the top curve shifted by
    // height. With spine (48, 22), width 76, height 54 and sag 10, the left page's outer corners
    // are (10, 18) and (10, 72), and the spine ends at (48, 76).
    QPainterPath book;
    book.moveTo(spine);
    book.cubicTo(spine + QPointF(-half * 0.35, -sag), spine + QPointF(-half * 0.8, -sag), spine + QPointF(-half, -sag * 0.4));
    book.lineTo(spine + QPointF(-half, height - sag * 0.4));
    book.cubicTo(spine + QPointF(-half * 0.8, height - sag), spine + QPointF(-half * 0.35, height - sag), spine + QPointF(0, height));
    book.cubicTo(spine + QPointF(half * 0.35, height - sag), spine + QPointF(half * 0.8, height - sag), spine + QPointF(half, height - sag * 0.4));
    book.lineTo(spine + QPointF(half, -sag * 0.4));
    book.cubicTo(spine + QPointF(half * 0.8, -sag), spine + QPointF(half * 0.35, -sag), spine);
    book.closeSubpath();
    return book;
}

void home(QPainter &p)
{
    const QRectF body(20, 44, 56, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(body, 0xFFCC80, 0xFFA726));
    p.drawRoundedRect(body, 6, 6);
    // the roof overhangs the walls
    QPainterPath roof;
    roof.moveTo(48, 10);
    roof.lineTo(88, 46);
    roof.quadTo(90, 50, 85, 51);
    roof.lineTo(11, 51);
    roof.quadTo(6, 50, 8, 46);
    roof.closeSubpath();
    // Painted after the walls, whose top at y = 44 it covers down to 51, so their upper rounded
    // corners do not show.
    p.setBrush(diagonal(QRectF(8, 10, 80, 41), 0xFF7043, 0xE64A19));
    p.drawPath(roof);
    p.setBrush(QColor(0x6D, 0x4C, 0x41));
    p.drawRoundedRect(QRectF(40, 60, 16, 24), 4, 4);
    p.setBrush(QColor(0xE3, 0xF2, 0xFD));
    p.drawRoundedRect(QRectF(26, 56, 10, 10), 2, 2);
    p.drawRoundedRect(QRectF(60, 56, 10, 10), 2, 2);
}

void reading(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(diagonal(QRectF(6, 20, 84, 64), 0x42A5F5, 0x1565C0));
    // The cover is 10 wider than the pages and starts 4 lower, so a blue edge stays visible beside
    // and below them.
    p.drawPath(openBook(QPointF(48, 26), 86, 58, 8));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawPath(openBook(QPointF(48, 22), 76, 54, 10));
    p.setPen(QPen(QColor(0x90, 0xCA, 0xF9), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // The lines slope 3 towards the spine on both pages, following the bend of the paper.
        const double y = 30 + i * 10;
        p.drawLine(QPointF(18, y), QPointF(40, y + 3));
        p.drawLine(QPointF(56, y + 3), QPointF(78, y));
    }
    p.setPen(QPen(QColor(0x15, 0x65, 0xC0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(48, 24), QPointF(48, 74));
}

void vocabulary(QPainter &p)
{
    // Centred on the origin, so that rotating the painter turns a card about its own middle.
    const QRectF card(-22, -28, 44, 56);
    const struct
    {
        double angle;
        QPointF centre;
        QRgb from, to;
    } cards[] = {
        {-16, {38, 50}, 0x80CBC4, 0x26A69A},
        {10, {56, 50}, 0xF48FB1, 0xEC407A},
        {0, {47, 48}, 0xB39DDB, 0x7E57C2},
    };
    p.setPen(Qt::NoPen);
    // The table is in painting order, back to front. Saving and restoring the painter keeps one
    // card's shift and rotation from adding to the next.
    for (const auto &c : cards) {
        p.save();
        p.translate(c.centre);
        p.rotate(c.angle);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(card.translated(1.5, 2.5), 8, 8);
        p.setBrush(diagonal(card, c.from, c.to));
        p.drawRoundedRect(card, 8, 8);
        p.restore();
    }
    // the front card carries a word
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setWeight(QFont::Bold);
    p.setBrush(Qt::white);
    // Placed 6 above the front card's centre at (47, 48) to leave room for the line at y = 62.
    p.drawPath(centredText(QStringLiteral("Я"), font, QPointF(47, 42)));
    p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(36, 62), QPointF(58, 62));
}

void dictionary(QPainter &p)
{
    const QRectF tile(8, 8, 72, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(diagonal(tile, 0x81C784, 0x2E7D32));
    p.drawRoundedRect(tile, 16, 16);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    font.setWeight(QFont::Bold);
    p.setBrush(Qt::white);
    p.drawPath(centredText(QStringLiteral("Aa"), font, QPointF(40, 40)));
    // the magnifier over the corner
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 9, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first, so that the lens ring is painted over its upper end. The lens is
    // centred at (66, 66), and its partly transparent fill lets the tile show through.
    p.drawLine(QPointF(76, 76), QPointF(88, 88));
    p.setPen(QPen(QColor(0xFF, 0xB3, 0x00), 6));
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(66, 66), 14, 14);
}

void mine(QPainter &p)
{
    p.setPen(Qt::NoPen);
    QPainterPath shoulders;
    shoulders.moveTo(12, 88);
    shoulders.cubicTo(12, 64, 28, 54, 48, 54);
    shoulders.cubicTo(68, 54, 84, 64, 84, 88);
    shoulders.closeSubpath();
    p.setBrush(vertical(QRectF(12, 54, 72, 34), 0x7986CB, 0x3949AB));
    p.drawPath(shoulders);
    // The gradient's centre lies up and to the left of the head's centre at (48, 32), which makes
    // the face look lit from there.
    QRadialGradient face(QPointF(42, 24), 26);
    face.setColorAt(0, QColor::fromRgb(0xFFE0B2));
    face.setColorAt(1, QColor::fromRgb(0xFFB74D));
    p.setBrush(face);
    p.drawEllipse(QPointF(48, 32), 20, 20);
}
} // namespace

QImage logo()
{
    constexpr int side = 512;
    QImage image(side, side, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, side, side);
    QLinearGradient background(all.topLeft(), all.bottomRight());
    background.setColorAt(0, QColor::fromRgb(0x8F7CF2));
    background.setColorAt(0.5, QColor::fromRgb(0x6849DD));
    background.setColorAt(1, QColor::fromRgb(0x4A2FB0));
    // Covers every pixel, which the opaque image needs because it starts undefined.
    p.fillRect(all, background);
    QRadialGradient glow(QPointF(150, 120), 320);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(all, glow);
    p.setPen(QPen(QColor(255, 255, 255, 40), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(256, 236), 196, 196);

    // the book
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x1A, 0x86, 110));
    // The dark copy is 22 wider and 12 lower than the white pages painted next, so it shows as
    // their shadow.
    p.drawPath(openBook(QPointF(256, 374), 318, 74, 20));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 235));
    p.drawPath(openBook(QPointF(256, 362), 296, 70, 24));
    p.setPen(QPen(QColor(0x68, 0x49, 0xDD), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(256, 364), QPointF(256, 428));

    // the character, with a soft shadow beneath it
    const QPainterPath glyph = centredText(QStringLiteral("雀"), cjkFont(236), QPointF(256, 218));
    p.setPen(Qt::NoPen);
    // Three faint copies, shifted down by 9, 6 and 3, build the shadow. Where all three overlap
    // their alpha of 28 adds up to about 29 percent, and it thins out towards the lower edge. The
    // white glyph must come last to cover them.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0x2E, 0x1A, 0x86, 28));
        p.drawPath(glyph.translated(0, 3.0 * i));
    }
    p.setBrush(Qt::white);
    p.drawPath(glyph);
    return image;
}

QImage appIcon(int side)
{
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A small margin, as launcher icons have, and the corners of the pages' logo.
    const int margin = side / 32;
    // The margin is a whole number: 0 for sides 16 and 24, 1 for 32, and 16 for 512, which leaves
    // a face of 480 with corner radii of about 106.
    const QRect face(margin, margin, side - 2 * margin, side - 2 * margin);
    QPainterPath rounded;
    rounded.addRoundedRect(face, face.width() * 0.22, face.height() * 0.22);
    // Set before the logo is drawn, since the clip is what rounds its square corners.
    p.setClipPath(rounded);
    // Scaled down in one smooth step, so the small sizes stay legible.
    p.drawImage(face.topLeft(), logo().scaled(face.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return icon;
}

QImage maskHead()
{
    constexpr int side = 256;
    QImage image = transparentCanvas(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath shoulders;
    shoulders.moveTo(24, side);
    // The outline runs down to the bottom edge of the image, so the figure is cut off there and
    // not closed above it.
    shoulders.cubicTo(24, 190, 72, 160, 128, 160);
    shoulders.cubicTo(184, 160, 232, 190, 232, side);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.drawEllipse(QPointF(128, 92), 54, 60);
    return image;
}

QImage tabIcon(Tab tab)
{
    QImage image = transparentCanvas(iconSide);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A value outside the five tabs would leave the canvas fully transparent.
    switch (tab) {
    case Tab::Home:
        home(p);
        break;
    case Tab::Reading:
        reading(p);
        break;
    case Tab::Vocabulary:
        vocabulary(p);
        break;
    case Tab::Dictionary:
        dictionary(p);
        break;
    case Tab::Mine:
        mine(p);
        break;
    }
    return image;
}
} // namespace BrandImages
