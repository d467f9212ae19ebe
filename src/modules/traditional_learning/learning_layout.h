#pragma once

#include <QObject>
#include <qqmlintegration.h>

// The layout a four-choice view takes.
struct LearningLayoutChoice
{
    Q_GADGET
    QML_VALUE_TYPE(learningLayoutChoice)
    Q_PROPERTY(bool twoColumn MEMBER twoColumn CONSTANT)
    Q_PROPERTY(int maxWidth MEMBER maxWidth CONSTANT)

public:
    bool twoColumn = false;
    int maxWidth = 0; // of the two-column layout; 0 for the phone layout
    bool operator==(const LearningLayoutChoice &) const = default;
};

// Which layout the four-choice views take for a window, and how wide.
class LearningLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Choice = LearningLayoutChoice;

    using QObject::QObject;

    // The question card: two columns in a landscape window of tablet or desktop size.
    Q_INVOKABLE static LearningLayoutChoice questionCard(qreal width, qreal height, bool isTablet, bool isDesktop);
    // The result view: two columns at tablet or desktop size, whatever the orientation.
    Q_INVOKABLE static LearningLayoutChoice resultView(bool isTablet, bool isDesktop);
    // The word of the question card, by the width it has.
    static int wordFontSize(qreal availableWidth) { return availableWidth < 300 ? 16 : 20; }
    Q_INVOKABLE int questionWordSize(qreal availableWidth) const { return wordFontSize(availableWidth); }
};
