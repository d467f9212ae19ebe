#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// How a category shows: its name, its icon (a Material icon name) and the
// colour that marks it wherever it appears. "all" stands for no filter.
struct GrammarCategory
{
    Q_GADGET
    QML_VALUE_TYPE(grammarCategory)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString value;
    QString name;
    QString icon;
    QColor color;

    bool operator==(const GrammarCategory &) const = default;

    // The five named categories have their own look; any other value shows
    // as itself with a book in grey.
    static GrammarCategory of(const QString &value);
};

class QQmlEngine;
class QJSEngine;

// QML's face of the table: `GrammarCategories.of(value)`.
class GrammarCategories : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static GrammarCategories *create(QQmlEngine *engine, QJSEngine *);
    Q_INVOKABLE GrammarCategory of(const QString &value) const { return GrammarCategory::of(value); }

private:
    using QObject::QObject;
};
