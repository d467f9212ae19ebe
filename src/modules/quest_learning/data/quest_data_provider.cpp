/*
 * Turns cached content into fresh, shuffled levels. The two content files are read through
 * readOnce() and stay unchanged; getLevels() and getLevel() pass each record to shuffleOptions()
 * or buildPairLevel(), which return a new level, so changes made to a handed-out level's progress
 * do not reach the cache. Both paths draw from the generator the caller gives, so a seeded one
 * makes the result repeatable for the same calls in the same order.
 */
#include "modules/quest_learning/data/quest_data_provider.h"

#include "base/model/content_reader.h"

#include <QRegularExpression>

#include <map>

namespace {
// Per file and once for the process, so every build shares the written
// points; a map's nodes stay put, so a reference handed out earlier stays good.
template<typename T>
const QList<T> &readOnce(const QString &file)
{
    // Each record type has its own map, so one file name may be read as two types without a clash.
    // An empty name, as for a provider without a pairs file, is kept as an empty list and loads
    // nothing.
    static std::map<QString, QList<T>> read;
    auto found = read.find(file);
    if (found == read.end())
        found = read.emplace(file, file.isEmpty() ? QList<T>() : Content::load<T>(file)).first;
    return found->second;
}

void shuffleInPlace(QStringList &list, QRandomGenerator &random)
{
    // Walks from the end and swaps each place with a random one at or before it; four options take
    // three draws, with bounds 4, 3 and 2. Lists of one or none take no draw.
    for (qsizetype k = list.size(); k >= 2; --k)
        list.swapItemsAt(k - 1, qsizetype(random.bounded(quint32(k))));
}

// The answer and three others of the level; an answer of the same meaning
// would be a second right option, so it is never drawn. Too few others are
// eked out with fillers that are not among the options yet.
QStringList pairOptions(const QString &answer, const QuestPairLevel &level, const QStringList &answers,
                        QRandomGenerator &random)
{
    QStringList options{answer};
    QStringList others;
    for (const QString &other : answers) {
        if (other != answer && !level.meansTheSame(answer, other))
            others.append(other);
    }
    if (others.size() >= 3) {
        shuffleInPlace(others, random);
        options += others.mid(0, 3);
    } else {
        options += others;
        // Four fillers are enough, since each option already present rules out at most one. With
        // the answer 单词 and no others, that filler is skipped and the remaining three bring the
        // list to four.
        for (const QString filler : {u"单词"_qs, u"短语"_qs, u"表达"_qs, u"翻译"_qs}) {
            if (options.size() >= 4)
                break;
            if (!options.contains(filler))
                options.append(filler);
        }
    }
    // The answer has been first until now, so this shuffle is what hides its place.
    shuffleInPlace(options, random);
    return options;
}

QList<ExampleModel> pairExamples(const QList<QuestPromptPair> &pairs)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    QList<ExampleModel> examples;
    for (const QuestPromptPair &pair : pairs) {
        // The limit counts the examples found, not the prompts read, so prompts without a quoted
        // phrase use up none of the six.
        if (examples.size() >= 6)
            break;
        const QRegularExpressionMatch match = quoted.match(pair.prompt);
        if (match.hasMatch())
            examples.append({match.captured(1), pair.answer, std::nullopt});
    }
    if (!examples.isEmpty())
        return examples;
    // Reached when no prompt holds a closed, non-empty quotation. A lone quotation mark still
    // gives the text after it; a prompt with none is labelled by its position, the third as 例句3.
    for (qsizetype i = 0; i < pairs.size() && examples.size() < 4; ++i) {
        const QStringList pieces = pairs.at(i).prompt.split(u'"');
        const QString russian = pieces.size() > 1 ? pieces.at(1) : u"例句"_qs + QString::number(i + 1);
        examples.append({russian, pairs.at(i).answer, std::nullopt});
    }
    return examples;
}
} // namespace

QuestDataProvider::QuestDataProvider(QString description, QString contentFile, QString pairsFile)
    : m_description(std::move(description)), m_contentFile(std::move(contentFile)), m_pairsFile(std::move(pairsFile))
{
}

const QList<QuestLevelModel> &QuestDataProvider::writtenLevels() const
{
    return readOnce<QuestLevelModel>(m_contentFile);
}

const QList<QuestPairLevel> &QuestDataProvider::pairLevels() const
{
    return readOnce<QuestPairLevel>(m_pairsFile);
}

QList<QuestLevelPtr> QuestDataProvider::getLevels(QRandomGenerator *random) const
{
    QRandomGenerator &generator = random ? *random : *QRandomGenerator::global();
    QList<QuestLevelPtr> levels;
    for (const QuestLevelModel &level : writtenLevels())
        levels.append(std::make_shared<QuestLevelModel>(shuffleOptions(level, generator)));
    // Pair levels follow the written ones, and both the list order and the sequence of random
    // draws depend on that.
    for (const QuestPairLevel &level : pairLevels())
        levels.append(std::make_shared<QuestLevelModel>(buildPairLevel(level, generator)));
    return levels;
}

Result<QuestLevelPtr> QuestDataProvider::getLevel(int number, QRandomGenerator *random) const
{
    QRandomGenerator &generator = random ? *random : *QRandomGenerator::global();
    // The number is matched as text, 7 against level_7, and written levels are searched first.
    // Random numbers are drawn for the matching level alone, so the same seed can give another
    // option order here than in getLevels().
    const QString id = u"level_"_qs + QString::number(number);
    for (const QuestLevelModel &level : writtenLevels()) {
        if (level.levelId == id)
            return std::make_shared<QuestLevelModel>(shuffleOptions(level, generator));
    }
    for (const QuestPairLevel &level : pairLevels()) {
        if (level.levelId == id)
            return std::make_shared<QuestLevelModel>(buildPairLevel(level, generator));
    }
    return Result<QuestLevelPtr>::failure(u"未知的关卡：" + QString::number(number));
}

QuestLevelModel shuffleOptions(const QuestLevelModel &level, QRandomGenerator &random)
{
    // The copy shares its knowledge points by pointer, while its questions are values that can be
    // changed without touching the cached level. Reordering options is harmless to marking because
    // the correct answer is stored as text.
    QuestLevelModel shuffled = level;
    shuffled.isCompleted = false;
    shuffled.score.reset();
    shuffled.completedAt.reset();
    for (QuestionModel &question : shuffled.questions) {
        shuffleInPlace(question.options, random);
        question.userAnswer.reset();
        question.isCorrect.reset();
    }
    return shuffled;
}

QuestLevelModel buildPairLevel(const QuestPairLevel &level, QRandomGenerator &random)
{
    QuestLevelModel built;
    built.levelId = level.levelId;
    built.levelName = level.levelName;
    built.description = u"学习" + level.levelName + u"场景的常用表达";
    built.iconCode = level.iconCode;
    built.color = level.color;
    built.order = level.order;
    built.requiredAccuracy = level.requiredAccuracy;
    built.isUnlocked = level.isUnlocked;

    KnowledgePointModel point;
    point.pointId = u"kp_"_qs + QString::number(level.pointNumber) + u"_1";
    point.title = level.levelName + u"常用词汇";
    point.content = u"掌握" + level.levelName + u"场景中最常用的俄语词汇和短语";
    point.examples = pairExamples(level.pairs);
    built.knowledgePoints.append(std::make_shared<const KnowledgePointModel>(std::move(point)));

    // Gathered before the questions are built, because each question draws its wrong options from
    // the answers of the whole level.
    QStringList answers;
    for (const QuestPromptPair &pair : level.pairs)
        answers.append(pair.answer);
    for (qsizetype i = 0; i < level.pairs.size(); ++i) {
        QuestionModel question;
        // Built from the level's order and the pair's place counted from one: the second pair of
        // the level with order 12 becomes q_12_2. Reordering pairs in the file therefore changes
        // the ids.
        question.questionId = u"q_"_qs + QString::number(level.order) + u'_' + QString::number(i + 1);
        question.question = level.pairs.at(i).prompt;
        question.correctAnswer = level.pairs.at(i).answer;
        question.options = pairOptions(question.correctAnswer, level, answers, random);
        built.questions.append(std::move(question));
    }
    return built;
}
