/*
 * Mirrors the controller's matching game into one view value and passes card taps back to it. The
 * helper's change signals all lead to refresh(), which rebuilds the view and announces it when it
 * differs. Wrong pairs come by a callback instead, which setController() installs and release()
 * empties.
 */
#include "progressive_matching_board.h"

#include "modules/progressive_learning/progressive_learning_controller.h"
#include "platform/haptic_impact.h"

ProgressiveMatchingBoard::ProgressiveMatchingBoard(QObject *parent) : QObject(parent)
{ }

ProgressiveMatchingBoard::~ProgressiveMatchingBoard()
{
    release();
}

void ProgressiveMatchingBoard::release()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    // The pointer reads null once the controller is destroyed; then its helper is left alone and
    // only the connection list is emptied.
    if (m_controller)
        m_controller->answers()->matchingHelper()->setOnWrongMatch({});
}

void ProgressiveMatchingBoard::setController(ProgressiveLearningController *controller)
{
    if (m_controller == controller)
        return;
    // Has to run before the pointer changes, since release() finds the old helper through it.
    release();
    m_controller = controller;
    if (controller) {
        ProgressiveMatchingHelper *helper = controller->answers()->matchingHelper();
        using Helper = ProgressiveMatchingHelper;
        for (auto change :
            {&Helper::gameDataChanged, &Helper::selectedRuzezonKeyChanged, &Helper::selectedChineseKeyChanged})
            m_connections.append(connect(helper, change, this, &ProgressiveMatchingBoard::refresh));
        // Qt doesn't drop a plain std::function together with the board, as it does a connection,
        // so the callback checks a guarded pointer first.
        QPointer self = this;
        controller->answers()->matchingHelper()->setOnWrongMatch([self](int ruzezonCard, int chineseCard) {
            if (self)
                Q_EMIT self->wrongMatch(ruzezonCard, chineseCard);
        });
    }
    Q_EMIT controllerChanged();
    refresh();
}

void ProgressiveMatchingBoard::refresh()
{
    ProgressiveMatchingView next;
    if (m_controller) {
        const ProgressiveMatchingHelper *helper = m_controller->answers()->matchingHelper();
        next = ProgressiveMatchingView::of(
            helper->gameData(), helper->selectedRuzezonKey(), helper->selectedChineseKey());
    }
    // Several signals can follow from one tap; those that leave the cards equal end here.
    if (next == m_view)
        return;
    m_view = std::move(next);
    Q_EMIT viewChanged();
}

void ProgressiveMatchingBoard::tap(int card, bool isRuzezon)
{
    if (!m_controller)
        return;
    HapticImpact::impact(HapticImpact::Strength::selection);
    m_controller->answers()->handleMatchingSelection(card, isRuzezon);
}
