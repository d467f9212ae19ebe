#pragma once

#include <QColor>
#include <QObject>
#include <qqmlintegration.h>

// How the converter page sits in a window of a width and height. The tablet
// class (600 to under 1200) takes the larger sizes; the body splits in two
// from 900, where the bottom bar gives its actions to the app bar.
struct ConverterLayout
{
    Q_GADGET
    QML_VALUE_TYPE(converterLayout)
    Q_PROPERTY(bool wide MEMBER wide)
    Q_PROPERTY(bool large MEMBER large)
    Q_PROPERTY(qreal margin MEMBER margin)
    Q_PROPERTY(qreal paperHeight MEMBER paperHeight)
    Q_PROPERTY(qreal textMargin MEMBER textMargin)

public:
    bool wide = false;
    bool large = false;
    qreal margin = 16;
    // 40% of the window's height, within 300..500.
    qreal paperHeight = 300;
    qreal textMargin = 4;
};

// How the practice page sits: below 900 one scrolling column with the
// toolbar atop the canvas card and the bottom action bar; from 900 the
// toolbar's side card, with clear, undo, redo and share in the app bar.
struct PracticeLayout
{
    Q_GADGET
    QML_VALUE_TYPE(practiceLayout)
    Q_PROPERTY(bool wide MEMBER wide)
    Q_PROPERTY(bool large MEMBER large)
    Q_PROPERTY(bool phone MEMBER phone)
    Q_PROPERTY(int swatches MEMBER swatches)
    Q_PROPERTY(bool opacity MEMBER opacity)
    Q_PROPERTY(qreal drawingHeight MEMBER drawingHeight)
    Q_PROPERTY(qreal phraseSize MEMBER phraseSize)
    Q_PROPERTY(qreal toolbarHeight MEMBER toolbarHeight)
    Q_PROPERTY(qreal brushSliderWidth MEMBER brushSliderWidth)

public:
    bool wide = false;
    bool large = false;
    bool phone = true;
    int swatches = 3;
    bool opacity = false;
    qreal drawingHeight = 400;
    qreal phraseSize = 24;
    qreal toolbarHeight = 90;
    qreal brushSliderWidth = 80;
};

class HandwritingLayouts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr qreal wideFrom = 900;

    Q_INVOKABLE static ConverterLayout converter(qreal width, qreal height);
    Q_INVOKABLE static PracticeLayout practice(qreal width, qreal height);
    // Black on a light colour (weighted brightness over 128), white otherwise.
    Q_INVOKABLE static QColor contrastColor(const QColor &color);
};
