#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>


// The light and dark accent of one learning-feature card.
struct CardColorConfig
{
    Q_GADGET
    QML_VALUE_TYPE(cardColorConfig)
    Q_PROPERTY(QColor lightColor MEMBER lightColor CONSTANT)
    Q_PROPERTY(QColor darkColor MEMBER darkColor CONSTANT)

public:
    QColor lightColor;
    QColor darkColor;
    bool operator==(const CardColorConfig &) const = default;
};

// Accent colours of the home feature grid's cards, by the card's title.
class LearningCardColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The title's pair, or the default pair for a title not in the table.
    Q_INVOKABLE static CardColorConfig getColorConfig(const QString &title);
    Q_INVOKABLE static QColor getColor(const QString &title, bool isDark);
    // The card's face: getColor with its hue kept, darkened where needed so
    // the card's white title and subtitle read on it (4.5:1).
    Q_INVOKABLE static QColor faceColor(const QString &title, bool isDark);
    // The titles of the table, in its order.
    static QStringList titles();
};
