/*
 * Decodes the quest course's content into records and writes those records back out as JSON. Each
 * fromJson runs its reads in a lambda handed to decodeRecord; a missing, empty or ill-formed
 * required field throws there, so no half-filled record is returned. Levels decode their points
 * and questions through those types' own fromJson, and both kinds of level share readLevelRow()
 * for their common fields. The two directions are not mirror images: ids and colours are written
 * in another form than they are read, so toJson output is not valid input for fromJson.
 */
#include "modules/quest_learning/models/quest_level_model.h"

#include "modules/quest_learning/models/required_field.h"

#include <algorithm>

namespace {
// A text that must be there and not empty.
QString requiredText(const JsonReader &reader, const char *key)
{
    // Two separate failures: requiredField deals with an absent key, the test below with a key
    // that is present but holds an empty text.
    const QString text = requiredField(reader.text(key), key);
    if (text.isEmpty())
        throw DecodeError(u"字段 \"" + QString::fromUtf8(key) + u"\" 为空");
    return text;
}

// Reads 0xFF2196F3 as 4280391411, with alpha in the highest byte.
quint32 argbColour(const QString &text)
{
    bool ok = false;
    const quint32 colour = text.startsWith(u"0x") ? text.mid(2).toUInt(&ok, 16) : 0;
    // Without the 0x prefix ok stays false. The length of ten, prefix included, rejects short
    // forms such as 0xFFF, which would parse as a number but leave alpha at zero.
    if (!ok || text.size() != 10)
        throw DecodeError(u"颜色应写作 0xAARRGGBB: " + text);
    return colour;
}

// The row a written level and a level of pairs share.
template<typename Level>
void readLevelRow(const JsonReader &reader, Level &level)
{
    // A template because the two level types have no common base; it relies on both naming these
    // fields alike. The description is left to the caller, since a pair level has none in its file
    // and gets one when it is built.
    level.levelId = requiredText(reader, "id");
    level.levelName = requiredText(reader, "levelName");
    level.iconCode = int(requiredField(reader.integer("iconCode"), "iconCode"));
    level.color = argbColour(requiredText(reader, "color"));
    level.order = int(requiredField(reader.integer("order"), "order"));
    level.requiredAccuracy = int(requiredField(reader.integer("requiredAccuracy"), "requiredAccuracy"));
    // The one optional field of the row: a level that does not mention it starts locked.
    level.isUnlocked = reader.boolean("isUnlocked").value_or(false);
}

Json pointList(const QList<KnowledgePointPtr> &points)
{
    Json out = Json::array();
    // The points are held by pointer and are dereferenced here, so the list must contain no null
    // entry.
    for (const KnowledgePointPtr &point : points)
        out.push_back(point->toJson());
    return out;
}
} // namespace

QString questionTypeName(QuestionType type)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a kind is added. The name is both written by toJson and compared in
    // QuestionModel::fromJson, so changing it also changes what content files must say.
    switch (type) {
    case QuestionType::Choice:
        return QStringLiteral("choice");
    }
    return {};
}

Json ExampleModel::toJson() const
{
    return Json{{"russian", toStdString(russian)}, {"chinese", toStdString(chinese)},
                {"audioUrl", JsonWrite::value(audioUrl)}};
}

Result<ExampleModel> ExampleModel::fromJson(const Json &object)
{
    return decodeRecord<ExampleModel>([&] {
        const JsonReader reader(object);
        // Members of a braced list are evaluated from left to right, so with both texts missing
        // the error concerns the Russian one. A missing recording is no error and stays empty.
        return ExampleModel{requiredText(reader, "russian"), requiredText(reader, "chinese"), reader.text("audioUrl")};
    });
}

Json KnowledgePointModel::toJson() const
{
    return Json{{"pointId", toStdString(pointId)},
                {"title", toStdString(title)},
                {"content", toStdString(content)},
                {"examples", JsonWrite::records(examples)},
                {"audioUrl", JsonWrite::value(audioUrl)},
                {"imageUrl", JsonWrite::value(imageUrl)},
                {"videoUrl", JsonWrite::value(videoUrl)},
                {"type", toStdString(type)}};
}

Result<KnowledgePointModel> KnowledgePointModel::fromJson(const Json &object)
{
    return decodeRecord<KnowledgePointModel>([&] {
        const JsonReader reader(object);
        KnowledgePointModel point;
        // Content files name this key id, while toJson writes it as pointId.
        point.pointId = requiredText(reader, "id");
        point.title = requiredText(reader, "title");
        point.content = requiredText(reader, "content");
        // A point without examples is valid and gets an empty list; the three media addresses
        // below may be absent too.
        point.examples = reader.records<ExampleModel>("examples").value_or(QList<ExampleModel>());
        point.audioUrl = reader.text("audioUrl");
        point.imageUrl = reader.text("imageUrl");
        point.videoUrl = reader.text("videoUrl");
        point.type = reader.text("type").value_or(QStringLiteral("text"));
        return point;
    });
}

Json QuestionModel::toJson() const
{
    return Json{{"questionId", toStdString(questionId)},
                {"type", toStdString(questionTypeName(type))},
                {"question", toStdString(question)},
                {"options", JsonWrite::value(options)},
                {"correctAnswer", toStdString(correctAnswer)},
                {"audioUrl", JsonWrite::value(audioUrl)},
                {"imageUrl", JsonWrite::value(imageUrl)},
                {"hint", JsonWrite::value(hint)},
                {"userAnswer", JsonWrite::value(userAnswer)},
                {"isCorrect", JsonWrite::value(isCorrect)}};
}

Result<QuestionModel> QuestionModel::fromJson(const Json &object)
{
    return decodeRecord<QuestionModel>([&] {
        const JsonReader reader(object);
        QuestionModel question;
        question.questionId = requiredText(reader, "id");
        const QString type = reader.text("type").value_or(QStringLiteral("choice"));
        // Choice is the only kind accepted and also the field's default, so the type is checked
        // but not assigned. A second kind would have to be stored here as well.
        if (type != questionTypeName(QuestionType::Choice))
            throw DecodeError(u"未知的题型 \"" + type + u"\"");
        question.question = requiredText(reader, "question");
        question.options = reader.textList("options");
        question.correctAnswer = requiredText(reader, "correctAnswer");
        // A question whose answer is none of its options could never be passed.
        if (!question.options.contains(question.correctAnswer))
            throw DecodeError(u"正确答案不在选项中: " + question.correctAnswer);
        return question;
    });
}

Json QuestLevelModel::toJson() const
{
    // The colour goes out as a plain number, not as the hex text fromJson expects. A level without
    // a score gets an explicit null, so the key is present either way.
    return Json{{"levelId", toStdString(levelId)},
                {"levelName", toStdString(levelName)},
                {"description", toStdString(description)},
                {"iconCode", iconCode},
                {"color", color},
                {"order", order},
                {"requiredAccuracy", requiredAccuracy},
                {"isUnlocked", isUnlocked},
                {"isCompleted", isCompleted},
                {"score", score ? Json(*score) : Json()},
                {"completedAt", JsonWrite::value(completedAt)},
                {"knowledgePoints", pointList(knowledgePoints)},
                {"questions", JsonWrite::records(questions)}};
}

Result<QuestLevelModel> QuestLevelModel::fromJson(const Json &object)
{
    return decodeRecord<QuestLevelModel>([&] {
        const JsonReader reader(object);
        QuestLevelModel level;
        readLevelRow(reader, level);
        // The completion flag, score and completion time are not read from content; they keep
        // their empty defaults. The loop below owns the decoded list, so it can move each point
        // into its shared, constant record instead of copying it.
        level.description = requiredText(reader, "description");
        for (KnowledgePointModel &point :
             reader.records<KnowledgePointModel>("knowledgePoints").value_or(QList<KnowledgePointModel>()))
            level.knowledgePoints.append(std::make_shared<const KnowledgePointModel>(std::move(point)));
        // A level with no questions decodes successfully as an empty list.
        level.questions = reader.records<QuestionModel>("questions").value_or(QList<QuestionModel>());
        return level;
    });
}

Result<QuestPromptPair> QuestPromptPair::fromJson(const Json &object)
{
    return decodeRecord<QuestPromptPair>([&] {
        const JsonReader reader(object);
        return QuestPromptPair{requiredText(reader, "q"), requiredText(reader, "a")};
    });
}

Result<QuestPairLevel> QuestPairLevel::fromJson(const Json &object)
{
    return decodeRecord<QuestPairLevel>([&] {
        const JsonReader reader(object);
        QuestPairLevel level;
        readLevelRow(reader, level);
        level.pointNumber = int(requiredField(reader.integer("pointNumber"), "pointNumber"));
        // Unlike the points and questions of a written level, the pairs are required, because the
        // whole level is built from them.
        level.pairs = requiredField(reader.records<QuestPromptPair>("pairs"), "pairs");
        // The groups are optional, but when given they are checked strictly: a malformed group
        // rejects the whole level rather than being skipped.
        if (const Json *groups = reader.value("sameMeaning")) {
            if (!groups->is_array())
                throw DecodeError(JsonReader::kindError("sameMeaning", "列表"));
            for (const Json &group : *groups) {
                QStringList texts;
                if (group.is_array()) {
                    for (const Json &text : group) {
                        if (text.is_string())
                            texts.append(toQString(text.get<std::string>()));
                    }
                }
                // Entries that are not texts were left out above, so comparing the counts exposes
                // them: a group of two texts and a number gives 2 against 3. A group that is no
                // list leaves texts empty and fails the first test.
                if (texts.size() < 2 || texts.size() != qsizetype(group.size()))
                    throw DecodeError(u"\"sameMeaning\" 的每一组应是至少两个答案的文本列表"_qs);
                level.sameMeaning.append(texts);
            }
        }
        return level;
    });
}

bool QuestPairLevel::meansTheSame(const QString &answer, const QString &option) const
{
    // Both texts must stand in the same group, compared exactly. Groups are not chained: with {a,
    // b} and {b, c}, a matches b and b matches c, but a does not match c unless a group lists
    // both. An answer is not counted as an equivalent of itself.
    return answer != option && std::any_of(sameMeaning.cbegin(), sameMeaning.cend(), [&](const QStringList &group) {
               return group.contains(answer) && group.contains(option);
           });
}
