/*
 * Derives the syllable records and the names of their recordings from one consonant table and one
 * vowel table. combinations() walks the consonants and builds a record for each pairing with a
 * vowel of their row, while syllableFiles() walks the same pairings into a hash that
 * getAudioPaths() searches. A vowel added to a consonant's row therefore reaches both, provided
 * the vowel table has that letter.
 */
#include "pronunciation_syllables.h"

#include "domain/alphabet/ruzezon_letter.h"

#include <QHash>

namespace {
struct SyllableConsonant
{
    QString letter;
    QString sound;
    QString latin;
    QString extension;
    QString vowels; // one letter each, apart
};

struct SyllableVowel
{
    QChar letter;
    QString sound;
    QString latin;
};

// Nine consonants take seven vowels and five take five, which gives 63 + 25 = 88 syllables. The
// order here is the order combinations() returns.
const QList<SyllableConsonant> &syllableConsonants()
{
    static const QList<SyllableConsonant> consonants{
        {u"б"_qs, u"b"_qs, u"b"_qs, u"mp3"_qs, u"а о у ы э я ё"_qs},   {u"д"_qs, u"d"_qs, u"d"_qs, u"mp3"_qs, u"а о у ы э я ё"_qs},
        {u"с"_qs, u"s"_qs, u"s"_qs, u"mp3"_qs, u"а о у ы э я ё"_qs},   {u"к"_qs, u"k"_qs, u"k"_qs, u"mp3"_qs, u"а о у ы э я ё"_qs},
        {u"м"_qs, u"m"_qs, u"m"_qs, u"wav"_qs, u"а о у ы э я ё"_qs},   {u"н"_qs, u"n"_qs, u"n"_qs, u"wav"_qs, u"а о у ы э я ё"_qs},
        {u"р"_qs, u"r"_qs, u"r"_qs, u"wav"_qs, u"а о у ы э я ё"_qs},   {u"л"_qs, u"l"_qs, u"l"_qs, u"wav"_qs, u"а о у ы э я ё"_qs},
        {u"в"_qs, u"v"_qs, u"v"_qs, u"wav"_qs, u"а о у ы э я ё"_qs},   {u"ц"_qs, u"ts"_qs, u"ts"_qs, u"wav"_qs, u"а о у ы э"_qs},
        {u"ж"_qs, u"ʐ"_qs, u"zh"_qs, u"wav"_qs, u"а о у и э"_qs},    {u"ч"_qs, u"ʨ"_qs, u"ch"_qs, u"wav"_qs, u"а о у и э"_qs},
        {u"ш"_qs, u"ʂ"_qs, u"sh"_qs, u"wav"_qs, u"а о у и э"_qs},    {u"щ"_qs, u"ɕː"_qs, u"shch"_qs, u"wav"_qs, u"а о у и е"_qs},
    };
    return consonants;
}

// The letter must be one of the nine in the table, because the search result is dereferenced
// directly. The vowels in the consonant rows all meet this.
const SyllableVowel &syllableVowel(QChar letter)
{
    static const QList<SyllableVowel> vowels{{u'а', u"a"_qs, u"a"_qs},  {u'о', u"o"_qs, u"o"_qs},  {u'у', u"u"_qs, u"u"_qs},
                                             {u'ы', u"ɨ"_qs, u"y"_qs},  {u'э', u"e"_qs, u"e"_qs},  {u'я', u"a"_qs, u"ya"_qs},
                                             {u'ё', u"o"_qs, u"yo"_qs}, {u'и', u"i"_qs, u"i"_qs},  {u'е', u"e"_qs, u"e"_qs}};
    return *std::find_if(vowels.cbegin(), vowels.cend(), [letter](const SyllableVowel &v) { return v.letter == letter; });
}

// Syllable → its recording's name and the consonant's file kind.
struct SyllableFile
{
    QString name;
    QString extension;
};

const QHash<QString, SyllableFile> &syllableFiles()
{
    static const QHash<QString, SyllableFile> files = [] {
        QHash<QString, SyllableFile> built;
        for (const SyllableConsonant &consonant : syllableConsonants()) {
            // б with я gives the key бя and the name bya. The vowels э and е share the Latin e,
            // yet the names stay distinct because no consonant's row holds both.
            for (const QString &vowel : consonant.vowels.split(u' '))
                built.insert(consonant.letter + vowel, {consonant.latin + syllableVowel(vowel.at(0)).latin, consonant.extension});
        }
        return built;
    }();
    return files;
}
} // namespace

namespace PronunciationSyllables {

QList<PronunciationCombination> combinations()
{
    QList<PronunciationCombination> syllables;
    for (const SyllableConsonant &consonant : syllableConsonants()) {
        for (const QString &vowel : consonant.vowels.split(u' ')) {
            // я and ё soften the consonant before them; ч and щ are always soft.
            const bool softVowel = vowel == u"я" || vowel == u"ё";
            const bool soft = softVowel || consonant.letter == u"ч" || consonant.letter == u"щ";
            // ж, ш and ц stay hard, so the и written after them sounds as ы.
            const bool hardOnly = consonant.letter == u"ж" || consonant.letter == u"ш" || consonant.letter == u"ц";
            const QString vowelSound = hardOnly && vowel == u"и" ? syllableVowel(u'ы').sound : syllableVowel(vowel.at(0)).sound;
            // The ʲ mark depends on the vowel alone: бя reads [bʲa], while ча counts as soft but
            // reads [ʨa]. After a hard consonant и takes the sound of ы, so жи reads [ʐɨ].
            syllables.append({consonant.letter + vowel, u"[" + consonant.sound + (softVowel ? u"ʲ" : u"") + vowelSound + u"]",
                              soft, consonant.letter, vowel});
        }
    }
    return syllables;
}

} // namespace PronunciationSyllables

namespace PronunciationAudioMapper {

QStringList getAudioPaths(const QString &text)
{
    // The hash keys are lower case, so МА finds ма and yields rupd/м/ma.wav first, then
    // rupd/м/ma.mp3 as the second choice.
    const QString syllable = text.toLower();
    const auto found = syllableFiles().constFind(syllable);
    if (found == syllableFiles().cend())
        return {};
    const QString folder = u"rupd/" + syllable.left(1) + u"/" + found->name + u".";
    const QString other = found->extension == u"mp3" ? u"wav"_qs : u"mp3"_qs;
    return {folder + found->extension, folder + other};
}

QStringList letterPaths(const QString &letter)
{
    // The size is tested first, so at(0) is not reached for an empty text.
    if (letter.size() != 1 || !letter.at(0).isLetter())
        return {};
    return {RuzezonLetters::humanPath(letter), RuzezonLetters::machinePath(letter)};
}

} // namespace PronunciationAudioMapper
