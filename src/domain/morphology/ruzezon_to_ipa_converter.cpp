#include "ruzezon_to_ipa_converter.h"

namespace {
// The sounds of а … я in alphabet order (ё apart).
constexpr const char16_t *sounds[] = {u"a", u"b", u"v", u"ɡ", u"d", u"je", u"ʐ", u"z", u"i", u"j", u"k", u"l",
                                      u"m", u"n", u"o", u"p", u"r", u"s", u"t", u"u", u"f", u"x", u"ts", u"tɕ",
                                      u"ʂ", u"ɕː", u"", u"ɨ", u"ʲ", u"ɛ", u"ju", u"ja"};
} // namespace

QString RuzezonToIpaConverter::convertToIpa(const QString &text)
{
    QString ipa;
    bool any = false;
    for (const QChar c : text.toLower()) {
        if (c == u'ё') {
            ipa += u"jo";
            any = true;
        } else if (c >= u'а' && c <= u'я') {
            ipa += QString::fromUtf16(sounds[c.unicode() - u'а']);
            any = true;
        } else if (c != QChar(0x0301)) {
            ipa += c;
        }
    }
    return any ? u'[' + ipa + u']' : QString();
}
