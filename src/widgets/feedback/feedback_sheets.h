#pragma once

#include "widgets/feedback/word_feedback_form.h"

#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <qqmlintegration.h>

#include <optional>

// What the word feedback sheet shows and reports; empty texts are absent.
struct WordFeedbackArgs
{
    QString word;
    QString translation;
    QString wordId;
    QString pronunciation;
    FeedbackInfo additionalInfo;
};

// Opens the word feedback sheet over the current page and returns at once.
//   C++: WordFeedbackBottomSheet::show({.word = u"книга"_qs, .translation = u"书"_qs});
//   QML: WordFeedbackBottomSheet.show("книга", "书", 42, "kniga", {"词书": "基础"})
class WordFeedbackBottomSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static void show(const WordFeedbackArgs &args);
    // `wordId` a number or a text; `additionalInfo` an object whose entries
    // are listed in their order.
    Q_INVOKABLE void show(const QString &word, const QVariant &translation = {}, const QVariant &wordId = {},
                          const QVariant &pronunciation = {}, const QJSValue &additionalInfo = {});

    // The entries of an object, in their order (also for views that make
    // a sheet's lines themselves).
    Q_INVOKABLE static FeedbackInfo infoFrom(const QJSValue &object);
    static QString textOf(const QVariant &value);
};

// The shortcut pages use: the extra entries, the meaning and the word.
//   WordFeedbackUtils.showWordFeedbackDialog({"学习模式": "闪卡"}, "书", "книга", "kniga", 42)
class WordFeedbackUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static void showWordFeedbackDialog(const FeedbackInfo &extra, const QString &meaning, const QString &word,
                                       const QString &pronunciation = {}, const QString &wordId = {});
    Q_INVOKABLE void showWordFeedbackDialog(const QJSValue &extra, const QString &meaning, const QString &word,
                                            const QVariant &pronunciation = {}, const QVariant &wordId = {});
};

// Opens the word-book wish sheet over the current page and returns at once.
class WordbookFeedbackBottomSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void show();
};
