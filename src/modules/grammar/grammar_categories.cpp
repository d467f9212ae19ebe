/*
 * Maps a category value to its display name, icon and colour through a small constant table, with
 * a grey fallback. The QML singleton forwards to the same lookup, so C++ and QML callers get equal
 * results.
 */
#include "grammar_categories.h"

#include <QQmlEngine>

#include <array>

GrammarCategory GrammarCategory::of(const QString &value)
{
    struct Look
    {
        const char16_t *value;
        const char16_t *name;
        const char *icon;
        QRgb color;
    };
    static constexpr std::array looks{
        Look{u"all", u"全部知识点", "all_inclusive", 0xff2196f3},
        Look{u"名词", u"名词语法", "person", 0xff4caf50},
        Look{u"动词", u"动词语法", "directions_run", 0xfff44336},
        Look{u"形容词", u"形容词语法", "palette", 0xff9c27b0},
        Look{u"语序", u"语序规则", "sort", 0xffff9800},
    };
    for (const Look &look : looks) {
        // The match is exact and case-sensitive. "名词" yields "名词语法", while an unlisted "代词" falls
        // through and is shown as "代词".
        if (value == QStringView(look.value))
            return {value, QString::fromUtf16(look.name), QString::fromLatin1(look.icon), QColor::fromRgba(look.color)};
    }
    return {value, value, QStringLiteral("book"), QColor::fromRgba(0xff9e9e9e)};
}

GrammarCategories *GrammarCategories::create(QQmlEngine *engine, QJSEngine *)
{
    // With the engine as parent, the singleton is destroyed along with it.
    return new GrammarCategories(engine);
}
