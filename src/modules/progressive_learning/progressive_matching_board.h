#pragma once

#include "modules/progressive_learning/progressive_exercise_view.h"

#include <QObject>
#include <QPointer>
#include <qqmlintegration.h>

class ProgressiveLearningController;

// The matching view's link to the game: the cards as they stand, redrawn on
// every republication and selection change, a tap with its click, and the
// wrong pairs to shake, which the controller hands over while the board has it.
class ProgressiveMatchingBoard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProgressiveLearningController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(ProgressiveMatchingView view READ view NOTIFY viewChanged)

public:
    explicit ProgressiveMatchingBoard(QObject *parent = nullptr);
    ~ProgressiveMatchingBoard() override;

    ProgressiveLearningController *controller() const { return m_controller; }
    void setController(ProgressiveLearningController *controller);
    ProgressiveMatchingView view() const { return m_view; }

    Q_INVOKABLE void tap(int card, bool isRuzezon);

Q_SIGNALS:
    void controllerChanged();
    void viewChanged();
    // Both cards of a wrong pair, by card index.
    void wrongMatch(int ruzezonCard, int chineseCard);

private:
    void refresh();
    void release();

    QPointer<ProgressiveLearningController> m_controller;
    ProgressiveMatchingView m_view;
    QList<QMetaObject::Connection> m_connections;
};
