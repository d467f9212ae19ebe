#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// What the word search input holds, judged on the whole text as typed (no
// trimming): Chinese means U+4E00–U+9FFF, Ruzezon the 66 letters а–я, ё,
// А–Я, Ё; other Cyrillic letters, digits and signs count as neither.
class WordbookInputValidator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WordbookInputValidator *create(QQmlEngine *engine, QJSEngine *);

    // An ASCII letter anywhere.
    Q_INVOKABLE static bool containsEnglish(const QString &text);
    // "mixed", "chinese", "russian" or "invalid".
    Q_INVOKABLE static QString getInputType(const QString &text);
    // Not blank, and holding a Chinese character or a Ruzezon letter.
    Q_INVOKABLE static bool isValidInput(const QString &text);

private:
    explicit WordbookInputValidator(QObject *parent) : QObject(parent) {}
};
