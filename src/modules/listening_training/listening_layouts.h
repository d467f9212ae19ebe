#pragma once

#include <QObject>
#include <qqmlintegration.h>

// How the training page's body sits: two panes side by side, or one column
// of at most `maxWidth` (0: as wide as the body).
struct ListeningTrainingLayout
{
    Q_GADGET
    QML_VALUE_TYPE(listeningTrainingLayout)
    Q_PROPERTY(bool twoPane MEMBER twoPane CONSTANT)
    Q_PROPERTY(qreal maxWidth MEMBER maxWidth CONSTANT)

public:
    bool twoPane = false;
    qreal maxWidth = 0;

    bool operator==(const ListeningTrainingLayout &) const = default;
};

// The listening pages' layout rules. Both pages bind them to the window's
// size, so they are decided again on every resize.
class ListeningLayouts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr qreal twoPaneBodyAbove = 700;
    static constexpr qreal columnMaxWidth = 800;

    // The start page: two panes for a tablet or desktop window (ScreenUtils'
    // classes) in landscape.
    Q_INVOKABLE static bool selectionTwoPane(bool largeScreen, qreal windowWidth, qreal windowHeight);
    // The training page: two panes in a landscape window whose body is wider
    // than 700; otherwise one column at most 800 wide.
    Q_INVOKABLE static ListeningTrainingLayout training(qreal bodyWidth, qreal windowWidth, qreal windowHeight);
};
