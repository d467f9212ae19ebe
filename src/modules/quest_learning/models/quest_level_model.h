#pragma once

#include "base/model/json_fields.h"
#include "framework/result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The records of one built-in quest level. Each writes itself as a JSON
// object whose keys are its field names in order; the course's content files
// are read with fromJson (the level's, point's and question's id under "id").

// The kinds of question; the course asks only single choices.
enum class QuestionType { Choice };
QString questionTypeName(QuestionType type);

struct ExampleModel
{
    QString russian; // at times followed by a transcription in brackets
    QString chinese;
    std::optional<QString> audioUrl;

    Json toJson() const;
    static Result<ExampleModel> fromJson(const Json &object);
};

struct KnowledgePointModel
{
    QString pointId;
    QString title;
    QString content;
    QList<ExampleModel> examples;
    std::optional<QString> audioUrl;
    std::optional<QString> imageUrl;
    std::optional<QString> videoUrl;
    QString type = QStringLiteral("text");

    Json toJson() const;
    static Result<KnowledgePointModel> fromJson(const Json &object);
};

// The answer is known by its text, never by its place among the options.
struct QuestionModel
{
    QString questionId;
    QuestionType type = QuestionType::Choice;
    QString question;
    QStringList options;
    QString correctAnswer;
    std::optional<QString> audioUrl;
    std::optional<QString> imageUrl;
    std::optional<QString> hint;
    // Stay empty: the answers of a test belong to the level's player.
    std::optional<QString> userAnswer;
    std::optional<bool> isCorrect;

    Json toJson() const;
    static Result<QuestionModel> fromJson(const Json &object);
};

// Points are immutable and shared by every build of their level.
using KnowledgePointPtr = std::shared_ptr<const KnowledgePointModel>;

struct QuestLevelModel
{
    QString levelId; // "level_<n>", the key of the level's progress
    QString levelName;
    QString description;
    int iconCode = 0; // a code point of the icon font
    quint32 color = 0; // ARGB
    int order = 0;
    int requiredAccuracy = 0; // pass mark in percent
    // Written by the map on every load; the rest stays as built.
    bool isUnlocked = false;
    bool isCompleted = false;
    std::optional<int> score;
    std::optional<QDateTime> completedAt;
    QList<KnowledgePointPtr> knowledgePoints;
    QList<QuestionModel> questions;

    Json toJson() const;
    // "color" is written as hex text ("0xFF2196F3").
    static Result<QuestLevelModel> fromJson(const Json &object);
};

// A prompt and its answer: a level written as a table of these is built
// anew on every request (its point cut out of the prompts, its wrong options
// drawn from the other answers).
struct QuestPromptPair
{
    QString prompt;
    QString answer;

    static Result<QuestPromptPair> fromJson(const Json &object);
};

// A level written as prompt–answer pairs: its row, the number of its point,
// the pairs ("q" and "a" in the file) and the groups of its answers that
// mean the same or nearly so ("sameMeaning"), which are never offered as
// wrong options for one another.
struct QuestPairLevel
{
    QString levelId;
    QString levelName;
    int iconCode = 0;
    quint32 color = 0;
    int order = 0;
    int requiredAccuracy = 0;
    bool isUnlocked = false;
    int pointNumber = 0;
    QList<QuestPromptPair> pairs;
    QList<QStringList> sameMeaning;

    // Whether `option` is another answer of the same meaning as `answer`.
    bool meansTheSame(const QString &answer, const QString &option) const;

    static Result<QuestPairLevel> fromJson(const Json &object);
};

// The catalogue holds its levels as shared records: the map changes the
// progress fields in place and every holder sees it.
using QuestLevelPtr = std::shared_ptr<QuestLevelModel>;

// How a level travels to its page: "/quest-learning" with {"level": this}.
Q_DECLARE_METATYPE(QuestLevelPtr)
