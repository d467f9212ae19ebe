#pragma once

#include "base/text_edit_value.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The filter of the dictionary search field: Chinese ideographs, Cyrillic and
// Latin letters, single spaces, one punctuation mark or hyphen at a time (no
// leading hyphen), and never Ruzezon and Chinese in one query. Nothing is
// touched while an input method composes; the committed text is filtered on
// the next edit. In QML:
//
//   UnifiedSearchBar { inputFormatters: [formatter]; DictionaryInputFormatter { id: formatter } }
class DictionaryInputFormatter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using EditValue = TextEditValue;

    using QObject::QObject;

    // The value the field takes after an edit from `oldValue` to `newValue`:
    // `newValue` itself when it is empty, composing or already clean, else
    // the filtered text with the cursor after what was kept before it.
    static EditValue formatEditUpdate(const EditValue &oldValue, const EditValue &newValue);

    static QString filterText(const QString &text);
    // The cursor in the filtered text for `cursor` in `unfiltered`: the
    // UTF-16 length of the characters kept before it.
    static int calculateCursorPosition(const QString &unfiltered, const QString &filtered, int cursor);

    // Filters a text field's "text" at its "cursorPosition" in place
    // (`UnifiedSearchBar.inputFormatters`).
    Q_INVOKABLE void apply(QObject *field) const;
};
