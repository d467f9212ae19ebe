/*
 * Decides whether two part-of-speech labels name the same class. isSame normalizes both labels,
 * takes equal texts as a match, and otherwise compares the bit masks from classMask, where one
 * shared bit is enough. maskOf tests aliases by containment, so one label may set several bits.
 */
#include "part_of_speech.h"

#include <array>
#include <initializer_list>

namespace {
using Aliases = std::initializer_list<const char16_t *>;

const std::array<Aliases, 4> basicClasses{{
    {u"名词", u"noun", u"n."},
    {u"动词", u"verb", u"v.", u"vi.", u"vt."},
    {u"形容词", u"adjective", u"adj.", u"a."},
    {u"副词", u"adverb", u"adv.", u"ad."},
}};

const std::array<Aliases, 10> fullClasses{{
    {u"名词", u"noun", u"n."},
    {u"动词", u"verb", u"v.", u"vi.", u"vt.", u"infn"},
    {u"形容词", u"adjective", u"adj.", u"a.", u"adjf", u"adjs"},
    {u"副词", u"adverb", u"adv.", u"ad.", u"advb"},
    {u"代词", u"pronoun", u"pron", u"npro"},
    {u"数词", u"numeral", u"num", u"numr"},
    {u"介词", u"preposition", u"prep"},
    {u"连词", u"conjunction", u"conj"},
    {u"感叹词", u"interjection", u"intj"},
    {u"语气词", u"particle", u"prcl"},
}};

template<std::size_t N>
quint32 maskOf(QStringView label, const std::array<Aliases, N> &classes)
{
    quint32 mask = 0;
    for (std::size_t i = 0; i < N; ++i) {
        for (const char16_t *alias : classes[i]) {
            // With the basic table "adverb" sets bit 1 through "verb" and bit 3 through its own
            // name, giving 10.
            if (label.contains(QStringView(alias))) {
                mask |= 1u << i;
                break;
            }
        }
    }
    return mask;
}
} // namespace

namespace PartOfSpeech {

QString normalized(const QString &label)
{
    return label.toLower().trimmed();
}

quint32 classMask(QStringView normalizedLabel, Table table)
{
    return table == Table::Basic ? maskOf(normalizedLabel, basicClasses) : maskOf(normalizedLabel, fullClasses);
}

bool isSame(const QString &a, const QString &b, Table table)
{
    const QString left = normalized(a);
    const QString right = normalized(b);
    // Needed for labels outside the table: their mask is 0, so two equal unknown labels would not
    // match below.
    if (left == right)
        return true;
    return (classMask(left, table) & classMask(right, table)) != 0;
}

} // namespace PartOfSpeech
