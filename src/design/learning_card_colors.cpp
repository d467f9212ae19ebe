/*
 * Maps a card's title to a light and a dark accent through a fixed table. Both getColor and
 * faceColor go through getColorConfig, so an unknown title gets the default pair in either.
 * Nothing is stored between calls, and the table is a compile-time constant.
 */
#include "learning_card_colors.h"

#include "design/contrast.h"

namespace {
struct CardColorEntry
{
    const char16_t *title;
    QRgb light;
    QRgb dark;
};

// Titles must match exactly and in full, so 文本检查 and 俄语文本检查 each need a row although their colours
// are equal. With a repeated title the first row wins.
constexpr CardColorEntry cardColorTable[] = {
    {u"俄语闯关", 0xFFFF5252, 0xFFFF6B6B},
    {u"俄语阅读", 0xFF00C853, 0xFF00E676},
    {u"俄语词典", 0xFF4F7CFF, 0xFF5B8AFF},
    {u"词书学习", 0xFF5BA3D4, 0xFF6BB4E5},
    {u"传统学习", 0xFF1E88E5, 0xFF42A5F5},
    {u"单词闪卡", 0xFFFF6B6B, 0xFFFF7B7B},
    {u"句子闪卡", 0xFFFF7043, 0xFFFF8A65},
    {u"闪卡学习", 0xFFFF6B6B, 0xFFFF7B7B},
    {u"语法学习", 0xFF9B59B6, 0xFFAB69C6},
    {u"听力训练", 0xFFE67E22, 0xFFF68E32},
    {u"听力拼写", 0xFFE67E22, 0xFFF68E32},
    {u"渐进式学习", 0xFFFFB300, 0xFFFFC107},
    {u"形态学分析", 0xFF4A9BCB, 0xFF5AACCD},
    {u"变格查询", 0xFF4A9BCB, 0xFF5AACCD},
    {u"俄语方言地图", 0xFF26A69A, 0xFF4DB6AC},
    {u"俄语字母", 0xFF6B46C1, 0xFF7B46C1},
    {u"手写体转换", 0xFF7C3AED, 0xFF8B5CF6},
    {u"重音查询", 0xFFD81B60, 0xFFE91E63},
    {u"俄语拼读", 0xFF2E7D32, 0xFF4CAF50},
    {u"图书资源", 0xFFF57C00, 0xFFFF9800},
    {u"文本朗读", 0xFF8E24AA, 0xFF9C27B0},
    {u"随身听", 0xFF3F51B5, 0xFF5C6BC0},
    {u"文本检查", 0xFF00897B, 0xFF26A69A},
    {u"俄语文本检查", 0xFF00897B, 0xFF26A69A},
    {u"词书商店", 0xFFFF6B9D, 0xFFFF8AB5},
};
constexpr CardColorEntry defaultPair {u"", 0xFF4F7CFF, 0xFF5B8AFF};
} // namespace

CardColorConfig LearningCardColors::getColorConfig(const QString &title)
{
    const CardColorEntry *found = &defaultPair;
    for (const CardColorEntry &entry : cardColorTable) {
        if (title == QStringView(entry.title)) {
            found = &entry;
            break;
        }
    }
    // fromRgba keeps the alpha byte: 0xFFFF5252 becomes opaque with red 255, green 82, blue 82.
    return CardColorConfig{QColor::fromRgba(found->light), QColor::fromRgba(found->dark)};
}

QColor LearningCardColors::getColor(const QString &title, bool isDark)
{
    const CardColorConfig config = getColorConfig(title);
    return isDark ? config.darkColor : config.lightColor;
}

QStringList LearningCardColors::titles()
{
    QStringList all;
    for (const CardColorEntry &entry : cardColorTable)
        all.append(QString::fromUtf16(entry.title));
    return all;
}

QColor LearningCardColors::faceColor(const QString &title, bool isDark)
{
    // Light and dark accents are adjusted separately, both against white text.
    return Contrast::readable(getColor(title, isDark), Qt::white, Contrast::text);
}
