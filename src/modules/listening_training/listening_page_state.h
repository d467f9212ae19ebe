#pragma once

#include "framework/property.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

class ClockTimer;
class ListeningTrainingController;

// The training page's reactions to an answer, made by the page: each change
// of `isAnswered` to true scrolls the action buttons into view 300 ms later,
// and a wrong answer asks for the wrong-answer sheet 500 ms later. Both run
// on the clock with this object as context and only while the page is
// `shown`. The sheet is asked for only while its question is still current
// and unfinished (so never over the summary), and at most one at a time;
// "下一题", a skip, a mode change or `cancelSheet` in the 500 ms drop it.
class ListeningPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListeningTrainingController *controller READ controller WRITE setController NOTIFY controllerChanged)
    QY_PROPERTY(bool, shown, setShown, false)
    // A sheet asked for by this page is on screen.
    QY_READONLY_PROPERTY(bool, sheetOpen, setSheetOpen, false)

public:
    static constexpr qint64 scrollDelayMs = 300;
    static constexpr qint64 sheetDelayMs = 500;
    static constexpr qreal scrollAlignment = 0.1;

    explicit ListeningPageState(QObject *parent = nullptr);

    ListeningTrainingController *controller() const { return m_controller; }
    void setController(ListeningTrainingController *controller);

    // The sheet closed, however.
    Q_INVOKABLE void sheetClosed();
    Q_INVOKABLE void cancelSheet();
    // Where a view `viewHeight` tall over content `contentHeight` tall
    // scrolls to show an item at `itemTop`, placed at the alignment (0 its
    // top at the top, 1 its bottom at the bottom), within the content.
    Q_INVOKABLE static qreal scrollTarget(qreal itemTop, qreal itemHeight, qreal viewHeight, qreal contentHeight,
                                          qreal alignment = scrollAlignment);

Q_SIGNALS:
    void controllerChanged();
    void scrollDue();
    // Open the sheet now: `sheetOpen` is already set.
    void sheetDue();

private:
    void answeredChanged(bool answered);
    bool sheetStillDue(int questionIndex) const;

    QPointer<ListeningTrainingController> m_controller;
    QPointer<ClockTimer> m_scroll;
    QPointer<ClockTimer> m_sheet;
};
