#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <QFont>
#include <qqmlintegration.h>

// What the statistics tab's two charts share: the theme's colours they are
// drawn in and the size of their axis labels (the view passes the text scale
// in). A change of any of them paints the chart again.
class StatisticsChartItem : public PaintedPicture
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY looksChanged)
    Q_PROPERTY(QColor secondary READ secondary WRITE setSecondary NOTIFY looksChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY looksChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY looksChanged)
    Q_PROPERTY(double labelPixelSize READ labelPixelSize WRITE setLabelPixelSize NOTIFY looksChanged)

public:
    explicit StatisticsChartItem(QQuickItem *parent = nullptr);

    QColor primary() const { return m_primary; }
    void setPrimary(const QColor &color) { setLook(m_primary, color); }
    QColor secondary() const { return m_secondary; }
    void setSecondary(const QColor &color) { setLook(m_secondary, color); }
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color) { setLook(m_gridColor, color); }
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color) { setLook(m_labelColor, color); }
    double labelPixelSize() const { return m_labelPixelSize; }
    void setLabelPixelSize(double size) { setLook(m_labelPixelSize, size); }

Q_SIGNALS:
    void looksChanged();

protected:
    // The interface's face at the label size.
    QFont labelFont() const;

private:
    template<typename T> void setLook(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT looksChanged();
        update();
    }

    QColor m_primary = QColor(0x6C, 0x5C, 0xE7);
    QColor m_secondary = QColor(0xA2, 0x9B, 0xFE);
    QColor m_gridColor = QColor(0xE0, 0xE0, 0xE0);
    QColor m_labelColor = QColor(0x63, 0x6E, 0x72);
    double m_labelPixelSize = 11;
};
