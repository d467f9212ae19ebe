#pragma once

#include "base/stored_entry.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// What a handwriting display draws with: the family stored under
// "dictionary_handwriting_font", read once when the display is made (a later
// change reaches only displays made after it), "MarckScript" when there is
// none or it is empty. The stored name is taken as it is: a family that is not
// registered shows in the default font.
class HandwritingFontChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    explicit HandwritingFontChoice(QObject *parent = nullptr);

    QString fontFamily() const { return m_fontFamily; }

    // Whether the text has a Cyrillic letter of the alphabet (а–я, А–Я, ё, Ё).
    Q_INVOKABLE static bool hasCyrillic(const QString &text);

    static inline const StoredValue<QString> storedFont{"dictionary_handwriting_font"};

private:
    QString m_fontFamily;
};
