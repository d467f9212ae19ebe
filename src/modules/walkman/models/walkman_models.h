#pragma once

#include "base/model/json_fields.h"
#include "domain/learning/learning_mode.h"
#include "framework/list_model.h"
#include "framework/result.h"

#include <QCoroTask>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

struct TodayWordDto;

// The walkman's playback settings, stored as JSON under "walkman_config".
struct WalkmanConfig
{
    Q_GADGET
    QML_VALUE_TYPE(walkmanConfig)
    Q_PROPERTY(int repeatCount MEMBER repeatCount)
    Q_PROPERTY(bool showWordInfo MEMBER showWordInfo)
    Q_PROPERTY(bool autoPlayNext MEMBER autoPlayNext)
    Q_PROPERTY(double playbackSpeed MEMBER playbackSpeed)
    Q_PROPERTY(int wordInterval MEMBER wordInterval)
    Q_PROPERTY(bool spellLettersEnabled MEMBER spellLettersEnabled)
    Q_PROPERTY(bool skipExamples MEMBER skipExamples)
    Q_PROPERTY(bool onlyPlayWord MEMBER onlyPlayWord)

public:
    int repeatCount = 1; // passes over a word
    bool showWordInfo = true;
    bool autoPlayNext = true;
    double playbackSpeed = 1.0;
    int wordInterval = 1; // seconds before the next pass or word
    bool spellLettersEnabled = false;
    bool skipExamples = false;
    bool onlyPlayWord = false; // no Chinese: neither the meaning nor the example's translation

    // The ranges the settings offer.
    static constexpr int maxRepeatCount = 10;
    static constexpr int maxWordInterval = 5;
    static constexpr double minSpeed = 0.5;
    static constexpr double maxSpeed = 2.0;

    // A missing or null key keeps its default; a value of another kind fails
    // the whole record (any number goes for the speed); a number out of range
    // is held to it.
    static Result<WalkmanConfig> fromJson(const Json &object);
    // The eight keys in declaration order.
    Json toJson() const;

    bool operator==(const WalkmanConfig &) const = default;
};
Q_DECLARE_METATYPE(WalkmanConfig)

// One entry of the walkman's list.
struct WalkmanWord
{
    Q_GADGET
    QML_VALUE_TYPE(walkmanWord)
    Q_PROPERTY(QString wordId MEMBER wordId)
    Q_PROPERTY(QString word MEMBER word)
    Q_PROPERTY(QString translation MEMBER translation)
    Q_PROPERTY(QString pronunciation MEMBER pronunciation)
    Q_PROPERTY(QString examples MEMBER examples)
    Q_PROPERTY(QString exampleTranslation MEMBER exampleTranslation)
    Q_PROPERTY(QString learningMode MEMBER learningMode)
    Q_PROPERTY(QString wordbookId MEMBER wordbookId)
    Q_PROPERTY(QString wordbookTitle MEMBER wordbookTitle)

public:
    QString wordId;
    QString word;
    QString translation;
    QString pronunciation;
    QString examples; // one example sentence
    QString exampleTranslation;
    QString learningMode; // "new" or "review"
    QString wordbookId;
    QString wordbookTitle;

    static WalkmanWord fromStudyPlan(const TodayWordDto &word, DataSourceType source, const QString &bookId,
                                     const QString &bookName);
    // All eighteen keys of the stored form; what the walkman never sets is
    // null, empty or zero.
    Json toJson() const;

    bool operator==(const WalkmanWord &) const = default;
};
Q_DECLARE_METATYPE(WalkmanWord)
// Texts only: a growing list moves its words instead of copying them.
Q_DECLARE_TYPEINFO(WalkmanWord, Q_RELOCATABLE_TYPE);

// The walkman's list for QML with the ids it holds: a batch adds only the
// words not held yet, at the end, so the rows and the index stay.
class WalkmanWordList
{
public:
    explicit WalkmanWordList(QObject *parent);

    GadgetListModel<WalkmanWord> *model() const { return m_model; }
    const QList<WalkmanWord> &items() const { return m_model->items(); }
    // The number of words added.
    int merge(const QList<WalkmanWord> &batch);
    void clear();

private:
    GadgetListModel<WalkmanWord> *m_model;
    QSet<QString> m_held;
};

namespace Walkman {
Q_NAMESPACE
QML_NAMED_ELEMENT(Walkman)

enum class PlaybackState { idle, playing, paused };
Q_ENUM_NS(PlaybackState)

// One pass over a word visits them in this order, skipping what is left out.
enum class PlaybackItemType { russianWord, letterSpelling, chineseTranslation, russianExample, chineseExample };
Q_ENUM_NS(PlaybackItemType)

// "复习词" or "新学词".
QString sourceLabel(DataSourceType source);
// Runs a step nobody awaits; it ends early when `context` goes.
void runDetached(QCoro::Task<> task, QObject *context);
} // namespace Walkman
