/*
 * Turns the dictation's answered flag into two delayed requests to the page, one to scroll and one
 * to open the wrong-answer sheet. A pending request lives in its timer, so deleting the timer
 * drops it, and deleting a null pointer does nothing. The page must report a closed sheet through
 * sheetClosed(), since an open one blocks the next.
 */
#include "listening_page_state.h"

#include "framework/clock.h"
#include "modules/listening_training/listening_dictation.h"
#include "modules/listening_training/listening_training_controller.h"

#include <algorithm>

ListeningPageState::ListeningPageState(QObject *parent) : QObject(parent) {}

void ListeningPageState::setController(ListeningTrainingController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller) {
        // Each change is taken with the value it took, after the action that
        // made it: a skip's true then false reaches the page as both.
        const ListeningDictation *dictation = &controller->dictation();
        connect(dictation, &ListeningDictation::isAnsweredChanged, this, [this] {
            const bool answered = m_controller->isAnswered();
            Timers::nextTurn(this, [this, answered] { answeredChanged(answered); });
        });
        connect(dictation, &ListeningDictation::inputModeChanged, this, &ListeningPageState::cancelSheet);
    }
    Q_EMIT controllerChanged();
}

void ListeningPageState::answeredChanged(bool answered)
{
    if (!answered || !m_controller)
        return;
    delete m_scroll.data();
    m_scroll = Timers::after(scrollDelayMs, this, [this] {
        if (shown())
            Q_EMIT scrollDue();
    });
    // A correct answer ends here, with the scroll alone.
    if (sheetOpen() || m_controller->dictation().status() != ListeningAnswerStatus::incorrect)
        return;
    // Remembered now, to be compared with the index current when the timer fires.
    const int questionIndex = m_controller->dictation().questionIndex();
    delete m_sheet.data();
    m_sheet = Timers::after(sheetDelayMs, this, [this, questionIndex] {
        if (!sheetStillDue(questionIndex))
            return;
        setSheetOpen(true);
        Q_EMIT sheetDue();
    });
}

bool ListeningPageState::sheetStillDue(int questionIndex) const
{
    // A moved index means "下一题" or a skip; one at the end means the summary.
    if (!shown() || sheetOpen() || !m_controller)
        return false;
    // isTraining() stands first because session() is dereferenced later in the same condition.
    const ListeningDictation &dictation = m_controller->dictation();
    return dictation.isTraining() && dictation.questionIndex() == questionIndex
        && questionIndex < dictation.session()->questions.size() && dictation.canRetry();
}

void ListeningPageState::sheetClosed()
{
    setSheetOpen(false);
}

void ListeningPageState::cancelSheet()
{
    delete m_sheet.data();
}

qreal ListeningPageState::scrollTarget(qreal itemTop, qreal itemHeight, qreal viewHeight, qreal contentHeight,
                                       qreal alignment)
{
    // An item at 900, 50 tall, in a view of 600 gives 900 - 550 * 0.1 = 845. Content 1200 tall
    // limits that to 600. Content shorter than the view gives 0, as the inner max keeps the upper
    // bound from falling below the lower.
    const qreal target = itemTop - (viewHeight - itemHeight) * alignment;
    return std::clamp(target, 0.0, std::max(0.0, contentHeight - viewHeight));
}
