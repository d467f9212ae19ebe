#pragma once

#include "modules/quest_learning/quest_map_layout.h"
#include "widgets/painted_picture.h"

// The stretch of the map's path from one level's node to the next, painted
// by the row of the first. It spans the canvas's width and one row's height,
// from the first node's centre down to the next one's. Stretches four levels
// apart are the same picture, so scrolling the whole course paints at most
// four per layout.
class QuestPathStretch : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QuestMapLayout layout READ layout WRITE setLayout NOTIFY inputsChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY inputsChanged)

public:
    explicit QuestPathStretch(QQuickItem *parent = nullptr);

    QuestMapLayout layout() const { return m_layout; }
    void setLayout(const QuestMapLayout &layout);
    int index() const { return m_index; }
    void setIndex(int index);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void inputsChanged();

protected:
    QString pictureKey() const override { return m_layout.stretchKey(m_index); }

private:
    QuestMapLayout m_layout;
    int m_index = 0;
};
