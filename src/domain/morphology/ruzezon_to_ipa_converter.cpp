/*
 * Turns spelling into a bracketed transcription in one left-to-right pass. The text is first
 * stripped of stress marks and lower-cased, then each character is looked up in a fixed table and
 * its sound appended. The only context used is the following character, which decides whether a
 * consonant gets the palatal mark. Characters without a table entry pass through.
 */
#include "ruzezon_to_ipa_converter.h"

namespace {
// Only SoftenableConsonant changes what the loop does with a found letter; Kept makes the look-up
// answer null.
enum class IpaLetterKind : quint8 { Vowel, SoftenableConsonant, HardConsonant, Sign, Kept };

struct IpaLetter
{
    // Null only for the Kept entry, which never reaches the loop; the signs use an empty string,
    // so appending them adds nothing.
    const char16_t *sound;
    IpaLetterKind kind;
};

// а … я in alphabet order; ё is apart. й has no sound of its own here: it is kept as written.
constexpr IpaLetter ipaLetters[32] = {
    {u"a", IpaLetterKind::Vowel},
    {u"b", IpaLetterKind::SoftenableConsonant},
    {u"v", IpaLetterKind::SoftenableConsonant},
    {u"g", IpaLetterKind::SoftenableConsonant},
    {u"d", IpaLetterKind::SoftenableConsonant},
    {u"je", IpaLetterKind::Vowel},
    {u"ʐ", IpaLetterKind::HardConsonant},
    {u"z", IpaLetterKind::SoftenableConsonant},
    {u"i", IpaLetterKind::Vowel},
    {nullptr, IpaLetterKind::Kept},
    {u"k", IpaLetterKind::SoftenableConsonant},
    {u"l", IpaLetterKind::SoftenableConsonant},
    {u"m", IpaLetterKind::SoftenableConsonant},
    {u"n", IpaLetterKind::SoftenableConsonant},
    {u"o", IpaLetterKind::Vowel},
    {u"p", IpaLetterKind::SoftenableConsonant},
    {u"r", IpaLetterKind::SoftenableConsonant},
    {u"s", IpaLetterKind::SoftenableConsonant},
    {u"t", IpaLetterKind::SoftenableConsonant},
    {u"u", IpaLetterKind::Vowel},
    {u"f", IpaLetterKind::SoftenableConsonant},
    {u"x", IpaLetterKind::SoftenableConsonant},
    {u"ts", IpaLetterKind::HardConsonant},
    {u"tɕ", IpaLetterKind::HardConsonant},
    {u"ʂ", IpaLetterKind::HardConsonant},
    {u"ɕː", IpaLetterKind::HardConsonant},
    {u"", IpaLetterKind::Sign},
    {u"ɨ", IpaLetterKind::Vowel},
    {u"", IpaLetterKind::Sign},
    {u"e", IpaLetterKind::Vowel},
    {u"ju", IpaLetterKind::Vowel},
    {u"ja", IpaLetterKind::Vowel},
};
// ё comes after я in Unicode, outside the 32 consecutive letters, so it cannot be indexed in the
// table.
constexpr IpaLetter ipaYo {u"jo", IpaLetterKind::Vowel};
constexpr char16_t ipaPalatal = u'ʲ';

const IpaLetter *ipaLetterOf(char16_t c)
{
    if (c == u'ё')
        return &ipaYo;
    // The distance from а is the index, so the table must keep its order: в is 2 and gives "v". й
    // is index 9, and its Kept kind sends it to the null return.
    if (c >= u'а' && c <= u'я' && ipaLetters[c - u'а'].kind != IpaLetterKind::Kept)
        return &ipaLetters[c - u'а'];
    return nullptr;
}

// Expects a lower-case character.
bool softens(char16_t next)
{
    return next == u'я' || next == u'ё' || next == u'е' || next == u'ю' || next == u'и' || next == u'ь';
}
} // namespace

QString RuzezonToIpaConverter::convertToIpa(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    // Done before the bracket test and the loop, so that a mark can neither hide a bracket nor
    // stand between a consonant and the letter that softens it. A text made only of marks ends up
    // as "[]".
    plain.remove(u'\'').remove(QChar(0x0301));
    // The table and the softening test know lower-case letters only.
    plain = std::move(plain).toLower();
    if (plain.startsWith(u'[') && plain.endsWith(u']'))
        return plain;

    QString ipa;
    ipa.reserve(plain.size() * 2 + 2);
    ipa += u'[';
    const char16_t *chars = reinterpret_cast<const char16_t *>(plain.constData());
    const qsizetype size = plain.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        const IpaLetter *letter = ipaLetterOf(c);
        if (!letter) {
            ipa += QChar(c);
            continue;
        }
        ipa += QStringView(letter->sound);
        // The mark follows the consonant's sound, and the bound check keeps a final consonant from
        // reading past the end. "день" becomes d, ʲ, je, n, ʲ and nothing for ь: "[dʲjenʲ]". In
        // "жить" ж is hard, so и leaves it plain: "[ʐitʲ]".
        if (letter->kind == IpaLetterKind::SoftenableConsonant && i + 1 < size && softens(chars[i + 1]))
            ipa += QChar(ipaPalatal);
    }
    ipa += u']';
    return ipa;
}
