#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// A rough IPA transcription of Ruzezon spelling, letter by letter: each
// letter's plain sound, a consonant before я ё е ю и or ь palatalised (ж ц ч
// ш щ never), the two signs silent, every other character (й, digits, Latin,
// punctuation) kept. It knows nothing of stress, vowel reduction or
// assimilation. Pure: no state, no failure.
class RuzezonToIpaConverter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The transcription in square brackets; "" for "". The two stress marks
    // (apostrophe, U+0301) are dropped first; a text then in brackets is taken
    // as a transcription already and comes back lower-cased.
    Q_INVOKABLE static QString convertToIpa(const QString &text);
};
