#pragma once

#include "base/model/json_fields.h"
#include "base/stored_entry.h"
#include "framework/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One letter of the alphabet as the table ships it. The recordings' paths
// are relative to the asset folder "assets/" and follow from the letter
// (RuzezonLetters::humanPath / machinePath); an empty path means no such
// recording.
struct RuzezonLetter
{
    Q_GADGET
    QML_VALUE_TYPE(ruzezonLetter)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(QString upperCase MEMBER upperCase)
    Q_PROPERTY(QString lowerCase MEMBER lowerCase)
    Q_PROPERTY(QString ipa MEMBER ipa)
    Q_PROPERTY(QString pronunciationTip MEMBER pronunciationTip)
    Q_PROPERTY(QStringList examples MEMBER examples)
    Q_PROPERTY(QString humanAudioPath MEMBER humanAudioPath)
    Q_PROPERTY(QString machineAudioPath MEMBER machineAudioPath)
    Q_PROPERTY(bool isVowel MEMBER isVowel)

public:
    QString letter; // what the spoken fallback says: the capital
    QString upperCase;
    QString lowerCase;
    QString ipa;
    QString pronunciationTip;
    QStringList examples; // "мама (妈妈)"
    QString humanAudioPath;
    QString machineAudioPath;
    bool isVowel = false;

    // A row of the table: "upperCase", "lowerCase", "ipa", "isVowel",
    // "pronunciationTip", "examples" and "human" (whether a person's
    // recording ships); the paths follow from the letter.
    static Result<RuzezonLetter> fromJson(const Json &object);

    bool operator==(const RuzezonLetter &) const = default;
};

namespace RuzezonLetters {

inline const QString contentFile = QStringLiteral("domain/alphabet/letters.json");
inline const QString humanType = QStringLiteral("human");
inline const QString machineType = QStringLiteral("machine");
inline const QString defaultFont = QStringLiteral("MarckScript");
// "" when never chosen.
inline const StoredValue<QString> storedPronunciationType{"alphabet_pronunciation_type"};
inline const StoredValue<QString> storedHandwritingFont{"alphabet_handwriting_font"};
// The capitals of the letters the learner has opened, in the order first opened.
inline const StoredValue<QStringList> storedOpenedLetters{"alphabet_opened_letters"};

// The 33 letters, А to Я: a new list on every call.
QList<RuzezonLetter> table();

// The file name of a letter's recordings: the capital itself, except
// "E_diaeresis" for Ё and "J_short" for Й (either case goes).
QString recordingName(const QString &letter);
// "audio/fayingtwo/<name>.m4a" and "audio/zimump3/<name>.mp3".
QString humanPath(const QString &letter);
QString machinePath(const QString &letter);

// The recording to play for `type` ("human" or anything else, read as the
// machine): the chosen kind, else the other one when the chosen is missing.
QString recordingFor(const RuzezonLetter &letter, const QString &type);

// "мама (妈妈)" → "мама" and "妈妈"; without " (" the whole text is the word
// and there is no meaning.
QString exampleWord(const QString &example);
QString exampleMeaning(const QString &example);

} // namespace RuzezonLetters
