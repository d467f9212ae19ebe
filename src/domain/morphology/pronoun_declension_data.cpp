/*
 * Serves pronoun declensions from a content file, indexed by every form under which a pronoun can
 * be looked up. The first look-up loads the rows, checks each for its shape and expands it into
 * one immutable record per key; later look-ups only read the hash. The second accessor goes
 * through the first and reshapes its record, so both follow the same matching rules.
 */
#include "pronoun_declension_data.h"

#include "base/model/content_reader.h"

namespace {
const QString dataFile = QStringLiteral("domain/morphology/pronoun_declensions.json");

// The case codes of the six form columns, in their order.
const char *const caseCodes[] = {"nomn", "gent", "datv", "accs", "ablt", "loct"};
// Must equal the length of the code list above, since it bounds the loop that indexes that list
// and is also the number of forms demanded of each row.
constexpr int formColumns = 6;

// Needs at least six forms, because they are read by position; the check on the row guarantees
// exactly six.
Shared<DeclensionResult> entryFor(const QString &key, const QString &lemma, const QStringList &forms)
{
    DeclensionResult result;
    result.input = key;
    result.normalForm = lemma;
    result.pos = QStringLiteral("NPRO");
    // Pairs column i with case code i, so forms.at(1) becomes the "gent" cell. The number is
    // "sing" for each cell whatever the lemma, and the gender stays unset.
    for (int i = 0; i < formColumns; ++i)
        result.cells.append({QString::fromLatin1(caseCodes[i]), QStringLiteral("sing"), std::nullopt, forms.at(i)});
    return std::make_shared<const DeclensionResult>(std::move(result));
}
} // namespace

namespace PronounDeclensionData {

Result<Row> Row::fromJson(const Json &object)
{
    return decodeRecord<Row>([&] {
        const JsonReader reader(object);
        Row row{reader.text("lemma").value_or(QString()), reader.textList("forms"), reader.textList("keys")};
        // Rejects a row without a lemma, without keys or with a form count other than six. A case
        // with no form still needs its placeholder, or the later forms would shift to the wrong
        // case.
        if (row.lemma.isEmpty() || row.forms.size() != formColumns || row.keys.isEmpty())
            throw DecodeError(u"应有原形、" + QString::number(formColumns) + u" 个格的形式和至少一个查询形式");
        return row;
    });
}

const QHash<QString, Shared<DeclensionResult>> &table()
{
    // A function-local static: the file is read on the first call, and C++ guarantees that
    // concurrent first calls initialise it once.
    static const QHash<QString, Shared<DeclensionResult>> entries = [] {
        QHash<QString, Shared<DeclensionResult>> read;
        for (const Row &row : Content::load<Row>(dataFile)) {
            // Keys are stored as written in the file, while look-ups trim and lower-case the word,
            // so a key must already be in that form to be found. If two rows share a key, the
            // later row replaces the earlier one.
            for (const QString &key : row.keys)
                read.insert(key, entryFor(key, row.lemma, row.forms));
        }
        return read;
    }();
    return entries;
}

Shared<DeclensionResult> getDeclension(const QString &word)
{
    const QString key = word.trimmed().toLower();
    // A missing key yields a default-constructed pointer, which is null.
    return key.isEmpty() ? nullptr : table().value(key);
}

std::optional<AnalysisData> getAnalysisData(const QString &word)
{
    const Shared<DeclensionResult> entry = getDeclension(word);
    if (!entry)
        return std::nullopt;
    // Finds a form by its case code rather than its position; a code without a cell gives an empty
    // string.
    const auto form = [&](const char *code) {
        for (const DeclensionCell &cell : entry->cells) {
            if (cell.grammaticalCase == QLatin1StringView(code))
                return cell.form;
        }
        return QString();
    };
    AnalysisData data;
    data.normalForm = entry->normalForm;
    data.pos = entry->pos;
    data.cases = {form("nomn"), form("gent"), form("datv"), form("accs"), form("ablt"), form("loct")};
    data.number = entry->cells.isEmpty() ? QString() : entry->cells.first().number.value_or(QString());
    return data;
}

} // namespace PronounDeclensionData
