#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <qqmlintegration.h>

#include <array>
#include <random>

class QPainter;

// An article's cover, chosen by its id alone: a three-colour gradient in one
// of six directions, one of five faint patterns, a darkening shade and a
// light strip along the top. The seed is the sum of the id's UTF-16 code
// units, so ids with equal sums share a cover and one picture.
namespace ArticleCoverTables {
inline constexpr int schemeCount = 24;
inline constexpr int directionCount = 6;
inline constexpr int patternCount = 5;
enum class Pattern : quint8 { ModernCircles, ElegantWaves, MinimalistDots, RadialPattern, GradientOverlay };
// The scheme's three colours, first to last.
std::array<QColor, 3> scheme(int index);
// Begin and end in alignment coordinates (−1 … 1 across and down).
std::pair<QPointF, QPointF> direction(int index);
} // namespace ArticleCoverTables

struct ArticleCoverChoice
{
    quint32 seed = 0;
    int scheme = 0;
    int direction = 0;
    ArticleCoverTables::Pattern pattern = ArticleCoverTables::Pattern::ModernCircles;
    // The generator after the three draws: the patterns that draw numbers
    // take them from a copy, so each painting draws the same figure.
    std::mt19937 generator;

    static quint32 seedOf(const QString &id);
    static ArticleCoverChoice of(const QString &id);
    bool sameLook(const ArticleCoverChoice &other) const
    {
        return scheme == other.scheme && direction == other.direction && pattern == other.pattern;
    }
};

namespace ArticleCoverPainter {
// The cover's box of `size` (corner radius 16) with everything but the labels.
void paint(QPainter *painter, QSizeF size, const ArticleCoverChoice &choice);
} // namespace ArticleCoverPainter

class ArticleCover : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QString articleId READ articleId WRITE setArticleId NOTIFY articleIdChanged)
    // The scheme's first colour, for the coloured shadow under the cover.
    Q_PROPERTY(QColor glowColor READ glowColor NOTIFY articleIdChanged)

public:
    explicit ArticleCover(QQuickItem *parent = nullptr);

    QString articleId() const { return m_articleId; }
    void setArticleId(const QString &id);
    QColor glowColor() const;
    const ArticleCoverChoice &choice() const { return m_choice; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void articleIdChanged();

protected:
    QString pictureKey() const override;

private:
    QString m_articleId;
    ArticleCoverChoice m_choice = ArticleCoverChoice::of(QString());
};
