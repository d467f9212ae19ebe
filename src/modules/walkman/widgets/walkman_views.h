#pragma once

#include "modules/walkman/models/walkman_models.h"

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <qqmlintegration.h>

class WalkmanController;

// How the walkman page sits: the record beside the word (two panes) or one
// column, and whether its panels take their large size.
struct WalkmanPageLayout
{
    Q_GADGET
    QML_VALUE_TYPE(walkmanPageLayout)
    Q_PROPERTY(bool twoPane MEMBER twoPane CONSTANT)
    Q_PROPERTY(bool large MEMBER large CONSTANT)

public:
    bool twoPane = false;
    bool large = false;

    bool operator==(const WalkmanPageLayout &) const = default;
};

// The walkman views' rules, for the page, its dialog and its picker. The
// page binds them to the window, so they are decided again on every resize.
class WalkmanViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr qreal swipeVelocity = 500;

    // Two panes for a tablet or desktop window (ScreenUtils' classes) wider
    // than tall, all large; otherwise one column, large only for a tablet.
    Q_INVOKABLE static WalkmanPageLayout page(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight);
    // A vertical drag's end velocity (px/s, negative upwards): 1 for the next
    // word, -1 for the previous one, 0 for neither.
    Q_INVOKABLE static int swipeStep(qreal velocity);

    // The play button and the record's centre: pause while playing, resume
    // while paused, else start.
    Q_INVOKABLE static void togglePlayback(WalkmanController *controller);

    // The word card's tap: the current word, read now, in the dictionary sheet.
    Q_INVOKABLE static void lookUpCurrentWord(WalkmanController *controller);

    // A copy of `config` with one setting changed; the repeat count and the
    // interval are cut to whole numbers. An unknown name changes nothing.
    Q_INVOKABLE static WalkmanConfig configWith(const WalkmanConfig &config, const QString &name, const QVariant &value);
    Q_INVOKABLE static WalkmanConfig defaultConfig() { return {}; }

    // The dialog's roomy size for a tablet window, else the compact one.
    Q_INVOKABLE static qreal dialogWidth(bool tablet) { return tablet ? 480 : 340; }
    Q_INVOKABLE static qreal dialogMaxHeight(bool tablet) { return tablet ? 600 : 500; }
    // One decimal, halves up: 1.25 reads "1.3x".
    Q_INVOKABLE static QString speedLabel(double speed);

    // The handwriting face at that size, then the interface's faces for the
    // marks it lacks (IPA, the stress mark).
    Q_INVOKABLE static QFont pronunciationFont(qreal pixelSize);

    // The record's side and its arm's angle, as the painters measure them.
    Q_INVOKABLE static qreal recordSize(bool large);
    Q_INVOKABLE static qreal armAngle(bool playing);
};
