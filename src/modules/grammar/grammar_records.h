#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

// The records grammar content is built of. They are values, read from the
// feature's content files and never changed, so lists of them share freely.

// A text field a record cannot go without; a missing one fails the record.
QString requiredGrammarText(const JsonReader &reader, const char *key);

// One example: the Ruzezon text as shown and spoken, its Chinese, a short
// note on the point, and the words of the text that carry it, in the order
// they stand there.
struct GrammarExample
{
    Q_GADGET
    QML_VALUE_TYPE(grammarExample)
    Q_PROPERTY(QString russian MEMBER russian CONSTANT)
    Q_PROPERTY(QString chinese MEMBER chinese CONSTANT)
    Q_PROPERTY(QString explanation MEMBER explanation CONSTANT)
    Q_PROPERTY(QStringList highlights MEMBER highlights CONSTANT)

public:
    QString russian;
    QString chinese;
    QString explanation;
    QStringList highlights;

    bool operator==(const GrammarExample &) const = default;
    // Every field is required; a text field may not be empty.
    static Result<GrammarExample> fromJson(const Json &object);
};

// One rule of a topic: its heading, the rule in Chinese, and at least one
// illustration.
struct GrammarRule
{
    Q_GADGET
    QML_VALUE_TYPE(grammarRule)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QStringList examples MEMBER examples CONSTANT)

public:
    QString title;
    QString description;
    QStringList examples;

    bool operator==(const GrammarRule &) const = default;
    static Result<GrammarRule> fromJson(const Json &object);
};

// One single-choice question: four options, or two for a judgement, with
// the right one's position. Options keep their stored order everywhere.
struct GrammarQuestion
{
    Q_GADGET
    QML_VALUE_TYPE(grammarQuestion)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString topicId MEMBER topicId CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QStringList options MEMBER options CONSTANT)
    Q_PROPERTY(int correctIndex MEMBER correctIndex CONSTANT)
    Q_PROPERTY(QString explanation MEMBER explanation CONSTANT)

public:
    QString id;
    QString topicId;
    QString question;
    QStringList options;
    int correctIndex = 0;
    QString explanation;

    bool operator==(const GrammarQuestion &) const = default;
    // Refuses a question whose options are not two or four or whose right
    // answer lies outside them.
    static Result<GrammarQuestion> fromJson(const Json &object);
};

// One grammar topic. Immutable: a change of completion, progress or rules
// is a new topic, whose lists are shared with the one it was made from.
class GrammarTopic
{
    Q_GADGET
    QML_VALUE_TYPE(grammarTopic)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(int difficulty READ difficulty CONSTANT)
    Q_PROPERTY(QStringList keyPoints READ keyPoints CONSTANT)
    Q_PROPERTY(QList<GrammarExample> examples READ examples CONSTANT)
    Q_PROPERTY(QList<GrammarRule> rules READ rules CONSTANT)
    Q_PROPERTY(QString imagePath READ imagePath CONSTANT)
    Q_PROPERTY(bool isCompleted READ isCompleted CONSTANT)
    Q_PROPERTY(double progress READ progress CONSTANT)

public:
    GrammarTopic() = default;
    GrammarTopic(QString id, QString title, QString subtitle, QString description, QString category, int difficulty,
                 QStringList keyPoints, QList<GrammarExample> examples, QList<GrammarRule> rules, QString imagePath,
                 bool isCompleted, double progress);

    const QString &id() const { return m_id; }
    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; }
    const QString &description() const { return m_description; }
    const QString &category() const { return m_category; }
    int difficulty() const { return m_difficulty; }
    const QStringList &keyPoints() const { return m_keyPoints; }
    const QList<GrammarExample> &examples() const { return m_examples; }
    const QList<GrammarRule> &rules() const { return m_rules; }
    const QString &imagePath() const { return m_imagePath; }
    bool isCompleted() const { return m_isCompleted; }
    double progress() const { return m_progress; }

    // The same topic with another completion and progress.
    GrammarTopic copyWith(bool isCompleted, double progress) const;

    bool operator==(const GrammarTopic &) const = default;

private:
    QString m_id;
    QString m_title;
    QString m_subtitle;
    QString m_description;
    QString m_category;
    int m_difficulty = 0;
    QStringList m_keyPoints;
    QList<GrammarExample> m_examples;
    QList<GrammarRule> m_rules;
    QString m_imagePath;
    bool m_isCompleted = false;
    double m_progress = 0.0;
};
