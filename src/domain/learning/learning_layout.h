#pragma once

#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

// Which layout the four-choice views take for a window, and how wide.
class LearningLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Choice
    {
        bool twoColumn = false;
        int maxWidth = 0; // of the two-column layout; 0 for the phone layout
        bool operator==(const Choice &) const = default;
    };

    using QObject::QObject;

    // The question card: two columns in a landscape window of tablet or desktop size.
    static Choice questionCard(qreal width, qreal height, bool isTablet, bool isDesktop);
    // The result view: two columns at tablet or desktop size, whatever the orientation.
    static Choice resultView(bool isTablet, bool isDesktop);
    // The word of the question card, by the width it has.
    static int wordFontSize(qreal availableWidth) { return availableWidth < 300 ? 16 : 20; }

    // {"twoColumn", "maxWidth"} for QML.
    Q_INVOKABLE QVariantMap questionCardLayout(qreal width, qreal height, bool isTablet, bool isDesktop) const;
    Q_INVOKABLE QVariantMap resultViewLayout(bool isTablet, bool isDesktop) const;
    Q_INVOKABLE int questionWordSize(qreal availableWidth) const { return wordFontSize(availableWidth); }
};
