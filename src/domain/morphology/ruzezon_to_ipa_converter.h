#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// A Ruzezon text in IPA, letter by letter: each letter's plain sound, the
// soft sign as palatalisation, other characters kept. No stress, vowel
// reduction or assimilation yet.
class RuzezonToIpaConverter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The transcription in square brackets, "" for a text without Ruzezon letters.
    Q_INVOKABLE static QString convertToIpa(const QString &text);
};
