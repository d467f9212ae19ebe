#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// Chinese names of the morphology server's OpenCorpora tags.
class MorphologyTranslator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The Chinese name of a part-of-speech tag, or the tag itself when unknown.
    Q_INVOKABLE static QString translatePos(const QString &tag);
    // The Chinese label of a grammeme code (compared lower-cased), or the code.
    Q_INVOKABLE static QString translateGrammeme(const QString &code);
    // 1 to 6 for nomn, gent, datv, accs, ablt, loct; 99 for anything else.
    static int getCaseOrder(const QString &caseCode);
};
