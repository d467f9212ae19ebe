#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <qqmlintegration.h>

// Where the map's level nodes and path lie. Wide (a tablet or desktop window
// wider than tall): nodes of 110 on an 800 canvas swinging 200 either side of
// x = 400; tablet: 100; otherwise 80 and a quarter of the width. Level i sits
// at centre x + amplitude × sin(i × π/2), so the curve repeats every four
// levels.
struct QuestMapLayout
{
    Q_GADGET
    QML_VALUE_TYPE(questMapLayout)
    Q_PROPERTY(bool wide MEMBER wide)
    Q_PROPERTY(qreal nodeSize MEMBER nodeSize)
    Q_PROPERTY(qreal rowHeight MEMBER rowHeight)
    Q_PROPERTY(qreal canvasWidth MEMBER canvasWidth)
    Q_PROPERTY(qreal centreX MEMBER centreX)
    Q_PROPERTY(qreal amplitude MEMBER amplitude)
    Q_PROPERTY(qreal sidePadding MEMBER sidePadding)
    Q_PROPERTY(qreal nodeTop READ nodeTop CONSTANT)
    Q_PROPERTY(qreal footerHeight READ footerHeight CONSTANT)
    Q_PROPERTY(qreal bottomSpace READ bottomSpace CONSTANT)

public:
    static constexpr qreal nodeTopMargin = 20;
    // Below the last row; the scroll view adds its bottom padding.
    static constexpr qreal canvasExtra = 100;
    static constexpr qreal bottomPadding = 40;
    // What a load scrolls by per level, whatever the layout.
    static constexpr qreal loadScrollRowHeight = 110;

    bool wide = false;
    qreal nodeSize = 80;
    qreal gap = 30;
    qreal rowHeight = 110;
    qreal canvasWidth = 0;
    qreal centreX = 0;
    qreal amplitude = 0;
    qreal sidePadding = 0;

    // `availableWidth`: what the map may take of the window.
    static QuestMapLayout of(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight, qreal availableWidth);

    qreal nodeTop() const { return nodeTopMargin; }
    qreal footerHeight() const { return canvasExtra; }
    qreal bottomSpace() const { return bottomPadding; }

    Q_INVOKABLE qreal nodeX(int index) const;
    qreal nodeCentreY(int index) const { return index * rowHeight + nodeTopMargin + nodeSize / 2; }
    Q_INVOKABLE qreal canvasHeight(int levelCount) const { return levelCount * rowHeight + canvasExtra; }

    // The path from level i to level i + 1, a cubic Bézier.
    struct Segment
    {
        QPointF from, control1, control2, to;
    };
    Segment segment(int index) const;

    // Every input of a stretch's picture but its size: the stretch of level i
    // looks the same as that of level i + 4.
    QString stretchKey(int index) const;

    bool operator==(const QuestMapLayout &other) const = default;
};

// One node of the map as its row shows it.
struct QuestMapNode
{
    Q_GADGET
    QML_VALUE_TYPE(questMapNode)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString levelId MEMBER levelId)
    Q_PROPERTY(QString levelName MEMBER levelName)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool completed MEMBER completed)
    Q_PROPERTY(bool last MEMBER last)

public:
    int index = 0;
    QString levelId;
    QString levelName;
    QString icon; // the level's own, shown while not completed
    QColor color;
    bool completed = false;
    bool last = false; // no path leads on from it
};

// The map's layout for QML.
class QuestLayouts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QuestMapLayout map(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight,
                                          qreal availableWidth)
    {
        return QuestMapLayout::of(tablet, desktop, windowWidth, windowHeight, availableWidth);
    }
    Q_INVOKABLE static bool largeView(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight);
    Q_INVOKABLE static bool largerSizes(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight);
};
