#pragma once

#include "modules/flashcard_learning/flashcard_page_view.h"

#include <QObject>
#include <qqmlintegration.h>

// One card's own state while it is shown: which side is up, where the drag
// has taken it, and what a tap or a release does. The card view makes one
// per position and drives it from its tap and drag handlers; the session
// hears of a tap, a turn to the back and a fling through the signals.
class FlashcardCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(qreal dragX READ dragX NOTIFY moved)
    Q_PROPERTY(qreal dragY READ dragY NOTIFY moved)
    Q_PROPERTY(qreal tilt READ tilt NOTIFY moved)
    Q_PROPERTY(bool dragging READ dragging NOTIFY moved)
    Q_PROPERTY(bool flipped READ flipped NOTIFY flippedChanged)
    Q_PROPERTY(FlashcardDragFeedback feedback READ feedback NOTIFY moved)

public:
    using QObject::QObject;

    bool interactive() const { return m_interactive; }
    // A card that stops taking gestures mid-drag goes back to rest.
    void setInteractive(bool interactive);
    qreal dragX() const { return m_dragX; }
    qreal dragY() const { return m_dragY; }
    qreal tilt() const { return m_tilt; }
    bool dragging() const { return m_dragging; }
    bool flipped() const { return m_flipped; }
    FlashcardDragFeedback feedback() const { return FlashcardDragFeedback::of(m_dragX, m_dragging, !m_flipped); }

    // Turns the card over; false when it takes no gestures.
    Q_INVOKABLE bool tap();
    Q_INVOKABLE void panStart();
    Q_INVOKABLE void panUpdate(qreal dx, qreal dy);
    // Flies out (and stays there until the card is replaced) or springs back.
    Q_INVOKABLE void panEnd(qreal velocityX, qreal windowWidth);

Q_SIGNALS:
    void interactiveChanged();
    void moved();
    void flippedChanged();
    void tapped();
    void turnedToBack();
    void swipedLeft();
    void swipedRight();

private:
    void rest();

    bool m_interactive = true;
    qreal m_dragX = 0;
    qreal m_dragY = 0;
    qreal m_tilt = 0;
    bool m_dragging = false;
    bool m_flipped = false;
    bool m_flown = false;
};
