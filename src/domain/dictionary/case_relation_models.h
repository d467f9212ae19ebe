#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>
#include <qqmlintegration.h>

// The cases a Ruzezon verb governs, with a meaning and example sentences.
// The server spells the keys several ways: the first one holding a value wins.

struct CaseRelationExample
{
    Q_GADGET
    QML_VALUE_TYPE(caseRelationExample)
    Q_PROPERTY(QString russian MEMBER russian CONSTANT)
    Q_PROPERTY(QString chinese MEMBER chinese CONSTANT)

public:
    QString russian;
    QString chinese;

    static Result<CaseRelationExample> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const CaseRelationExample &) const = default;
};

struct CaseRelation
{
    Q_GADGET
    QML_VALUE_TYPE(caseRelation)
    Q_PROPERTY(QString caseDescription MEMBER caseDescription CONSTANT)
    Q_PROPERTY(QString meaning MEMBER meaning CONSTANT)
    Q_PROPERTY(QList<CaseRelationExample> examples MEMBER examples CONSTANT)

public:
    QString caseDescription;
    QString meaning;
    QList<CaseRelationExample> examples;

    // Without an "examples" list, a relation that carries an example's own
    // keys is its only example.
    static Result<CaseRelation> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const CaseRelation &) const = default;
};

struct CaseRelationResult
{
    QList<CaseRelation> caseRelations; // may be empty: not every word is a verb

    // `json` is a list of relations, or an object holding one under
    // "caseRelations", "data" or "relations"; anything else is no relation.
    // Relations that cannot be read are left out.
    static Result<CaseRelationResult> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const CaseRelationResult &) const = default;
};
