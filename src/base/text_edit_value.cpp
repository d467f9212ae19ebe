/*
 * Runs a formatter over a field's live properties and writes back only a real change.
 */
#include "text_edit_value.h"

#include <QObject>
#include <QVariant>

void formatTextField(QObject *field, TextEditFormat format)
{
    if (!field || !format)
        return;
    const TextEditValue edited{field->property("text").toString(), field->property("cursorPosition").toInt(),
                               !field->property("preeditText").toString().isEmpty()};
    const TextEditValue formatted = format(edited, edited);
    if (formatted.text == edited.text && formatted.cursor == edited.cursor)
        return;
    // Text first: setting it can move the cursor, and the new position may lie past the old text's
    // end.
    field->setProperty("text", formatted.text);
    field->setProperty("cursorPosition", formatted.cursor);
}
