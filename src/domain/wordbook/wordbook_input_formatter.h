#pragma once

#include "base/text_edit_value.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The filter of the word search field of the custom word-book pages: Chinese,
// Cyrillic and Latin letters, single spaces and single hyphens (none
// leading); everything else is dropped. In QML:
//
//   TextField { onTextEdited: formatter.apply(this); WordbookInputFormatter { id: formatter } }
class WordbookInputFormatter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using EditValue = TextEditValue;

    using QObject::QObject;

    static QString filter(const QString &text);
    // The value the field takes after an edit from `oldValue` to `newValue`.
    static EditValue formatEditUpdate(const EditValue &oldValue, const EditValue &newValue);

    // Filters a text field's "text" at its "cursorPosition" in place.
    Q_INVOKABLE void apply(QObject *field) const;
};
