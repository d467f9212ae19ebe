#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// What the small book cover of the word-book selector shows: the category
// (or "其它"), its icon and colour, and the title cut to six characters.
// QML passes a category as text, or null/undefined when the book has none.
class WordbookCovers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WordbookCovers *create(QQmlEngine *engine, QJSEngine *);

    static QString categoryOf(const std::optional<QString> &category);
    // A Material icon name: "school", "business_center", "share" or "book".
    static QString categoryIcon(const QString &category);
    // More than six user-perceived characters: the first six and "...".
    static QString shortTitle(const QString &title);
    // The first `count` user-perceived characters of a longer text; none when
    // the text has `count` or fewer.
    static std::optional<QString> leadingCharacters(const QString &text, int count);

    Q_INVOKABLE static QString category(const QVariant &category);
    Q_INVOKABLE static QString icon(const QVariant &category);
    Q_INVOKABLE static QColor color(const QVariant &category);
    Q_INVOKABLE static QString shortTitleOf(const QString &title) { return shortTitle(title); }
    // The title on a word-book card's cover: at most four user-perceived
    // characters, nothing appended.
    Q_INVOKABLE static QString coverTitle(const QString &title)
    {
        return leadingCharacters(title, coverTitleLength).value_or(title);
    }

    static constexpr int shortTitleLength = 6;
    static constexpr int coverTitleLength = 4;

private:
    explicit WordbookCovers(QObject *parent) : QObject(parent) {}
};
