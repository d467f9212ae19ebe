/*
 * Maps stored icon codes to icon names through a hash that is built once. getIcon is the way in;
 * the table stays private to this file, and a code without an entry gets unknownIcon instead of an
 * error.
 */
#include "modules/quest_learning/utils/quest_icon_mapper.h"

#include <QHash>

namespace {
// The static local is built on the first call and shared by later ones, so returning a reference
// is valid and copies nothing. Keys must be unique, since a QHash holds one value per key. The
// list has 48 entries, so tableSize in the header changes with it. Keys are full ints because
// 984246 does not fit in 16 bits.
const QHash<int, QString> &questIconTable()
{
    static const QHash<int, QString> table{
        {58953, QStringLiteral("text_fields")},      {58007, QStringLiteral("flight")},
        {984246, QStringLiteral("abc")},             {58146, QStringLiteral("hotel")},
        {57583, QStringLiteral("book")},             {58675, QStringLiteral("restaurant_menu")},
        {58713, QStringLiteral("school")},           {58253, QStringLiteral("local_cafe")},
        {57683, QStringLiteral("chat")},             {57815, QStringLiteral("directions_car")},
        {58674, QStringLiteral("restaurant")},       {58997, QStringLiteral("train")},
        {58136, QStringLiteral("home")},             {58513, QStringLiteral("person")},
        {59122, QStringLiteral("work")},             {58502, QStringLiteral("people")},
        {58780, QStringLiteral("shopping_cart")},    {57943, QStringLiteral("family_restroom")},
        {57809, QStringLiteral("directions")},       {58607, QStringLiteral("psychology")},
        {57947, QStringLiteral("favorite")},         {58714, QStringLiteral("science")},
        {58873, QStringLiteral("star")},             {58333, QStringLiteral("menu_book")},
        {57673, QStringLiteral("celebration")},      {59003, QStringLiteral("translate")},
        {58866, QStringLiteral("sports_soccer")},    {58214, QStringLiteral("language")},
        {58389, QStringLiteral("music_note")},       {58286, QStringLiteral("lock")},
        {58381, QStringLiteral("movie")},            {58288, QStringLiteral("lock_open")},
        {58530, QStringLiteral("phone")},            {57689, QStringLiteral("check_circle")},
        {57733, QStringLiteral("computer")},         {57900, QStringLiteral("emoji_events")},
        {58529, QStringLiteral("pets")},             {58394, QStringLiteral("nature")},
        {58488, QStringLiteral("park")},             {57558, QStringLiteral("beach_access")},
        {57399, QStringLiteral("ac_unit")},          {59097, QStringLiteral("wb_sunny")},
        {58414, QStringLiteral("nightlight")},       {57711, QStringLiteral("cloud")},
        {58328, QStringLiteral("medical_services")}, {58116, QStringLiteral("healing")},
        {58851, QStringLiteral("sports")},           {57997, QStringLiteral("fitness_center")},
    };
    return table;
}
} // namespace

QString QuestIconMapper::getIcon(int code)
{
    // 58136 gives "home"; 1 has no entry and gives "help_outline".
    return questIconTable().value(code, unknownIcon);
}
