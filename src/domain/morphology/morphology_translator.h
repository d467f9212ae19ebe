#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// Chinese names of the morphology server's tags and the order of the cases.
// Unknown tags come back as they were given.
class MorphologyTranslator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The label of a part-of-speech tag, looked up upper-cased.
    Q_INVOKABLE static QString translatePos(const QString &tag);
    // The label of a grammeme, looked up lower-cased; the other names say
    // what their callers pass and answer the same.
    Q_INVOKABLE static QString translateGrammeme(const QString &tag);
    Q_INVOKABLE static QString translateCase(const QString &code) { return translateGrammeme(code); }
    Q_INVOKABLE static QString translateNumber(const QString &code) { return translateGrammeme(code); }
    Q_INVOKABLE static QString translateGender(const QString &code) { return translateGrammeme(code); }
    Q_INVOKABLE static QString translateTense(const QString &code) { return translateGrammeme(code); }
    Q_INVOKABLE static QString translatePerson(const QString &code) { return translateGrammeme(code); }
    // 1 to 6 for nomn, gent, datv, accs, ablt, loct (any case); 99 for anything else.
    Q_INVOKABLE static int getCaseOrder(const QString &code);
};
