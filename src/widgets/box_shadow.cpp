#include "box_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One pass of a running-sum box blur over the alpha of `image`, along rows
// (vertical = false) or columns. The pixels are reached through one pointer
// and a step: QImage::scanLine per pixel checks for sharing every time.
void boxBlurPass(QImage &image, int radius, bool vertical)
{
    const int w = image.width(), h = image.height();
    const int lines = vertical ? w : h, length = vertical ? h : w;
    const qsizetype row = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype lineStep = vertical ? 1 : row, pixelStep = vertical ? row : 1;
    QRgb *pixels = reinterpret_cast<QRgb *>(image.bits());
    std::vector<int> source(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        QRgb *first = pixels + line * lineStep;
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = qAlpha(first[i * pixelStep]);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            first[i * pixelStep] = qRgba(0, 0, 0, sum / window);
            const int out = i - radius, in = i + radius + 1;
            sum += (in < length ? source[size_t(in)] : 0) - (out >= 0 ? source[size_t(out)] : 0);
        }
    }
}
} // namespace

BoxShadow::BoxShadow(QQuickItem *parent) : PaintedPicture(parent) {}

void BoxShadow::setColor(const QColor &color)
{
    set(m_color, color);
}

void BoxShadow::setRadius(qreal radius)
{
    set(m_radius, radius);
}

void BoxShadow::setBlurRadius(qreal blur)
{
    set(m_blur, std::max<qreal>(0, blur));
}

void BoxShadow::setOffsetX(qreal offset)
{
    set(m_offsetX, offset);
}

void BoxShadow::setOffsetY(qreal offset)
{
    set(m_offsetY, offset);
}

int BoxShadow::margin() const
{
    // Room for the blur and the offset.
    return int(std::ceil(m_blur + std::max(std::abs(m_offsetX), std::abs(m_offsetY)))) + 1;
}

QString BoxShadow::pictureKey() const
{
    return m_color.name(QColor::HexArgb) + u' ' + QString::number(m_radius) + u' ' + QString::number(m_blur) + u' '
           + QString::number(m_offsetX) + u' ' + QString::number(m_offsetY);
}

QImage BoxShadow::renderWhole(QSizeF size, qreal radius, qreal blur, const QColor &color, int margin)
{
    const QSize pixels(int(std::ceil(size.width())) + 2 * margin, int(std::ceil(size.height())) + 2 * margin);
    QImage mask(pixels, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(margin, margin, size.width(), size.height()), radius, radius);
        p.fillPath(path, Qt::black);
    }
    blurAlpha(mask, blur);
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.drawImage(0, 0, mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shadow.rect(), color);
    return shadow;
}

QImage BoxShadow::render(QSizeF size, qreal radius, qreal blur, const QColor &color, int *margin)
{
    const int m = int(std::ceil(blur)) + 1;
    if (margin)
        *margin = m;
    const QSize pixels(int(std::ceil(size.width())) + 2 * m, int(std::ceil(size.height())) + 2 * m);
    if (pixels.width() <= 2 * m || pixels.height() <= 2 * m)
        return {};
    // Away from the corners every column (row) of a long side is the same, so
    // only a box just larger than its corners and their blur is blurred, and
    // its middle column (row) is repeated: blurring the whole box took most of
    // a page's first frame.
    const int corner = m + int(std::ceil(std::max<qreal>(radius, 0))) + 3 * boxRadius(blur) + 2;
    const QSize piece(std::min(pixels.width(), 2 * corner + 1), std::min(pixels.height(), 2 * corner + 1));
    const int dx = pixels.width() - piece.width(), dy = pixels.height() - piece.height();
    const QImage small = renderWhole(QSizeF(size.width() - dx, size.height() - dy), radius, blur, color, m);
    if (dx == 0 && dy == 0)
        return small;
    const auto source = [](int at, int middle, int extra) {
        return at <= middle ? at : at > middle + extra ? at - extra : middle;
    };
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    const int middleX = piece.width() / 2, middleY = piece.height() / 2;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(small.constScanLine(source(y, middleY, dy)));
        auto *to = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        std::copy(from, from + middleX + 1, to);
        std::fill(to + middleX + 1, to + middleX + 1 + dx, from[middleX]);
        std::copy(from + middleX + 1, from + piece.width(), to + middleX + 1 + dx);
    }
    return shadow;
}

int BoxShadow::boxRadius(qreal blur)
{
    // A blur radius b is a Gaussian of sigma ≈ 0.58·b + 0.5; three box
    // passes of this width come close to it.
    const double sigma = blur > 0 ? 0.57735 * blur + 0.5 : 0;
    return int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
}

void BoxShadow::blurAlpha(QImage &mask, qreal blur)
{
    const int box = boxRadius(blur);
    if (box <= 0)
        return;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(mask, box, false);
        boxBlurPass(mask, box, true);
    }
}

void BoxShadow::paint(QPainter *painter)
{
    if (m_color.alpha() == 0)
        return;
    const int outer = margin();
    const QSizeF box(width() - 2 * outer, height() - 2 * outer);
    int m = 0;
    const QImage shadow = render(box, m_radius, m_blur, m_color, &m);
    if (!shadow.isNull())
        painter->drawImage(QPointF(outer + m_offsetX - m, outer + m_offsetY - m), shadow);
}
