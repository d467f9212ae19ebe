/*
 * Maps gender codes to enum values and those to a label, an icon and a colour. The enum value is
 * the index into one table, so its order ties the codes and the looks together. GenderTable sends
 * its codes through fromCode first, which turns bad ones into unknown.
 */
#include "user_gender.h"

#include <QMetaEnum>
#include <iterator>

namespace {
struct GenderLook
{
    const char16_t *label;
    const char *icon;
    QRgb color;
};

// In the order of UserGender; the static_assert below keeps the two together.
constexpr GenderLook looks[] = {
    {u"女", "female", 0xFFE91E63},
    {u"男", "male", 0xFF2196F3},
    {u"其他", "person", 0xFF9C27B0},
    {u"未设置", "help_outline", 0xFF9E9E9E},
    {u"武装直升机", "airplanemode_active", 0xFF795548},
    {u"沃尔玛塑料袋", "shopping_bag", 0xFF607D8B},
    {u"量子计算机", "computer", 0xFF00BCD4},
    {u"时间旅行者", "access_time", 0xFF9C27B0},
    {u"外星人", "face", 0xFF4CAF50},
    {u"机器人", "smart_toy", 0xFF607D8B},
    {u"魔法师", "auto_fix_high", 0xFF673AB7},
    {u"忍者", "sports_martial_arts", 0xFF212121},
    {u"海盗", "sailing", 0xFF795548},
    {u"宇航员", "rocket_launch", 0xFF2196F3},
    {u"超级英雄", "flash_on", 0xFFFF9800},
    {u"巫师", "psychology", 0xFF9C27B0},
    {u"龙", "local_fire_department", 0xFFF44336},
    {u"独角兽", "pets", 0xFFE91E63},
    {u"凤凰", "local_fire_department", 0xFFFF5722},
    {u"海妖", "music_note", 0xFF00BCD4},
    {u"森林精灵", "forest", 0xFF4CAF50},
    {u"星际战士", "security", 0xFF3F51B5},
    {u"时空守护者", "timer", 0xFF607D8B},
    {u"混沌使者", "whatshot", 0xFF9C27B0},
    {u"跨性别", "transgender", 0xFF00BCD4},
    {u"非二元性别", "person_add_alt_1", 0xFF9C27B0},
    {u"性别流动", "swap_horiz", 0xFF673AB7},
    {u"无性别", "sentiment_neutral", 0xFF2196F3},
    {u"双性别", "person_add", 0xFFE91E63},
    {u"泛性别", "public", 0xFFFF9800},
    {u"性别酷儿", "group", 0xFF9C27B0},
    {u"性别探索者", "explore", 0xFF00BCD4},
    {u"性别中立", "public", 0xFF673AB7},
    {u"性别包容", "group", 0xFF9C27B0},
    {u"性别自由", "lightbulb_outline", 0xFFFF5722},
    {u"性别和谐", "favorite", 0xFF9C27B0},
};
// This checks the number of rows only. Two swapped rows still compile and would show the wrong
// label, so insert or move a row together with its enum value.
static_assert(std::size(looks) == UserGenders::count);

// An enum can hold a number outside its list through a cast, so the index is checked again here
// before the array is read.
const GenderLook &lookOf(UserGender gender)
{
    const int at = int(gender);
    return looks[at >= 0 && at < UserGenders::count ? at : int(UserGender::unknown)];
}
} // namespace

UserGender UserGenders::fromCode(std::optional<qint64> code)
{
    // The range is tested on the 64-bit value, before narrowing: 4294967296 cut to 32 bits would
    // become 0, which is female.
    if (!code || *code < 0 || *code >= count)
        return UserGender::unknown;
    return UserGender(int(*code));
}

int UserGenders::code(UserGender gender)
{
    return int(gender);
}

QString UserGenders::name(UserGender gender)
{
    // valueToKey returns null for a number that is not in the enum, and the name is then an empty
    // string.
    return QString::fromLatin1(QMetaEnum::fromType<UserGender>().valueToKey(int(gender)));
}

QString UserGenders::label(UserGender gender)
{
    return QString::fromUtf16(lookOf(gender).label);
}

QString UserGenders::icon(UserGender gender)
{
    return QString::fromLatin1(lookOf(gender).icon);
}

QColor UserGenders::color(UserGender gender)
{
    return QColor::fromRgba(lookOf(gender).color);
}

// Code 35 gives the last row, while 36 or -1 becomes unknown and gives "未设置".
QString GenderTable::label(int code)
{
    return UserGenders::label(UserGenders::fromCode(code));
}

QString GenderTable::icon(int code)
{
    return UserGenders::icon(UserGenders::fromCode(code));
}

QColor GenderTable::color(int code)
{
    return UserGenders::color(UserGenders::fromCode(code));
}
