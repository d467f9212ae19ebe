#pragma once

#include <QObject>
#include <QUrl>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// Opens the walkman's word picker over the page, or the word-book selector
// while the walkman has no words to pick from.
class WalkmanWordPickerBottomSheetManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WalkmanWordPickerBottomSheetManager *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE static void open();

    static constexpr double heightFraction = 0.9;
    static inline const QUrl sheet {QStringLiteral("qrc:/qt/qml/Queyan/Walkman/WalkmanWordPickerBottomSheet.qml")};

private:
    using QObject::QObject;
};
