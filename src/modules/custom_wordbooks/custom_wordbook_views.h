#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// The rules of the custom word-book cards, the form's preview and the
// my-word-books layout: the cover's icon, the chips' colours, when a window
// counts as a tablet and how many columns the card grid has.
class CustomWordbookViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CustomWordbookViews *create(QQmlEngine *engine, QJSEngine *);

    // Wider than this is a tablet; exactly this is a phone.
    static constexpr int tabletWidth = 600;
    static constexpr int gridColumnWidth = 400;
    static constexpr int gridMaxColumns = 3;
    static constexpr int publishMinimumWords = 30;
    static constexpr int planMinimumWords = 20;

    Q_INVOKABLE static bool isTabletWidth(qreal width) { return width > tabletWidth; }
    // One column per full 400 of the grid's width, 1 to 3.
    Q_INVOKABLE static int gridColumns(qreal width);

    // A Material icon name: the lower-cased category compared exactly.
    Q_INVOKABLE static QString coverIcon(const QString &category);
    Q_INVOKABLE static QColor wordCountColor();
    Q_INVOKABLE static QColor difficultyColor(const QString &difficulty);
    // Only 1 is public.
    Q_INVOKABLE static QColor visibilityColor(int isPublic);

    // The form's preview chips.
    Q_INVOKABLE static QColor previewDifficultyColor();
    Q_INVOKABLE static QColor previewVisibilityColor(bool isPublic);
    Q_INVOKABLE static QColor previewCategoryColor();

private:
    explicit CustomWordbookViews(QObject *parent) : QObject(parent) {}
};
