#pragma once

#include "framework/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One input field's text as the page and the controller share it. The
// controller moves the cursor when it cuts the text itself.
class TextInputModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its controller")
    QY_PROPERTY(QString, text, setText)
    QY_READONLY_PROPERTY(int, cursorPosition, setCursorPosition, 0)

public:
    using QObject::QObject;

    // Replaces the text and leaves a collapsed cursor at its end.
    void replaceText(const QString &text)
    {
        setCursorPosition(int(text.size()));
        setText(text);
    }
};
