#pragma once

#include "framework/binding.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// Any page opens the dictionary sheet for a tapped word here, from C++ or
// QML (`WordQueryBottomSheetManager.openWordQueryBottomSheet(word)`). It
// returns at once; the sheet closes by a drag down or a tap outside.
//
// The sheet looks words up through the dictionary's own controller, so it
// is the dictionary feature's page: the feature hands it over with `setSheet`
// at start-up (pages of lower floors cannot name it).
class WordQueryBottomSheetManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WordQueryBottomSheetManager *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE static void openWordQueryBottomSheet(const QString &word);

    // The sheet's page (its input: "word") and what it registers when it opens.
    static void setSheet(QUrl page, QList<BindingPtr> bindings);
    static bool hasSheet();

    static constexpr double heightFraction = 0.75;

private:
    using QObject::QObject;
};
