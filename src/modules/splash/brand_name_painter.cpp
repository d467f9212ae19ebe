/*
 * Composes the picture from two offscreen images: a shape of decoration and text recoloured by the
 * gradient, and a blurred, tinted copy of the text laid beneath it. The font is resolved in one
 * place, families() feeding font(), and both the painting and the kept picture's key go through
 * it, so they agree on the face. The decoration is checked when its address is set; painting then
 * relies on the path stored there.
 */
#include "brand_name_painter.h"

#include "platform/app_fonts.h"
#include "widgets/box_shadow.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

BrandNamePainter::BrandNamePainter(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void BrandNamePainter::setDecoration(const QUrl &decoration)
{
    // The file is read again only when the address changes.
    if (m_decoration == decoration)
        return;
    m_decoration = decoration;
    QString path;
    // "qrc:/a/b.svg" becomes ":/a/b.svg", the form QFile opens. Any other scheme that is not a
    // local file leaves the path empty, which counts as no decoration.
    if (decoration.scheme() == u"qrc")
        path = u':' + decoration.path();
    else if (decoration.isLocalFile())
        path = decoration.toLocalFile();
    // Read once: checked, and hashed for the kept picture's key. The renderer
    // warns about a missing file; a missing decoration is expected.
    m_decorationPath.clear();
    // Cleared before the read, so a failed one leaves nothing of the previous decoration behind.
    m_decorationHash.clear();
    if (QFile file(path); !path.isEmpty() && QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // Path and hash are set together, and only for bytes the SVG renderer accepts; paint()
        // takes a non-empty path as drawable.
        if (QSvgRenderer(bytes).isValid()) {
            m_decorationPath = path;
            m_decorationHash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        }
    }
    Q_EMIT changed();
    update();
}

QStringList BrandNamePainter::families() const
{
    QStringList families = m_families;
    // A generic name such as "serif" finds a Latin face, and the Chinese text
    // then falls back to a sans face.
    static const QStringList generic{QStringLiteral("serif"), QStringLiteral("sans-serif"), QStringLiteral("sans"),
                                     QStringLiteral("monospace")};
    const bool named = std::any_of(families.cbegin(), families.cend(), [](const QString &family) {
        return !generic.contains(family, Qt::CaseInsensitive) && QFontDatabase::hasFamily(family);
    });
    // The serif goes in front and the given names stay behind it: {"serif"} becomes {the CJK
    // serif, "serif"}. With no such face installed the list is returned unchanged.
    if (!named) {
        if (const QString serif = AppFonts::serifCjkFamily(); !serif.isEmpty())
            families.prepend(serif);
    }
    return families;
}

QFont BrandNamePainter::font() const
{
    QFont font;
    const QStringList families = this->families();
    font.setStyleHint(QFont::Serif);
    if (!families.isEmpty())
        font.setFamilies(families);
    // Qt takes only pixel sizes above zero and weights from 1 to 1000, so both are forced into
    // range; a size of 55.6 rounds to 56.
    font.setPixelSize(std::max(1, int(std::lround(m_pixelSize))));
    font.setWeight(QFont::Weight(std::clamp(m_weight, 1, 1000)));
    font.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    return font;
}

QString BrandNamePainter::keptPictureKey() const
{
    // What font() would draw with, from the font database alone: the first
    // installed family and its files. A QFont is a description; its face
    // opens only when it measures or draws.
    const QFont drawn = font();
    const QStringList named = drawn.families();
    const auto chosen = std::find_if(named.cbegin(), named.cend(),
                                     [](const QString &family) { return QFontDatabase::hasFamily(family); });
    // Stays empty when no listed family is installed.
    const QString face = chosen == named.cend() ? QString() : *chosen;
    // Sixteen bits a channel, alpha included, so colours that differ only in opacity give
    // different keys.
    const auto colour = [](const QColor &color) { return QString::number(color.rgba64(), 16); };
    // The painting's own version: a change to paint() bumps it.
    return u"v1|"_qs + m_text + u'|' + named.join(u',') + u'|' + face + u'|' + AppFonts::faceFiles(face).join(u';')
        + u'|' + QString::number(drawn.pixelSize()) + u'|' + QString::number(drawn.weight()) + u'|'
        + QString::number(drawn.letterSpacing()) + u'|'
        + QString::fromLatin1(m_decorationHash) + u'|' + colour(m_start) + u'|' + colour(m_end) + u'|'
        + colour(m_shadow) + u'|' + QString::number(m_shadowBlur) + u'|' + QString::number(m_shadowOffsetY);
}

void BrandNamePainter::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so that a partly covered last pixel is kept: a width of 100.5 at ratio 1.5 is
    // 150.75, hence 151 pixels.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const QRectF box(0, 0, width(), height());
    const QFont textFont = font();

    // What the gradient fills: the decoration's shape and the text.
    QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
    // Lets the painter below work in the item's own units while the image holds device pixels.
    shape.setDevicePixelRatio(ratio);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        if (!m_decorationPath.isEmpty()) {
            QSvgRenderer svg(m_decorationPath);
            // Scaled to fit and centred: a 200 × 100 drawing in a 100 × 100 box becomes 100 × 50,
            // starting 25 down.
            const QSizeF fitted = QSizeF(svg.defaultSize()).scaled(box.size(), Qt::KeepAspectRatio);
            svg.render(&p, QRectF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2,
                                  fitted.width(), fitted.height()));
        }
        p.setFont(textFont);
        // The colour is irrelevant, since only the alpha survives the next step.
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, m_text);
        // SourceIn keeps the gradient just where something is already drawn, in proportion to its
        // alpha. It must therefore follow both the decoration and the text.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, m_start);
        gradient.setColorAt(1, m_end);
        p.fillRect(box, gradient);
    }

    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The decoration alone casts no shadow.
    if (m_shadow.alpha() > 0 && !m_text.isEmpty()) {
        // The texture ends at the box; the text sits well inside it, so its
        // blur does too.
        const int margin = int(std::ceil(m_shadowBlur * ratio)) + 1;
        // The mask is larger than the box so the blur has room on each side: a blur of 8 at ratio
        // 1.5 gives a margin of 13 pixels, so 26 more in width and height.
        QImage mask(pixels + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::TextAntialiasing);
            // The mask has no pixel ratio set, so the scaling is done by hand, and the margin is
            // divided by the ratio to move the text by whole device pixels.
            p.scale(ratio, ratio);
            p.setFont(textFont);
            p.setPen(Qt::black);
            p.drawText(box.translated(margin / ratio, margin / ratio), Qt::AlignCenter, m_text);
        }
        BoxShadow::blurAlpha(mask, m_shadowBlur * ratio);
        QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.drawImage(0, 0, mask);
            // Replaces the black with the shadow colour, keeping the blurred alpha.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(shadow.rect(), m_shadow);
        }
        shadow.setDevicePixelRatio(ratio);
        // Shifting back by the margin puts the shadow's text exactly under the real one, before
        // the vertical offset is added.
        painter->drawImage(QPointF(-margin / ratio, m_shadowOffsetY - margin / ratio), shadow);
    }
    // Drawn last, so that it lies over the shadow.
    painter->drawImage(QPointF(0, 0), shape);
}
