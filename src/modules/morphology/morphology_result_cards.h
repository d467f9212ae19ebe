#pragma once

#include "domain/morphology/morphology_tables.h"

#include <QObject>
#include <QVariant>
#include <qqmlintegration.h>

// The head of a result card and, for the declension card, its case table.
struct MorphologyResultCardView
{
    Q_GADGET
    QML_VALUE_TYPE(morphologyResultCardView)
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString normalForm MEMBER normalForm CONSTANT)
    Q_PROPERTY(QString pos MEMBER pos CONSTANT)
    Q_PROPERTY(QList<MorphologyTableRow> rows MEMBER rows CONSTANT)

public:
    bool present = false;
    QString title;
    QString normalForm;
    QString pos;
    QList<MorphologyTableRow> rows;
};

// Makes the cards' views from the records the controller holds (a record of
// the card's kind, or invalid: then `present` is false).
class MorphologyResultCards : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static MorphologyResultCardView declension(const QVariant &result);
    Q_INVOKABLE static MorphologyResultCardView adjectiveDeclension(const QVariant &result);
    Q_INVOKABLE static MorphologyResultCardView verbConjugation(const QVariant &result);
    Q_INVOKABLE static MorphologyResultCardView comprehensiveChanges(const QVariant &result);
};
