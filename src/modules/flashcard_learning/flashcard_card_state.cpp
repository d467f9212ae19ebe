/*
 * Turns taps and drags on one card into position, tilt and side, and tells the session through
 * signals. A drag runs panStart, panUpdate, panEnd; each step is ignored while the card is not
 * interactive or has flown out. panEnd lets FlashcardPage::fling pick a side: 0 puts the card back
 * to rest, anything else sends it off and reports the swipe.
 */
#include "flashcard_card_state.h"

#include "platform/haptic_impact.h"

void FlashcardCardState::setInteractive(bool interactive)
{
    if (m_interactive == interactive)
        return;
    m_interactive = interactive;
    // A flown card keeps its fly-out position; only an unfinished drag is reset.
    if (!interactive && m_dragging && !m_flown)
        rest();
    Q_EMIT interactiveChanged();
}

bool FlashcardCardState::tap()
{
    if (!m_interactive)
        return false;
    HapticImpact::impact(HapticImpact::Strength::light);
    Q_EMIT tapped();
    // Flipped after tapped, so a directly connected tapped handler still reads the old side.
    m_flipped = !m_flipped;
    Q_EMIT flippedChanged();
    if (m_flipped)
        Q_EMIT turnedToBack();
    return true;
}

void FlashcardCardState::panStart()
{
    if (!m_interactive || m_flown)
        return;
    m_dragging = true;
    Q_EMIT moved();
}

void FlashcardCardState::panUpdate(qreal dx, qreal dy)
{
    if (!m_interactive || m_flown)
        return;
    m_dragX += dx;
    // Vertical movement is damped to a fifth: a dy of 50 moves the card by 10.
    m_dragY += 0.2 * dy;
    m_tilt = FlashcardPage::tilt(m_dragX);
    Q_EMIT moved();
}

void FlashcardCardState::panEnd(qreal velocityX, qreal windowWidth)
{
    if (!m_interactive || m_flown)
        return;
    const int side = FlashcardPage::fling(m_dragX, velocityX, windowWidth);
    if (side == 0) {
        rest();
        return;
    }
    // Still dragging, so the card jumps there rather than animating.
    HapticImpact::impact(HapticImpact::Strength::medium);
    m_flown = true;
    m_dragging = true;
    m_dragX = side * FlashcardPage::flyOutX;
    m_dragY = FlashcardPage::flyOutY;
    m_tilt = side * FlashcardPage::flyOutTilt;
    Q_EMIT moved();
    if (side > 0)
        Q_EMIT swipedRight();
    else
        Q_EMIT swipedLeft();
}

void FlashcardCardState::rest()
{
    m_dragging = false;
    m_dragX = 0;
    m_dragY = 0;
    m_tilt = 0;
    Q_EMIT moved();
}
