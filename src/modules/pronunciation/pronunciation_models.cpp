/*
 * Turns JSON objects into the course's rule, example and question records, and derives the quiz
 * figures from the raw counts. The fromJson methods share one pattern: inside decodeRecord they
 * read fields with a fallback for absent ones, then throw a DecodeError where the record would be
 * unusable, so a missing field and an empty one fail the same check. The PracticeProgress methods
 * store nothing and compute from the four counters on every call.
 */
#include "pronunciation_models.h"

#include <QMetaEnum>
#include <algorithm>

// The key comes from the enum's meta-object, so a renamed enumerator changes this text and also
// the names PronunciationRule::fromJson accepts.
QString ruleCategoryText(RuleCategory category)
{
    return u"RuleCategory." + QString::fromLatin1(QMetaEnum::fromType<RuleCategory>().valueToKey(int(category)));
}

Result<RuleExample> RuleExample::fromJson(const Json &object)
{
    return decodeRecord<RuleExample>([&] {
        const JsonReader reader(object);
        RuleExample example{reader.text("ruleId").value_or(QString()), reader.text("label").value_or(QString()),
                            reader.text("text").value_or(QString()), reader.text("transcription").value_or(QString()),
                            reader.text("meaning").value_or(QString())};
        if (example.ruleId.isEmpty() || example.text.isEmpty())
            throw DecodeError(QStringLiteral("示例缺少所属规则或文字"));
        return example;
    });
}

Result<PronunciationRule> PronunciationRule::fromJson(const Json &object)
{
    return decodeRecord<PronunciationRule>([&] {
        const JsonReader reader(object);
        PronunciationRule rule;
        rule.id = reader.text("id").value_or(QString());
        rule.title = reader.text("title").value_or(QString());
        rule.categoryName = reader.text("categoryName").value_or(QString());
        rule.description = reader.text("description").value_or(QString());
        // A missing difficulty becomes 0, which the range check below rejects; a question's falls
        // back to 1 instead.
        rule.difficulty = int(reader.integer("difficulty").value_or(0));
        rule.content = reader.text("content").value_or(QString());
        const QString category = reader.text("category").value_or(QString());
        bool known = false;
        // When the key is unknown the cast value is meaningless, so `known` must be tested before
        // the rule is used.
        rule.category = RuleCategory(QMetaEnum::fromType<RuleCategory>().keyToValue(category.toLatin1(), &known));
        if (!known)
            throw DecodeError(u"未知的规则分类 \"" + category + u"\"");
        if (rule.id.isEmpty() || rule.content.isEmpty() || rule.difficulty < 1 || rule.difficulty > 5)
            throw DecodeError(QStringLiteral("规则缺少编号或正文，或难度不在 1 到 5 之间"));
        return rule;
    });
}

Result<QuestionOption> QuestionOption::fromJson(const Json &object)
{
    return decodeRecord<QuestionOption>([&] {
        const JsonReader reader(object);
        return QuestionOption{reader.text("id").value_or(QString()), reader.text("text").value_or(QString()),
                              reader.boolean("isCorrect").value_or(false)};
    });
}

Result<PronunciationQuestion> PronunciationQuestion::fromJson(const Json &object)
{
    return decodeRecord<PronunciationQuestion>([&] {
        const JsonReader reader(object);
        PronunciationQuestion question{reader.text("id").value_or(QString()), reader.text("question").value_or(QString()),
                                       int(reader.integer("difficulty").value_or(1)),
                                       reader.records<QuestionOption>("options").value_or(QList<QuestionOption>())};
        // A missing option list reads as empty and so fails the count of four too.
        if (question.id.isEmpty() || question.options.size() != 4)
            throw DecodeError(QStringLiteral("题目缺少编号或不是四个选项"));
        return question;
    });
}

int PracticeProgress::shownNumber() const
{
    // The inner max keeps the upper bound from dropping below 0, since std::clamp needs low <=
    // high. With no questions the starting number 1 is shown as 0.
    return std::clamp(currentNumber, 0, std::max(totalQuestions, 0));
}

double PracticeProgress::fraction() const
{
    // Question 5 of 20 gives 0.25; the finished 21 of 20 would give 1.05 and is cut to 1.
    return totalQuestions > 0 ? std::clamp(double(currentNumber) / totalQuestions, 0.0, 1.0) : 0.0;
}

QString PracticeProgress::accuracyText() const
{
    const int answered = correctCount + wrongCount;
    const double accuracy = answered < 1 ? 0.0 : correctCount * 100.0 / answered;
    return QString::number(accuracy, 'f', 1);
}

bool PracticeProgress::passed() const
{
    // In integers: 3 of 5 is exactly 60 %.
    const int answered = correctCount + wrongCount;
    return answered > 0 && correctCount * 100 >= passPercent * answered;
}
