/*
 * Turns icon names into text to be drawn with the bundled icon font. glyph asks codepoint, which
 * searches a hash filled once from the generated list. fontFamily loads the font on its own, so a
 * glyph can be found even when the font failed to load.
 */
#include "material_icons.h"

#include "logging/log_utils.h"
#include "platform/app_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace {
struct Codepoint
{
    const char *name;
    char32_t value;
};

// Generated at configure time from the icon font's own codepoint list.
constexpr Codepoint codepoints[] = {
#include "material_icon_codepoints.inc"
};

const QHash<QString, char32_t> &iconTable()
{
    // Filled on the first lookup; a name listed twice keeps its last value.
    static const QHash<QString, char32_t> hash = [] {
        QHash<QString, char32_t> out;
        out.reserve(std::size(codepoints));
        for (const Codepoint &entry : codepoints)
            out.insert(QString::fromLatin1(entry.name), entry.value);
        return out;
    }();
    return hash;
}
} // namespace

QString MaterialIcons::fontFamily()
{
    // A failed load is cached too: later calls return the empty family without a retry or another
    // log line.
    static const QString family = [] {
        const int id = AppFonts::addFontFile(QStringLiteral(":/icons/MaterialIcons-Regular.ttf"));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            LogUtils::printLog(QStringLiteral("MaterialIcons"), QStringLiteral("图标字体加载失败"), {}, LogLevel::Error);
            return QString();
        }
        return families.constFirst();
    }();
    return family;
}

char32_t MaterialIcons::codepoint(const QString &name)
{
    return iconTable().value(name, 0);
}

QString MaterialIcons::glyph(const QString &name)
{
    const char32_t value = codepoint(name);
    if (value == 0) {
        static QSet<QString> reported;
        if (!name.isEmpty() && !reported.contains(name)) {
            reported.insert(name);
            LogUtils::printLog(QStringLiteral("MaterialIcons"), u"未知图标: " + name, {}, LogLevel::Error);
        }
        return {};
    }
    // The length 1 is needed because value has no terminating zero. A value above U+FFFF becomes a
    // surrogate pair.
    return QString::fromUcs4(&value, 1);
}
