#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// What the word-book card shows for a book: the cover's icon and short
// title, the theme colour, and the texts of its learning buttons.
class VocabularyBookIconUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static VocabularyBookIconUtils *create(QQmlEngine *engine, QJSEngine *);

    // A Material icon name for a category text (null counts as "").
    Q_INVOKABLE static QString getBookIcon(const QVariant &category);
    // At most four user-perceived characters, nothing appended.
    Q_INVOKABLE static QString getShortTitle(const QString &title);
    Q_INVOKABLE static QColor themeColor(const QVariant &category);

    // The start button: "开始学习(n)" or "已完成学习"; its hint when nothing is left.
    Q_INVOKABLE static bool hasWordsLeft(int learnedWords, int totalWords);
    Q_INVOKABLE static QString startLabel(int learnedWords, int totalWords);
    Q_INVOKABLE static QString startHint(int learnedWords, int totalWords, const QString &title);
    // The review button: "复习模式(n)" or "暂无复习内容"; its hint when nothing is due.
    Q_INVOKABLE static QString reviewLabel(int wordReviewCount);
    Q_INVOKABLE static QString reviewHint(int learnedWords, int totalWords, int wordReviewCount);
    // "4.0%": the fraction in per cent with one decimal.
    Q_INVOKABLE static QString percentText(double fraction);

    // The information toast of a button that has nothing to start.
    Q_INVOKABLE static void showHint(const QString &text);
    // Opens the book's word list; a book without id gets "词书ID无效".
    Q_INVOKABLE static void openWordList(const QString &wordbookId);

private:
    explicit VocabularyBookIconUtils(QObject *parent) : QObject(parent) {}
};
