/*
 * Decodes the grammar content records from JSON and makes changed copies of a topic. Each fromJson
 * builds a JsonReader inside a decodeRecord callback and fills the record through two helpers,
 * which throw DecodeError when a field yields nothing. A record therefore comes out whole or not
 * at all. GrammarTopic has no decoder here; it is put together by its constructor and altered
 * through copyWith.
 */
#include "grammar_records.h"

// Throws when the field is absent, so call it only inside a decodeRecord callback, as the fromJson
// functions do.
QString requiredGrammarText(const JsonReader &reader, const char *key)
{
    std::optional<QString> text = reader.text(key);
    if (!text)
        throw DecodeError(u"缺少字段 \"" + QString::fromLatin1(key) + u'"');
    return std::move(*text);
}

namespace {

QStringList requiredTextList(const JsonReader &reader, const char *key)
{
    std::optional<QStringList> list = reader.optionalTextList(key);
    if (!list)
        throw DecodeError(u"缺少字段 \"" + QString::fromLatin1(key) + u'"');
    return std::move(*list);
}
} // namespace

Result<GrammarExample> GrammarExample::fromJson(const Json &object)
{
    return decodeRecord<GrammarExample>([&] {
        const JsonReader reader(object);
        // Braced initialisers run from left to right, so the error names the first missing field
        // in this order.
        return GrammarExample{requiredGrammarText(reader, "russian"), requiredGrammarText(reader, "chinese"),
                              requiredGrammarText(reader, "explanation"), requiredTextList(reader, "highlights")};
    });
}

Result<GrammarRule> GrammarRule::fromJson(const Json &object)
{
    return decodeRecord<GrammarRule>([&] {
        const JsonReader reader(object);
        return GrammarRule{requiredGrammarText(reader, "title"), requiredGrammarText(reader, "description"),
                           requiredTextList(reader, "examples")};
    });
}

Result<GrammarQuestion> GrammarQuestion::fromJson(const Json &object)
{
    return decodeRecord<GrammarQuestion>([&] {
        const JsonReader reader(object);
        // The 0 only fills the correctIndex slot until the stored index has passed the checks
        // below.
        GrammarQuestion question{requiredGrammarText(reader, "id"),       requiredGrammarText(reader, "topicId"),
                                 requiredGrammarText(reader, "question"), requiredTextList(reader, "options"),
                                 0,                                requiredGrammarText(reader, "explanation")};
        const std::optional<qint64> correct = reader.integer("correctIndex");
        if (question.options.size() != 2 && question.options.size() != 4)
            throw DecodeError(QStringLiteral("选项应为两个或四个"));
        // The empty case is tested before the value is read. With four options 0 to 3 pass, while
        // -1 and 4 throw, so the narrowing to int below cannot lose anything.
        if (!correct || *correct < 0 || *correct >= question.options.size())
            throw DecodeError(QStringLiteral("\"correctIndex\" 应指向一个选项"));
        question.correctIndex = int(*correct);
        return question;
    });
}

GrammarTopic::GrammarTopic(QString id, QString title, QString subtitle, QString description, QString category,
                           int difficulty, QStringList keyPoints, QList<GrammarExample> examples,
                           QList<GrammarRule> rules, QString imagePath, bool isCompleted, double progress)
    : m_id(std::move(id)), m_title(std::move(title)), m_subtitle(std::move(subtitle)),
      m_description(std::move(description)), m_category(std::move(category)), m_difficulty(difficulty),
      m_keyPoints(std::move(keyPoints)), m_examples(std::move(examples)), m_rules(std::move(rules)),
      m_imagePath(std::move(imagePath)), m_isCompleted(isCompleted), m_progress(progress)
{
}

GrammarTopic GrammarTopic::copyWith(bool isCompleted, double progress) const
{
    // Both values are stored as given; neither is derived from the other or checked against a
    // range.
    GrammarTopic copy(*this);
    copy.m_isCompleted = isCompleted;
    copy.m_progress = progress;
    return copy;
}
