#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// One card of the home feature grid. The title is also its identity in the
// stored order. What a tap does is `action` with its `target`: a route name,
// a home tab's index, or a learning mode of the word-book tab.
struct LearningCardData
{
    Q_GADGET
    QML_VALUE_TYPE(learningCardData)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(QString target MEMBER target CONSTANT)

public:
    QString title;
    QString subtitle;
    QString icon; // a Material icon name
    QColor color;
    QString action; // "route", "tab", "mode" or "store"
    QString target;

    bool operator==(const LearningCardData &) const = default;

    // The twenty cards in their default order, coloured for `dark`.
    static QList<LearningCardData> defaults(bool dark);
};
