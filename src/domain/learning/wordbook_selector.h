#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <qcoroqmltask.h>
#include <qqmlintegration.h>

class HttpUtils;
class QQmlEngine;
class QJSEngine;

// Opens the word-book selector as a bottom sheet over 75 % of the window and
// gives what the learner chose: the map of StudyPlanChoice, or an invalid
// value when the sheet was closed without a choice. Each opening registers a
// fresh WordbookSelectorController (created when the sheet looks it up) and
// removes it when the sheet closes, so every opening starts on the
// traditional mode, new words and a fresh list of books.
//
//   const std::optional<StudyPlanChoice> plan = StudyPlanChoice::fromResult(co_await WordbookSelector::open());
//   WordbookSelector.open().then(plan => …)   // QML
class WordbookSelector : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WordbookSelector *create(QQmlEngine *engine, QJSEngine *);

    // `http` defaults to the shared client.
    static QCoro::Task<QVariant> open(HttpUtils *http = nullptr);
    Q_INVOKABLE QCoro::QmlTask openSheet() { return open(); }

    static constexpr double heightFraction = 0.75;

private:
    explicit WordbookSelector(QObject *parent) : QObject(parent) {}
};
