#pragma once

#include "base/model/json_fields.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

// One tagged word of a smart analysis.
struct MorphologyPosTag
{
    Q_GADGET
    QML_VALUE_TYPE(morphologyPosTag)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QStringList grammemes MEMBER grammemes CONSTANT)

public:
    QString word;
    QStringList grammemes;
    bool operator==(const MorphologyPosTag &) const = default;
};

// What the panels read of the server's smart analysis; `raw` keeps the
// whole answer for the views that show more.
struct SmartAnalysisResult
{
    Q_GADGET
    QML_VALUE_TYPE(smartAnalysisResult)
    Q_PROPERTY(QString primaryPos MEMBER primaryPos CONSTANT)
    Q_PROPERTY(QStringList normalForms MEMBER normalForms CONSTANT)
    Q_PROPERTY(QVariantList posTags READ posTagList CONSTANT)

public:
    QString primaryPos; // an OpenCorpora tag ("NOUN"), "" when missing
    QStringList normalForms;
    QList<MorphologyPosTag> posTags;
    Json raw;

    QVariantList posTagList() const;
    static SmartAnalysisResult fromJson(const Json &json);
    bool operator==(const SmartAnalysisResult &other) const { return raw == other.raw; }
};

// The root and aspect analysis of a word, kept whole.
struct RootAspectAnalysisResult
{
    Q_GADGET
    QML_VALUE_TYPE(rootAspectAnalysisResult)
    // The answer's top-level texts and numbers, for a plain listing.
    Q_PROPERTY(QVariantMap fields READ fields CONSTANT)

public:
    Json raw;

    QVariantMap fields() const;
    bool operator==(const RootAspectAnalysisResult &other) const { return raw == other.raw; }
};

// The morphology server's client: one plain GET per call (no session
// headers, no retries), nothing kept between calls, nothing thrown. Each
// user makes its own instance.
class MorphologyService
{
public:
    // QUEYAN_MORPHOLOGY_BASE_URL; tests point it at a fake.
    static QString baseUrl;

    // Absent on any failure: a status other than 200 shows "形态学分析服务暂时不可用",
    // no answer shows the network toast.
    QCoro::Task<std::optional<SmartAnalysisResult>> smartAnalysis(QString word, QString language) const;
    // Absent on any failure, without a toast.
    QCoro::Task<std::optional<RootAspectAnalysisResult>> rootAspectAnalysis(QString word, QString language) const;

    static constexpr qint64 timeoutMs = 15000;
};

// Chinese names of parts of speech and grammemes; a code without one is
// given back unchanged.
class MorphologyTranslator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString translatePos(const QString &tag);
    Q_INVOKABLE static QString translateGrammeme(const QString &code);
};
