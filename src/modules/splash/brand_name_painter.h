#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <QStringList>
#include <QUrl>
#include <qqmlintegration.h>

// The brand name over its decoration, both filled with a diagonal gradient
// (top left to bottom right), the text with a soft shadow. Painted, because
// the software scene graph has no shader effects to mask a gradient with.
// The decoration (an SVG) is fitted into the box; only its shape counts.
// Its picture is kept between runs: a later start with the same inputs shows
// it without opening the face, a few megabytes for three glyphs.
class BrandNamePainter : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QStringList fontFamilies READ fontFamilies WRITE setFontFamilies NOTIFY changed)
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY changed)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight NOTIFY changed)
    Q_PROPERTY(qreal letterSpacing READ letterSpacing WRITE setLetterSpacing NOTIFY changed)
    Q_PROPERTY(QUrl decoration READ decoration WRITE setDecoration NOTIFY changed)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY changed)
    Q_PROPERTY(qreal shadowBlur READ shadowBlur WRITE setShadowBlur NOTIFY changed)
    Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY NOTIFY changed)
    // Whether the decoration could be read.
    Q_PROPERTY(bool hasDecoration READ hasDecoration NOTIFY changed)

public:
    // The font of the text: the named families, and the installed serif
    // CJK face when none of them is installed (never a sans face).
    QFont font() const;

    explicit BrandNamePainter(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text) { set(m_text, text); }
    QStringList fontFamilies() const { return m_families; }
    void setFontFamilies(const QStringList &families) { set(m_families, families); }
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal size) { set(m_pixelSize, size); }
    int fontWeight() const { return m_weight; }
    void setFontWeight(int weight) { set(m_weight, weight); }
    qreal letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(qreal spacing) { set(m_letterSpacing, spacing); }
    QUrl decoration() const { return m_decoration; }
    void setDecoration(const QUrl &decoration);
    QColor startColor() const { return m_start; }
    void setStartColor(const QColor &color) { set(m_start, color); }
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor &color) { set(m_end, color); }
    QColor shadowColor() const { return m_shadow; }
    void setShadowColor(const QColor &color) { set(m_shadow, color); }
    qreal shadowBlur() const { return m_shadowBlur; }
    void setShadowBlur(qreal blur) { set(m_shadowBlur, std::max<qreal>(0, blur)); }
    qreal shadowOffsetY() const { return m_shadowOffsetY; }
    void setShadowOffsetY(qreal offset) { set(m_shadowOffsetY, offset); }
    bool hasDecoration() const { return !m_decorationPath.isEmpty(); }

    void paint(QPainter *painter) override;

protected:
    QString keptPictureKey() const override;

private:
    // The families font() names, in its order.
    QStringList families() const;

    QString m_text;
    QStringList m_families;
    qreal m_pixelSize = 56;
    int m_weight = 500;
    qreal m_letterSpacing = 0;
    QUrl m_decoration;
    QString m_decorationPath; // empty while the decoration cannot be read
    QByteArray m_decorationHash; // of its file's bytes
    QColor m_start = Qt::white;
    QColor m_end = Qt::white;
    QColor m_shadow = Qt::transparent;
    qreal m_shadowBlur = 8;
    qreal m_shadowOffsetY = 2;
};
