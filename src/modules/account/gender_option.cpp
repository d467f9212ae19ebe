/*
 * Converts the server's gender options from and to JSON, and groups, searches and illustrates
 * them. The catalogue enters through `catalogueFromJson` as one flat list; `byCategory` and
 * `matching` both take such a list and keep its order, so a search result can be grouped in turn.
 * Nothing is kept between calls but the icon table.
 */
#include "gender_option.h"

#include <QHash>

Result<GenderOptionDto> GenderOptionDto::fromJson(const Json &json)
{
    // The fallbacks equal the struct's own initial values, so an empty object decodes to an option
    // equal to a default-constructed one. Change a default in both places.
    return decodeRecord<GenderOptionDto>([&] {
        const JsonReader r(json);
        GenderOptionDto option;
        option.code = int(r.integer("code").value_or(0));
        option.name = r.text("name").value_or(QString());
        option.description = r.text("description").value_or(QString());
        option.category = r.text("category").value_or(QString());
        option.icon = r.text("icon").value_or(QString());
        option.color = r.text("color").value_or(QStringLiteral("#000000"));
        return option;
    });
}

Json GenderOptionDto::toJson() const
{
    // Writes the same six keys that `fromJson` reads.
    return Json {{"code", code}, {"name", toStdString(name)}, {"description", toStdString(description)},
        {"category", toStdString(category)}, {"icon", toStdString(icon)}, {"color", toStdString(color)}};
}

QString GenderOptionDto::materialIcon() const
{
    return GenderOptions::materialIcon(icon);
}

Result<QList<GenderOptionDto>> GenderOptions::catalogueFromJson(const Json &data)
{
    return decodeRecord<QList<GenderOptionDto>>([&] {
        const JsonReader r(data);
        QList<GenderOptionDto> options;
        // The order of these names decides the order of the joined list, and through `byCategory`
        // the order of the sections.
        for (const char *list : {"traditionalGenders", "creativeGenders", "modernGenderIdentities"})
            options += r.records<GenderOptionDto>(list).value_or(QList<GenderOptionDto>());
        return options;
    });
}

QList<GenderCategory> GenderOptions::byCategory(const QList<GenderOptionDto> &options)
{
    QList<GenderCategory> categories;
    // Maps a category to its position in `categories`. A position stays right while the list
    // grows, where a pointer to an element could dangle. Options of categories A, B, A give two
    // groups: A with the first and third, B with the second.
    QHash<QString, qsizetype> index;
    for (const GenderOptionDto &option : options) {
        auto found = index.constFind(option.category);
        if (found == index.constEnd()) {
            // `found` is set anew from `insert`, because inserting into a QHash invalidates the
            // iterators held before.
            found = index.insert(option.category, categories.size());
            categories.append(GenderCategory {option.category, {}});
        }
        categories[*found].options.append(option);
    }
    return categories;
}

QList<GenderOptionDto> GenderOptions::matching(const QList<GenderOptionDto> &options, const QString &keyword)
{
    // An empty keyword finds every option, as every string contains the empty one.
    QList<GenderOptionDto> found;
    for (const GenderOptionDto &option : options)
        if (option.name.contains(keyword, Qt::CaseInsensitive) || option.description.contains(keyword, Qt::CaseInsensitive))
            found.append(option);
    return found;
}

QString GenderOptions::materialIcon(const QString &iconName)
{
    // Built once, on the first call, by the lambda run in place. A row gives the icon first, then
    // the catalogue names that lead to it. The icon's own name is found only where the row repeats
    // it: "radio_button_off" is reached through "gender_non_binary" alone.
    static const QHash<QString, QString> icons = [] {
        const QList<QPair<const char *, QList<const char *>>> rows = {
            {"female", {"female", "gender_female", "woman"}},
            {"male", {"male", "gender_male", "man"}},
            {"transgender", {"transgender", "gender_transgender"}},
            {"radio_button_off", {"gender_non_binary"}},
            {"person", {"person", "account", "user"}},
            {"face", {"face", "face_man", "face_woman"}},
            {"child_care", {"child_care", "baby"}},
            {"elderly", {"elderly", "old_man", "old_woman"}},
            {"help_outline", {"help_outline", "help", "question_mark"}},
            {"airplanemode_active", {"airplanemode_active", "airplane", "flight"}},
            {"shopping_bag", {"shopping_bag", "shopping", "bag"}},
            {"computer", {"computer", "desktop_mac", "laptop"}},
            {"access_time", {"access_time", "clock", "time"}},
            {"smart_toy", {"smart_toy", "robot", "toy"}},
            {"auto_fix_high", {"auto_fix_high", "magic", "wand"}},
            {"sports_martial_arts", {"sports_martial_arts", "martial_arts", "fight"}},
            {"sailing", {"sailing", "boat", "ship"}},
            {"rocket_launch", {"rocket_launch", "rocket"}},
            {"flash_on", {"flash_on", "flash", "lightning"}},
            {"psychology", {"psychology", "brain", "mind"}},
            {"local_fire_department", {"local_fire_department", "fire", "flame"}},
            {"pets", {"pets", "dog", "cat", "paw"}},
            {"music_note", {"music_note", "music"}},
            {"forest", {"forest", "tree", "nature"}},
            {"security", {"security", "shield", "lock"}},
            {"timer", {"timer", "stopwatch"}},
            {"whatshot", {"whatshot", "hot"}},
            {"person_add", {"person_add_alt_1", "person_add"}},
            {"swap_horiz", {"swap_horiz", "swap"}},
            {"sentiment_neutral", {"sentiment_neutral", "neutral"}},
            {"public", {"public", "earth", "globe", "world"}},
            {"group", {"group", "people", "users"}},
            {"explore", {"explore", "compass"}},
            {"lightbulb_outline", {"lightbulb_outline", "lightbulb", "idea"}},
            {"favorite", {"favorite", "heart", "love"}},
            {"star", {"star"}},
            {"work", {"work", "briefcase"}},
            {"school", {"school", "education"}},
            {"palette", {"palette", "art"}},
            {"sports_esports", {"sports_esports", "gamepad"}},
        };
        QHash<QString, QString> byName;
        // Turns the rows round into one entry per name. `insert` overwrites, so a name put in two
        // rows would get the later row's icon.
        for (const auto &[icon, names] : rows)
            for (const char *name : names)
                byName.insert(QString::fromLatin1(name), QString::fromLatin1(icon));
        return byName;
    }();
    // The order matters: case and spaces go first so that the prefix is recognised, and the prefix
    // goes before its dash would become an underscore. " MDI-Gender-Female " becomes
    // "mdi-gender-female", "gender-female", then "gender_female", and gives "female".
    QString key = iconName.toLower().trimmed();
    if (key.startsWith(u"mdi-"))
        key.remove(0, 4);
    key.replace(u'-', u'_');
    return icons.value(key, QStringLiteral("person"));
}
