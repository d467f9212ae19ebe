/*
 * Reads letter rows from JSON, derives their recording paths, and splits example texts into word
 * and meaning. The table is loaded through fromJson, which checks the pair of cases and then
 * builds the paths from the capital, so a row never names its own files.
 */
#include "ruzezon_letter.h"

#include "base/model/content_reader.h"

namespace {
const QString letterExampleSeparator = QStringLiteral(" (");
} // namespace

Result<RuzezonLetter> RuzezonLetter::fromJson(const Json &object)
{
    return decodeRecord<RuzezonLetter>([&] {
        const JsonReader reader(object);
        RuzezonLetter row;
        row.upperCase = reader.text("upperCase").value_or(QString());
        row.lowerCase = reader.text("lowerCase").value_or(QString());
        // Absent texts became empty above and fail the size test. "А" with "а" passes; "А" with
        // "б" fails, since "б" capitalised is "Б".
        if (row.upperCase.size() != 1 || row.lowerCase.size() != 1 || row.lowerCase.toUpper() != row.upperCase)
            throw DecodeError(u"字母不是一对单个的大小写字母：\"" + row.upperCase + u"\" \"" + row.lowerCase + u"\"");
        row.letter = row.upperCase;
        row.ipa = reader.text("ipa").value_or(QString());
        row.pronunciationTip = reader.text("pronunciationTip").value_or(QString());
        row.examples = reader.textList("examples");
        row.isVowel = reader.boolean("isVowel").value_or(false);
        if (reader.boolean("human").value_or(false))
            row.humanAudioPath = RuzezonLetters::humanPath(row.upperCase);
        row.machineAudioPath = RuzezonLetters::machinePath(row.upperCase);
        return row;
    });
}

namespace RuzezonLetters {

QList<RuzezonLetter> table()
{
    // Loaded once, at the first call; later calls return copies of the same stored list.
    static const QList<RuzezonLetter> stored = Content::load<RuzezonLetter>(contentFile);
    return stored;
}

QString recordingName(const QString &letter)
{
    const QString upper = letter.toUpper();
    if (upper == u"Ё")
        return QStringLiteral("E_diaeresis");
    if (upper == u"Й")
        return QStringLiteral("J_short");
    return upper;
}

QString humanPath(const QString &letter)
{
    return u"audio/fayingtwo/" + recordingName(letter) + u".m4a";
}

QString machinePath(const QString &letter)
{
    return u"audio/zimump3/" + recordingName(letter) + u".mp3";
}

QString recordingFor(const RuzezonLetter &letter, const QString &type)
{
    const bool human = type == humanType;
    const QString &chosen = human ? letter.humanAudioPath : letter.machineAudioPath;
    if (!chosen.isEmpty())
        return chosen;
    // Still empty when neither recording exists, so callers must check.
    return human ? letter.machineAudioPath : letter.humanAudioPath;
}

QString exampleWord(const QString &example)
{
    // In "мама (妈妈)" the separator is found at 4, so the first four characters are the word.
    const qsizetype cut = example.indexOf(letterExampleSeparator);
    return cut < 0 ? example : example.left(cut);
}

QString exampleMeaning(const QString &example)
{
    const QStringList parts = example.split(letterExampleSeparator);
    if (parts.size() < 2)
        return {};
    // The second part is "妈妈)", and removing the bracket leaves "妈妈". Text after a further " (" is
    // dropped.
    return QString(parts.at(1)).remove(u')');
}

} // namespace RuzezonLetters
