/*
 * Draws a blurred, tinted rounded box as a small bitmap and stretches it to the wanted size. Both
 * drawing paths start at renderPiece, which cuts the long sides down, blurs the rest once and
 * keeps the result in a cache shared under a mutex. cells then tells which parts of that piece are
 * copied and which are stretched. paint composes them into one full image through render, while
 * updatePaintNode uploads only the piece and leaves the stretching to image nodes. Offsets are
 * applied at drawing time, so they never enter the cache.
 */
#include "box_shadow.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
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
    // The line is copied first because results overwrite the pixels in place, while the sum still
    // needs the old values behind it.
    std::vector<int> source(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        QRgb *first = pixels + line * lineStep;
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = qAlpha(first[i * pixelStep]);
        // Positions beyond the line count as zero, so alpha fades at the ends. With radius 1, the
        // alphas 0, 255, 0 each become 255 / 3 = 85.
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
// Pieces recently drawn: a list of cards shows one look many times, and each
// piece is blurred once.
QMutex piecesMutex;
constexpr qsizetype pieceBudgetBytes = 2 * 1024 * 1024;

QCache<QString, QImage> &recentPieces()
{
    // Costs are given in bytes, so the limit is on memory and not on the number of pieces.
    static QCache<QString, QImage> pieces(pieceBudgetBytes);
    return pieces;
}

// The piece's texture, held for the image nodes under it that show its parts.
class PieceNode : public QSGNode
{
public:
    explicit PieceNode(QSGTexture *texture) : m_texture(texture) {}
    // The image nodes do not own the texture, so it is freed once, here. A copied node would free
    // it again, hence the deleted copies.
    ~PieceNode() override { delete m_texture; }
    PieceNode(const PieceNode &) = delete;
    PieceNode &operator=(const PieceNode &) = delete;

private:
    QSGTexture *m_texture;
};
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

// The item must be larger than its box by this much on each side; the drawing code subtracts it
// twice to find the box. Blur 10 with offsets 0 and 4 gives 15.
int BoxShadow::margin() const
{
    // Room for the blur and the offset.
    return int(std::ceil(m_blur + std::max(std::abs(m_offsetX), std::abs(m_offsetY)))) + 1;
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
    // The painter's block has closed by now, so nothing is still drawing on the mask when its
    // pixels are rewritten.
    blurAlpha(mask, blur);
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.drawImage(0, 0, mask);
    // SourceIn keeps the mask's shape and multiplies its alpha by the colour's own: 128 under a
    // half-opaque colour ends near 64.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shadow.rect(), color);
    return shadow;
}

BoxShadow::Piece BoxShadow::renderPiece(QSizeF size, qreal radius, qreal blur, const QColor &color)
{
    Piece piece;
    const int m = int(std::ceil(blur)) + 1;
    piece.margin = m;
    const QSize pixels(int(std::ceil(size.width())) + 2 * m, int(std::ceil(size.height())) + 2 * m);
    // A box with no width or height leaves nothing but margins; the piece then has a null image,
    // which callers test for.
    if (pixels.width() <= 2 * m || pixels.height() <= 2 * m)
        return piece;
    // Away from the corners every column (row) of a long side is the same, so
    // only a box just larger than its corners and their blur is blurred:
    // blurring the whole box took most of a page's first frame.
    const int corner = m + int(std::ceil(std::max<qreal>(radius, 0))) + 3 * boxRadius(blur) + 2;
    // For a 300 x 100 box with radius 12 and blur 10, corner is 11 + 12 + 18 + 2 = 43, so 322 x
    // 122 pixels are cut to 87 x 87 and extra is 235 x 35.
    const QSize cut(std::min(pixels.width(), 2 * corner + 1), std::min(pixels.height(), 2 * corner + 1));
    piece.extra = QSize(pixels.width() - cut.width(), pixels.height() - cut.height());
    piece.middle = QPoint(cut.width() / 2, cut.height() / 2);
    // Only whole pixels are taken off, so a fractional size keeps its soft edge. Boxes 300 and 500
    // wide can both reduce to 65 and share one key.
    const QSizeF reduced(size.width() - piece.extra.width(), size.height() - piece.extra.height());
    const QString key = color.name(QColor::HexArgb) + u' ' + QString::number(radius) + u' ' + QString::number(blur)
                        + u' ' + QString::number(reduced.width()) + u'x' + QString::number(reduced.height());
    // Held through the blur, so a second thread waits for the piece instead of blurring it too,
    // and no insert can evict the entry being copied.
    const QMutexLocker lock(&piecesMutex);
    if (const QImage *known = recentPieces().object(key)) {
        piece.image = *known;
        return piece;
    }
    piece.image = renderWhole(reduced, radius, blur, color, m);
    // The cache owns its own QImage and may delete it at once if it exceeds the budget; the
    // returned piece stays valid either way.
    recentPieces().insert(key, new QImage(piece.image), piece.image.sizeInBytes());
    return piece;
}

QList<BoxShadow::Cell> BoxShadow::cells(const Piece &piece)
{
    // Spans of one direction: (source from, source length, target length).
    const auto spans = [](int middle, int length, int extra) {
        // The middle pixel is drawn once with the first span, then repeated `extra` times. For 87
        // pixels with extra 235 the targets are 44 + 235 + 43 = 322.
        return std::array<std::array<int, 3>, 3>{{{0, middle + 1, middle + 1},
                                                  {middle, 1, extra},
                                                  {middle + 1, length - middle - 1, length - middle - 1}}};
    };
    const auto xs = spans(piece.middle.x(), piece.image.width(), piece.extra.width());
    const auto ys = spans(piece.middle.y(), piece.image.height(), piece.extra.height());
    QList<Cell> cells;
    int top = 0;
    for (const auto &[fromY, rows, height] : ys) {
        int left = 0;
        for (const auto &[fromX, columns, width] : xs) {
            // A side that was not shortened has extra 0, and its middle span drops out here.
            if (width > 0 && height > 0 && rows > 0 && columns > 0)
                cells.append({QRect(fromX, fromY, columns, rows), QRect(left, top, width, height)});
            left += width;
        }
        top += height;
    }
    return cells;
}

QImage BoxShadow::render(QSizeF size, qreal radius, qreal blur, const QColor &color, int *margin)
{
    const Piece piece = renderPiece(size, radius, blur, color);
    if (margin)
        *margin = piece.margin;
    if (piece.image.isNull() || piece.extra == QSize(0, 0))
        return piece.image;
    QImage shadow(piece.image.size() + piece.extra, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    // Source mode writes the pixels as they are, without blending; the targets do not overlap.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Cell &cell : cells(piece))
        p.drawImage(cell.target, piece.image, cell.source);
    return shadow;
}

int BoxShadow::boxRadius(qreal blur)
{
    // A blur radius b is a Gaussian of sigma ≈ 0.58·b + 0.5; three box
    // passes of this width come close to it.
    const double sigma = blur > 0 ? 0.57735 * blur + 0.5 : 0;
    // Three boxes of width w have a variance of (w² - 1) / 4, solved here for the radius (w - 1) /
    // 2. Blur 10 gives sigma 6.27 and radius 6; blur 0.5 rounds to 0, which leaves the edge
    // unblurred.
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
    // `m` covers the blur alone, `outer` also the offset. With blur 10 and offsets 0 and 4 they
    // are 11 and 15, so the image lands at (4, 8).
    int m = 0;
    const QImage shadow = render(box, m_radius, m_blur, m_color, &m);
    if (!shadow.isNull())
        painter->drawImage(QPointF(outer + m_offsetX - m, outer + m_offsetY - m), shadow);
}

QSGNode *BoxShadow::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    // The nodes are rebuilt on each update. Deleting the old root first also frees its texture,
    // and the early returns below then leave no node behind.
    delete node;
    QQuickWindow *win = window();
    const int outer = margin();
    const QSizeF box(width() - 2 * outer, height() - 2 * outer);
    if (!win || m_color.alpha() == 0)
        return nullptr;
    const Piece piece = renderPiece(box, m_radius, m_blur, m_color);
    if (piece.image.isNull())
        return nullptr;
    auto *texture = win->createTextureFromImage(piece.image);
    auto *root = new PieceNode(texture);
    const QPointF origin(outer + m_offsetX - piece.margin, outer + m_offsetY - piece.margin);
    for (const Cell &cell : cells(piece)) {
        QSGImageNode *part = win->createImageNode();
        part->setTexture(texture);
        part->setOwnsTexture(false);
        // Nearest: a stretched line repeats its pixels exactly.
        part->setFiltering(QSGTexture::Nearest);
        part->setSourceRect(cell.source);
        part->setRect(QRectF(cell.target).translated(origin));
        root->appendChildNode(part);
    }
    return root;
}
