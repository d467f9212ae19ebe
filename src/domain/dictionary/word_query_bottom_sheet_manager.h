#pragma once

#include <QObject>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// Any page opens the dictionary sheet for a tapped word here, from C++ or
// QML (`WordQueryBottomSheetManager.openWordQueryBottomSheet(word)`). It
// returns at once; the sheet closes by a drag down or a tap outside.
class WordQueryBottomSheetManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WordQueryBottomSheetManager *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE static void openWordQueryBottomSheet(const QString &word);

    static constexpr double heightFraction = 0.75;

private:
    using QObject::QObject;
};
