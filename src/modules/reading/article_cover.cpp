/*
 * Paints an article's cover from nothing but its id. ArticleCoverChoice sums the id into a seed,
 * seeds a generator and draws the colour scheme, gradient direction and pattern;
 * ArticleCoverPainter then lays down the gradient, the pattern, a dark shade and a light strip,
 * and rounds the corners. The random shapes in a pattern come from a copy of the same generator,
 * so equal seeds paint equal covers at a given size. ArticleCover is the item that holds the
 * choice and repaints when its id changes.
 */
#include "article_cover.h"

#include <QLinearGradient>
#include <QList>
#include <cmath>
#include <QPainter>
#include <QPainterPath>

namespace {
using ArticleCoverTables::Pattern;

// Each row gives the gradient's colours at its start, middle and end. The row count and order
// decide which cover an id gets, so adding or moving rows recolours existing articles.
constexpr std::array<std::array<QRgb, 3>, ArticleCoverTables::schemeCount> articleCoverSchemes {{
    {0xFF4FC3F7, 0xFF29B6F6, 0xFF03A9F4},
    {0xFF80DEEA, 0xFF4DD0E1, 0xFF26C6DA},
    {0xFF42A5F5, 0xFF2196F3, 0xFF1E88E5},
    {0xFF4DD0E1, 0xFF26C6DA, 0xFF00BCD4},
    {0xFF64B5F6, 0xFF42A5F5, 0xFF2196F3},
    {0xFF5C9BD1, 0xFF4A90C2, 0xFF3A7FB3},
    {0xFF6BB6FF, 0xFF4A9EFF, 0xFF2B87FF},
    {0xFF81D4FA, 0xFF5BC0EB, 0xFF35ACD7},
    {0xFF00ACC1, 0xFF0097A7, 0xFF00838F},
    {0xFF26C6DA, 0xFF00BCD4, 0xFF00ACC1},
    {0xFF4DD0E1, 0xFF26C6DA, 0xFF00BCD4},
    {0xFFFFB74D, 0xFFFFA726, 0xFFFF9800},
    {0xFFFFCC80, 0xFFFFB74D, 0xFFFFA726},
    {0xFFFFD699, 0xFFFFCC80, 0xFFFFB74D},
    {0xFFFFA726, 0xFFFF9800, 0xFFFB8C00},
    {0xFFBCAAA4, 0xFFA1887F, 0xFF8D6E63},
    {0xFFD7CCC8, 0xFFBCAAA4, 0xFFA1887F},
    {0xFFA1887F, 0xFF8D6E63, 0xFF795548},
    {0xFF90A4AE, 0xFF78909C, 0xFF607D8B},
    {0xFF78909C, 0xFF607D8B, 0xFF546E7A},
    {0xFFB0BEC5, 0xFF90A4AE, 0xFF78909C},
    {0xFF9E9E9E, 0xFF757575, 0xFF616161},
    {0xFFCFD8DC, 0xFFB0BEC5, 0xFF90A4AE},
    {0xFF757575, 0xFF616161, 0xFF424242},
}};

// Start x, start y, end x, end y, each from -1 (left or top) to 1 (right or bottom).
constexpr std::array<std::array<qreal, 4>, ArticleCoverTables::directionCount> articleCoverDirections {{
    {-1, -1, 1, 1},
    {0, -1, 0, 1},
    {1, -1, -1, 1},
    {-1, 0, 1, 0},
    {-1, -0.5, 1, 0.5},
    {-0.5, -1, 0.5, 1},
}};

constexpr qreal articleCoverRadius = 16;

int coverBelow(std::mt19937 &generator, int bound)
{
    // The distribution includes both ends, hence bound - 1: a bound of 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

double coverFraction(std::mt19937 &generator)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

QColor coverWhite(qreal opacity)
{
    QColor white(Qt::white);
    white.setAlphaF(float(opacity));
    return white;
}

QColor coverBlack(qreal opacity)
{
    QColor black(Qt::black);
    black.setAlphaF(float(opacity));
    return black;
}

void paintLattice(QPainter *p, qreal w, qreal h)
{
    QList<QLineF> lines;
    // Starts at -h because a line from there reaches the left edge just at the bottom; with h = 60
    // it runs from (-60, 0) to (0, 60).
    for (qreal x = -h; x < w + h; x += 40)
        lines.append(QLineF(QPointF(x, 0), QPointF(x + h, h)));
    for (qreal x = w; x > -h; x -= 40)
        lines.append(QLineF(QPointF(x, 0), QPointF(x - h, h)));
    // Faint enough that aliased lines look the same, and they cost a tenth.
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(coverWhite(0.12), 1));
    p->drawLines(lines);
    p->setRenderHint(QPainter::Antialiasing, true);
}

void paintWaves(QPainter *p, qreal w, qreal h, std::mt19937 &g)
{
    for (int i = 0; i < 2; ++i) {
        QPen pen(coverWhite(i == 0 ? 0.15 : 0.10), 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p->setPen(pen);
        // Puts the first wave at 0.2 and the second at 0.8 of the height.
        const qreal b = (0.2 + 0.6 * i) * h;
        QPainterPath path(QPointF(-0.2 * w, b));
        for (int j = 0; j < 3; ++j) {
            const qreal u = 0.3 * j;
            // Separate variables fix the order of the draws; inside the cubicTo call the order of
            // evaluating arguments is unspecified, and the curve could differ between compilers.
            const double r1 = coverFraction(g), r2 = coverFraction(g), r3 = coverFraction(g), r4 = coverFraction(g),
                         r5 = coverFraction(g);
            // Control points stray up to 10 sideways and 0.15 h up or down, end points up to 0.1 h
            // up or down. The ends fall at 0.4, 0.7 and 1.0 of the width.
            path.cubicTo(QPointF((u + 0.2) * w + 20 * r1 - 10, b + (r2 - 0.5) * 0.3 * h),
                QPointF((u + 0.3) * w + 20 * r3 - 10, b + (r4 - 0.5) * 0.3 * h),
                QPointF((u + 0.4) * w, b + (r5 - 0.5) * 0.2 * h));
        }
        p->drawPath(path);
    }
}

// Lines 0.8 wide along the axes, filled as one-pixel boxes at 0.8 of their
// opacity: the same on screen as strokes, without the rasteriser.
void paintGrid(QPainter *p, qreal w, qreal h)
{
    constexpr qreal width = 0.8;
    // Fades from 0.12 at the left edge to 0.06 at the right; paint has already turned away a zero
    // width, so the division is defined.
    for (qreal x = 0; x <= w; x += 30)
        p->fillRect(QRectF(std::floor(x), 0, 1, h), coverWhite(width * 0.15 * (1 - 0.5 * x / w)));
    for (qreal y = 0; y <= h; y += 30)
        p->fillRect(QRectF(0, std::floor(y), w, 1), coverWhite(width * 0.15 * (1 - 0.5 * y / h)));
}

void paintStrokes(QPainter *p, qreal w, qreal h, std::mt19937 &g)
{
    for (int i = 0; i < 3; ++i) {
        const double x1 = coverFraction(g), y1 = coverFraction(g), x2 = coverFraction(g), y2 = coverFraction(g);
        const QPointF start(x1 * w, y1 * h), end(x2 * w, y2 * h);
        // The gradient runs along the line itself, so each stroke fades out towards its end.
        QLinearGradient along(start, end);
        along.setColorAt(0, coverWhite(0.20));
        along.setColorAt(0.5, coverWhite(0.10));
        along.setColorAt(1, Qt::transparent);
        p->setPen(QPen(QBrush(along), 2));
        p->drawLine(start, end);
    }
}

void paintOutlines(QPainter *p, qreal w, qreal h, std::mt19937 &g)
{
    p->setPen(QPen(coverWhite(0.15), 1.5));
    p->setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        const double rx = coverFraction(g), ry = coverFraction(g), rs = coverFraction(g);
        // Centres stay between 0.15 and 0.85 of each side; s is half the shape's extent, 8 to 20
        // at a width of 200.
        const qreal cx = (0.15 + 0.7 * rx) * w, cy = (0.15 + 0.7 * ry) * h, s = (0.08 + 0.12 * rs) * w / 2;
        if (i % 2 == 0) {
            p->drawRect(QRectF(cx - s, cy - s, 2 * s, 2 * s));
        } else {
            const QPointF diamond[] = {{cx, cy - s}, {cx + s, cy}, {cx, cy + s}, {cx - s, cy}};
            p->drawPolygon(diamond, 4);
        }
    }
}
} // namespace

std::array<QColor, 3> ArticleCoverTables::scheme(int index)
{
    // An index out of range takes the nearest row rather than reading past the table.
    const auto &row = articleCoverSchemes[size_t(std::clamp(index, 0, schemeCount - 1))];
    return {QColor::fromRgb(row[0]), QColor::fromRgb(row[1]), QColor::fromRgb(row[2])};
}

std::pair<QPointF, QPointF> ArticleCoverTables::direction(int index)
{
    const auto &row = articleCoverDirections[size_t(std::clamp(index, 0, directionCount - 1))];
    return {QPointF(row[0], row[1]), QPointF(row[2], row[3])};
}

quint32 ArticleCoverChoice::seedOf(const QString &id)
{
    quint32 sum = 0;
    // The sum ignores order, so "ab" and "ba" both give 195 and share a cover; unsigned overflow
    // wraps.
    for (const QChar unit : id)
        sum += unit.unicode();
    return sum;
}

ArticleCoverChoice ArticleCoverChoice::of(const QString &id)
{
    ArticleCoverChoice choice;
    choice.seed = seedOf(id);
    choice.generator.seed(choice.seed);
    // The order of these three draws is part of the result: swapping them would give existing ids
    // other covers.
    choice.scheme = coverBelow(choice.generator, ArticleCoverTables::schemeCount);
    choice.direction = coverBelow(choice.generator, ArticleCoverTables::directionCount);
    choice.pattern = Pattern(coverBelow(choice.generator, ArticleCoverTables::patternCount));
    return choice;
}

void ArticleCoverPainter::paint(QPainter *p, QSizeF size, const ArticleCoverChoice &choice)
{
    const qreal w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return;
    const QRectF box(QPointF(0, 0), size);
    p->save();

    const auto [begin, end] = ArticleCoverTables::direction(choice.direction);
    // Maps -1..1 to 0..size: an alignment of (-0.5, -1) on a width of 200 lands at (50, 0).
    const auto at = [w, h](QPointF alignment) { return QPointF((alignment.x() + 1) / 2 * w, (alignment.y() + 1) / 2 * h); };
    QLinearGradient fill(at(begin), at(end));
    const std::array<QColor, 3> colours = ArticleCoverTables::scheme(choice.scheme);
    for (size_t i = 0; i < colours.size(); ++i)
        fill.setColorAt(qreal(i) / qreal(colours.size() - 1), colours[i]);
    p->fillRect(box, fill);

    // A copy, so that repeated paints start from the same state and draw the same shapes.
    std::mt19937 generator = choice.generator;
    switch (choice.pattern) {
    case Pattern::ModernCircles:
        paintLattice(p, w, h);
        break;
    case Pattern::ElegantWaves:
        paintWaves(p, w, h, generator);
        break;
    case Pattern::MinimalistDots:
        paintGrid(p, w, h);
        break;
    case Pattern::RadialPattern:
        paintOutlines(p, w, h, generator);
        break;
    case Pattern::GradientOverlay:
        paintStrokes(p, w, h, generator);
        break;
    }

    QLinearGradient shade(QPointF(0, 0), QPointF(0, h));
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(0.6, coverBlack(0.10));
    shade.setColorAt(1, coverBlack(0.40));
    p->fillRect(box, shade);

    QLinearGradient strip(QPointF(0, 0), QPointF(w, 0));
    strip.setColorAt(0, coverWhite(0.30));
    strip.setColorAt(0.5, coverWhite(0.10));
    strip.setColorAt(1, Qt::transparent);
    p->fillRect(QRectF(0, 0, w, 4), strip);

    // The rounded corners cut out afterwards: a clip path on every layer cost
    // more than the layers themselves.
    PaintedPicture::cutRoundedCorners(p, box, articleCoverRadius);
    p->restore();
}

ArticleCover::ArticleCover(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void ArticleCover::setArticleId(const QString &id)
{
    if (id == m_articleId)
        return;
    m_articleId = id;
    // Chosen before the signal, so a handler that reads glowColor gets the new article's colour.
    m_choice = ArticleCoverChoice::of(id);
    Q_EMIT articleIdChanged();
    update();
}

QColor ArticleCover::glowColor() const
{
    return ArticleCoverTables::scheme(m_choice.scheme)[0];
}

void ArticleCover::paint(QPainter *painter)
{
    ArticleCoverPainter::paint(painter, size(), m_choice);
}

QString ArticleCover::pictureKey() const
{
    // The seed settles scheme, direction, pattern and shapes, so ids with equal sums can share one
    // picture.
    return QString::number(m_choice.seed);
}
