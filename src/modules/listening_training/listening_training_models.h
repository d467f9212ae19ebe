#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaEnum>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <qqmlintegration.h>

#include <optional>

struct LearningRecordBean;

// The enumerations of a dictation session. Their text form is the type's name,
// a point and the value's ("ListeningQuestionType.word"), as log lines print them.
namespace Listening {
Q_NAMESPACE
QML_NAMED_ELEMENT(Listening)

enum class ListeningQuestionType { word, sentence };
Q_ENUM_NS(ListeningQuestionType)

enum class ListeningInputMode { keyboard, selection };
Q_ENUM_NS(ListeningInputMode)

enum class ListeningAnswerStatus { correct, incorrect };
Q_ENUM_NS(ListeningAnswerStatus)

template<typename E>
QString text(E value)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    return QString::fromLatin1(meta.name()) + u'.' + QString::fromLatin1(meta.valueToKey(int(value)));
}

// The edit distance of two texts over UTF-16 code units, exactly compared.
int levenshteinDistance(const QString &a, const QString &b);

// One line of the route's log, under the controller's tag whichever part writes it.
void log(const QString &message);
} // namespace Listening

using ListeningQuestionType = Listening::ListeningQuestionType;
using ListeningInputMode = Listening::ListeningInputMode;
using ListeningAnswerStatus = Listening::ListeningAnswerStatus;

// A word book the learner can train on, from a learning record of the
// four-choice mode. Equal by id alone.
struct UserWordbook
{
    Q_GADGET
    QML_VALUE_TYPE(userWordbook)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(int wordCount MEMBER wordCount CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)

public:
    QString id;
    QString title = QStringLiteral("未知词书");
    QString description;
    int wordCount = 0;
    QString category = QStringLiteral("其它");

    // Nothing when the record carries no word book.
    static std::optional<UserWordbook> fromLearningRecord(const LearningRecordBean &record);
    QString toString() const;
    bool operator==(const UserWordbook &other) const { return id == other.id; }
};

// One question: the Ruzezon text spoken, which is also the right answer.
struct ListeningQuestion
{
    Q_GADGET
    QML_VALUE_TYPE(listeningQuestion)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(Listening::ListeningQuestionType type MEMBER type CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    // null when the question has no meaning
    Q_PROPERTY(QVariant translation READ translationValue CONSTANT)

public:
    QString id;
    ListeningQuestionType type = ListeningQuestionType::word;
    QString text;
    std::optional<QString> translation;

    QVariant translationValue() const { return translation ? QVariant(*translation) : QVariant(); }
    QString toString() const;
    bool operator==(const ListeningQuestion &other) const
    {
        return id == other.id && type == other.type && text == other.text;
    }
};

// One recorded, judged answer.
struct ListeningAnswer
{
    Q_GADGET
    QML_VALUE_TYPE(listeningAnswer)
    Q_PROPERTY(QString questionId MEMBER questionId CONSTANT)
    Q_PROPERTY(QString userAnswer MEMBER userAnswer CONSTANT)
    Q_PROPERTY(QString correctAnswer MEMBER correctAnswer CONSTANT)
    Q_PROPERTY(Listening::ListeningAnswerStatus status MEMBER status CONSTANT)
    Q_PROPERTY(int answerTime MEMBER answerTime CONSTANT)
    Q_PROPERTY(int playCount MEMBER playCount CONSTANT)
    Q_PROPERTY(double accuracy READ accuracy CONSTANT)

public:
    QString questionId;
    QString userAnswer;
    QString correctAnswer;
    ListeningAnswerStatus status = ListeningAnswerStatus::incorrect;
    int answerTime = 0; // whole seconds
    int playCount = 0;

    // Against the correct text's own length, without the judge's
    // normalisation: an answer accepted by it may show less than 1, or below 0.
    double accuracy() const;
    QString toString() const;
    bool operator==(const ListeningAnswer &) const = default;
};

// One dictation run over one word book; every change is a new value.
struct ListeningTrainingSession
{
    Q_GADGET
    QML_VALUE_TYPE(listeningTrainingSession)
    Q_PROPERTY(QString sessionId MEMBER sessionId CONSTANT)
    Q_PROPERTY(QString wordbookId MEMBER wordbookId CONSTANT)
    Q_PROPERTY(QString wordbookTitle MEMBER wordbookTitle CONSTANT)
    Q_PROPERTY(Listening::ListeningQuestionType questionType MEMBER questionType CONSTANT)
    Q_PROPERTY(QList<ListeningQuestion> questions MEMBER questions CONSTANT)
    Q_PROPERTY(QList<ListeningAnswer> answers MEMBER answers CONSTANT)
    Q_PROPERTY(int currentIndex MEMBER currentIndex CONSTANT)
    Q_PROPERTY(double progress READ progress CONSTANT)
    Q_PROPERTY(int correctCount READ correctCount CONSTANT)
    Q_PROPERTY(double accuracy READ accuracy CONSTANT)
    Q_PROPERTY(double averageAnswerTime READ averageAnswerTime CONSTANT)
    Q_PROPERTY(int totalPlayCount READ totalPlayCount CONSTANT)

public:
    QString sessionId;
    QString wordbookId;
    QString wordbookTitle;
    ListeningQuestionType questionType = ListeningQuestionType::word;
    QList<ListeningQuestion> questions;
    QList<ListeningAnswer> answers;
    int currentIndex = 0; // answers recorded, retries included
    QDateTime startTime;
    std::optional<QDateTime> endTime;

    // Above 1 once retries were recorded.
    double progress() const;
    int correctCount() const;
    double accuracy() const;
    double averageAnswerTime() const;
    int totalPlayCount() const;

    // An absent `endTime` keeps the old one.
    ListeningTrainingSession copyWith(QList<ListeningAnswer> newAnswers, int newIndex,
                                      std::optional<QDateTime> newEnd = std::nullopt) const;
    QString toString() const;
};

Q_DECLARE_METATYPE(UserWordbook)
Q_DECLARE_METATYPE(ListeningQuestion)
Q_DECLARE_METATYPE(ListeningAnswer)
Q_DECLARE_METATYPE(ListeningTrainingSession)
