#include "pronoun_declension_data.h"

#include "logging/log_utils.h"

#include <QFile>

namespace {
const QString pronounDeclensionDataTag = QStringLiteral("PronounDeclensionData");
const QString dataFile = QStringLiteral(":/morphology/pronoun_declensions.txt");

// The case codes of the six form columns, in their order.
const char *const caseCodes[] = {"nomn", "gent", "datv", "accs", "ablt", "loct"};
constexpr int formColumns = 6;

Shared<DeclensionResult> entryFor(const QString &key, const QString &lemma, const QStringList &forms)
{
    DeclensionResult result;
    result.input = key;
    result.normalForm = lemma;
    result.pos = QStringLiteral("NPRO");
    for (int i = 0; i < formColumns; ++i)
        result.cells.append({QString::fromLatin1(caseCodes[i]), QStringLiteral("sing"), std::nullopt, forms.at(i)});
    return std::make_shared<const DeclensionResult>(std::move(result));
}
} // namespace

namespace PronounDeclensionData {

QHash<QString, Shared<DeclensionResult>> readTable(const QString &file)
{
    QHash<QString, Shared<DeclensionResult>> table;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LogUtils::printLog(pronounDeclensionDataTag, u"代词数据无法读取: " + file, {}, LogLevel::Warning);
        return table;
    }
    const QStringList lines = QString::fromUtf8(input.readAll()).split(u'\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines.at(number).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != formColumns + 2) {
            LogUtils::printLog(pronounDeclensionDataTag, u"代词数据第 " + QString::number(number + 1) + u" 行格式错误", {},
                               LogLevel::Warning);
            continue;
        }
        const QString lemma = fields.first();
        const QStringList forms = fields.mid(1, formColumns);
        for (const QString &key : fields.last().split(u',', Qt::SkipEmptyParts))
            table.insert(key.trimmed(), entryFor(key.trimmed(), lemma, forms));
    }
    return table;
}

const QHash<QString, Shared<DeclensionResult>> &table()
{
    static const QHash<QString, Shared<DeclensionResult>> entries = readTable(dataFile);
    return entries;
}

Shared<DeclensionResult> getDeclension(const QString &word)
{
    const QString key = word.trimmed().toLower();
    return key.isEmpty() ? nullptr : table().value(key);
}

std::optional<AnalysisData> getAnalysisData(const QString &word)
{
    const Shared<DeclensionResult> entry = getDeclension(word);
    if (!entry)
        return std::nullopt;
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
