/*
 * Decodes groups of texts from a JSON content file and measures any text given to it: size, lines,
 * words, first line. One lookup serves both the sample and the phrases, and the file behind it is
 * read at the first call. The counting functions keep no state and can be called in any order.
 */
#include "handwriting_text.h"

#include "base/model/content_reader.h"
#include "base/model/json_fields.h"

#include <QRegularExpression>

Result<HandwritingTexts> HandwritingTexts::fromJson(const Json &object)
{
    return decodeRecord<HandwritingTexts>([&] {
        const JsonReader reader(object);
        HandwritingTexts record {reader.text("id").value_or(QString()), reader.textList("texts")};
        if (record.id != u"sample" && record.id != u"practice")
            throw DecodeError(u"未知的文本组 \"" + record.id + u"\"");
        if (record.texts.isEmpty())
            throw DecodeError(QStringLiteral("文本组为空"));
        return record;
    });
}

namespace {
QStringList handwritingTexts(const QString &id)
{
    // A function-local static: the file is loaded once and the decoded list stays for the life of
    // the process.
    static const QList<HandwritingTexts> stored = Content::load<HandwritingTexts>(HandwritingText::contentFile);
    for (const HandwritingTexts &group : stored) {
        if (group.id == id)
            return group.texts;
    }
    // With no matching group the list is empty, so sample() gives an empty string.
    return {};
}
} // namespace

namespace HandwritingText {

QString sample()
{
    return handwritingTexts(QStringLiteral("sample")).join(u'\n');
}

QStringList practicePhrases()
{
    return handwritingTexts(QStringLiteral("practice"));
}

int characterCount(const QString &text)
{
    return int(text.size());
}

int lineCount(const QString &text)
{
    // Breaks plus one: "a", break, "b", break has 2 breaks and counts 3 lines.
    return text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
}

int wordCount(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Splitting an empty string still gives one empty piece, which would count as 1 word.
    if (trimmed.isEmpty())
        return 0;
    static const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return int(trimmed.split(whitespace).size());
}

QString firstLine(const QString &text)
{
    return text.section(u'\n', 0, 0);
}

} // namespace HandwritingText
