/*
 * Turns flat lists of declension cells and lexeme forms into table rows with fixed columns.
 * Declensions are first gathered by case in MorphologyCaseGroups, then sorted by case rank and
 * read out column by column; the noun, adjective and card tables differ only in their column keys.
 * Verb forms are instead sorted into categories by their grammemes, with present and past going to
 * tables of their own. Grammeme codes serve as keys throughout and are translated only when a row
 * is made.
 */
#include "morphology_tables.h"

#include "domain/morphology/morphology_translator.h"

#include <QHash>

#include <algorithm>

// A form that is missing becomes "-", and one that is there but empty stays ""; both carry false.
// Only real text carries true.
MorphologyFormCell MorphologyFormCell::of(const std::optional<QString> &form)
{
    if (!form)
        return {QStringLiteral("-"), false};
    return {*form, !form->isEmpty()};
}

namespace {

// Case rows keyed by case code, each a map from column key to form, in the
// order the cases first came.
struct MorphologyCaseGroups
{
    QStringList order;
    QHash<QString, QHash<QString, QString>> forms;

    // A second form for the same case and column replaces the first, while the case keeps the
    // place it got on its first arrival.
    void put(const QString &caseCode, const QString &column, const QString &form)
    {
        // Must be tested before the line that stores the form, since operator[] creates the entry.
        if (!forms.contains(caseCode))
            order.append(caseCode);
        forms[caseCode].insert(column, form);
    }

    // Stable, so equal ranks keep the order of arrival.
    QStringList sortedCases() const
    {
        QStringList sorted = order;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
            return MorphologyTranslator::getCaseOrder(a) < MorphologyTranslator::getCaseOrder(b);
        });
        return sorted;
    }

    // `columns` holds alternative keys for one table column, best first; the first one present
    // wins, even if its form is empty.
    std::optional<QString> form(const QString &caseCode, const QStringList &columns) const
    {
        // In a const method operator[] inserts nothing and returns a value; the reference keeps
        // that temporary alive to the end of the function. An unknown case gives an empty row.
        const QHash<QString, QString> &row = forms[caseCode];
        for (const QString &column : columns) {
            const auto found = row.constFind(column);
            if (found != row.constEnd())
                return *found;
        }
        return std::nullopt;
    }

    // Each case gets one cell per entry of `columns`, "-" where nothing was stored. Forms under a
    // key that is not listed are not drawn, yet their case still gets its row.
    QList<MorphologyTableRow> rows(const QList<QStringList> &columns) const
    {
        QList<MorphologyTableRow> result;
        for (const QString &caseCode : sortedCases()) {
            MorphologyTableRow row{MorphologyTranslator::translateGrammeme(caseCode), {}};
            for (const QStringList &column : columns)
                row.cells.append(MorphologyFormCell::of(form(caseCode, column)));
            result.append(row);
        }
        return result;
    }
};

// The order of `tags` decides, not that of the grammemes. The comparison is exact and minds letter
// case.
std::optional<QString> firstTagOf(const QStringList &grammemes, std::initializer_list<const char *> tags)
{
    for (const char *tag : tags) {
        const QString name = QString::fromLatin1(tag);
        if (grammemes.contains(name))
            return name;
    }
    return std::nullopt;
}

bool hasAllTags(const QStringList &grammemes, std::initializer_list<const char *> tags)
{
    return std::all_of(tags.begin(), tags.end(), [&](const char *tag) { return grammemes.contains(QString::fromLatin1(tag)); });
}

// The category of a verb form, by the first test that holds; none for the
// infinitive and for forms of no category (a plain future).
std::optional<QString> verbCategoryOf(const QStringList &g)
{
    // The order of the tests matters, as a form may carry tags of several categories. For example
    // {"PRTF", "past", "actv"} fails the two tense tests for want of "VERB", has no "impr", and
    // ends as "过去时主动形动词".
    const bool participleOrGerund = firstTagOf(g, {"PRTF", "GRND", "PRTS"}).has_value();
    if (g.contains(QStringLiteral("INFN")))
        return std::nullopt;
    if (hasAllTags(g, {"pres", "VERB"}) && !participleOrGerund)
        return QStringLiteral("现在时");
    if (hasAllTags(g, {"past", "VERB"}) && !participleOrGerund)
        return QStringLiteral("过去时");
    if (g.contains(QStringLiteral("impr")))
        return QStringLiteral("命令式");
    if (hasAllTags(g, {"PRTF", "pres", "actv"}))
        return QStringLiteral("现在时主动形动词");
    if (hasAllTags(g, {"PRTF", "past", "actv"}))
        return QStringLiteral("过去时主动形动词");
    if (hasAllTags(g, {"PRTF", "pres", "pssv"}))
        return QStringLiteral("现在时被动形动词");
    if (hasAllTags(g, {"PRTF", "past", "pssv"}))
        return QStringLiteral("过去时被动形动词");
    if (g.contains(QStringLiteral("GRND")))
        return QStringLiteral("副动词");
    if (g.contains(QStringLiteral("PRTS")))
        return QStringLiteral("短形动词");
    return std::nullopt;
}

// The order in which the extra categories are listed. The texts must equal those verbCategoryOf()
// returns, or the forms are gathered and then never listed; present and past are absent because
// they have their own tables.
const QStringList &verbCategoryOrder()
{
    static const QStringList order = {
        QStringLiteral("命令式"),           QStringLiteral("现在时主动形动词"), QStringLiteral("过去时主动形动词"),
        QStringLiteral("现在时被动形动词"), QStringLiteral("过去时被动形动词"), QStringLiteral("副动词"),
        QStringLiteral("短形动词"),
    };
    return order;
}

// Keeps "no such key" apart from "empty form", a difference MorphologyFormCell::of() shows.
std::optional<QString> lookupForm(const QHash<QString, QString> &forms, const QString &key)
{
    const auto found = forms.constFind(key);
    return found == forms.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

} // namespace

namespace MorphologyTables {

// "Pronoun" gives "代词变格"; an empty text, like any other without one of the three names, gives
// "名词变格".
QString declensionTitle(const QString &pos)
{
    const QString lower = pos.toLower();
    const bool pronoun = lower.contains(QLatin1String("pron")) || lower.contains(QStringLiteral("代词"))
        || lower.contains(QStringLiteral("местоимение"));
    return pronoun ? QStringLiteral("代词变格") : QStringLiteral("名词变格");
}

QList<MorphologyTableRow> nounRows(const QList<DeclensionCell> &cells)
{
    MorphologyCaseGroups groups;
    // A cell without a number is stored under "", which is no column, so it adds its case row but
    // no form.
    for (const DeclensionCell &cell : cells)
        groups.put(cell.grammaticalCase.value_or(QString()), cell.number.value_or(QString()), cell.form);
    return groups.rows({{QStringLiteral("sing")}, {QStringLiteral("plur")}});
}

QList<MorphologyTableRow> adjectiveRows(const QList<DeclensionCell> &cells)
{
    MorphologyCaseGroups groups;
    for (const DeclensionCell &cell : cells) {
        // Number and gender make up the key: "sing" and "masc" give "sing_masc". The plural column
        // is plain "plur", so it takes cells whose gender is missing or empty.
        QString column = cell.number.value_or(QString());
        if (cell.gender && !cell.gender->isEmpty())
            column += u'_' + *cell.gender;
        groups.put(cell.grammaticalCase.value_or(QString()), column, cell.form);
    }
    return groups.rows({{QStringLiteral("sing_masc")}, {QStringLiteral("sing_femn")}, {QStringLiteral("sing_neut")},
                        {QStringLiteral("plur")}});
}

QList<MorphologyTableRow> cardRows(const QList<DeclensionCell> &cells)
{
    const QString unknown = QStringLiteral("未知");
    MorphologyCaseGroups groups;
    for (const DeclensionCell &cell : cells)
        groups.put(cell.grammaticalCase.value_or(unknown), cell.number.value_or(unknown), cell.form);
    // Each column accepts three spellings of its number. If a case has both "singular" and "sing",
    // "singular" is shown whichever came first.
    return groups.rows({{QStringLiteral("singular"), QStringLiteral("单数"), QStringLiteral("sing")},
                        {QStringLiteral("plural"), QStringLiteral("复数"), QStringLiteral("plur")}});
}

// Reads the first lexeme only. Without lexemes the tables come back with no rows at all, whereas a
// lexeme without verb forms still yields the full set of rows filled with "-".
MorphologyVerbTables verbTables(const QList<Lexeme> &lexemes)
{
    MorphologyVerbTables tables;
    if (lexemes.isEmpty())
        return tables;
    QHash<QString, QString> present; // "1per/sing" → form
    QHash<QString, QString> past;    // "masc" → form
    QHash<QString, QStringList> categories;
    for (const LexemeForm &form : lexemes.first().lexemeForms) {
        const std::optional<QString> category = verbCategoryOf(form.grammemes);
        if (!category)
            continue;
        if (*category == QStringLiteral("现在时")) {
            // Set by the category alone, so it is true even if the form lacks a person or number
            // and fills no cell.
            tables.hasPresent = true;
            const auto person = firstTagOf(form.grammemes, {"1per", "2per", "3per"});
            const auto number = firstTagOf(form.grammemes, {"sing", "plur"});
            // First person singular is stored under "1per/sing"; a later form with the same key
            // replaces the earlier one.
            if (person && number)
                present.insert(*person + u'/' + *number, form.word);
        } else if (*category == QStringLiteral("过去时")) {
            tables.hasPast = true;
            // One key is enough for the past: a form tagged "sing" and "masc" goes to "masc", and
            // one without a gender goes to "plur" if it has that tag.
            if (const auto key = firstTagOf(form.grammemes, {"masc", "femn", "neut", "plur"}))
                past.insert(*key, form.word);
        } else {
            // Forms are kept in order of arrival, repeats included.
            categories[*category].append(form.word);
        }
    }
    // The three person rows, like the four past rows below, are made whether or not forms were
    // found; hasPresent and hasPast tell the difference.
    for (const char *person : {"1per", "2per", "3per"}) {
        const QString key = QString::fromLatin1(person);
        tables.present.append({MorphologyTranslator::translateGrammeme(key),
                               {MorphologyFormCell::of(lookupForm(present, key + QStringLiteral("/sing"))),
                                MorphologyFormCell::of(lookupForm(present, key + QStringLiteral("/plur")))}});
    }
    for (const char *key : {"masc", "femn", "neut", "plur"}) {
        const QString name = QString::fromLatin1(key);
        tables.past.append({MorphologyTranslator::translateGrammeme(name), {MorphologyFormCell::of(lookupForm(past, name))}});
    }
    // Walks the fixed list because a QHash has no dependable order of its own; categories without
    // forms are left out.
    for (const QString &name : verbCategoryOrder()) {
        if (categories.contains(name))
            tables.categories.append({name, categories.value(name)});
    }
    return tables;
}

} // namespace MorphologyTables
