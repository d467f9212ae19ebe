#pragma once

#include <QString>

class QObject;

// A text field's editing value: its text, the cursor (the selection's base,
// in UTF-16 units; below 0 when there is none) and whether an input method
// is still composing.
struct TextEditValue
{
    QString text;
    int cursor = 0;
    bool composing = false;
    bool operator==(const TextEditValue &) const = default;
};

// A formatter of the edits of a field: the value before and after an edit in,
// the value to show out.
using TextEditFormat = TextEditValue (*)(const TextEditValue &oldValue, const TextEditValue &newValue);

// Runs `format` over a QML text field's "text", "cursorPosition" and
// "preeditText", and writes the text and cursor back when they change.
void formatTextField(QObject *field, TextEditFormat format);
