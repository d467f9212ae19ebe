#pragma once

#include <QString>

// Chinese names of the morphology server's OpenCorpora tags.
namespace MorphologyTranslator {

// The Chinese name of a part-of-speech tag, or the tag itself when unknown.
QString translatePos(const QString &tag);
// The Chinese label of a grammeme code (compared lower-cased), or the code.
QString translateGrammeme(const QString &code);
// 1 to 6 for nomn, gent, datv, accs, ablt, loct; 99 for anything else.
int getCaseOrder(const QString &caseCode);

} // namespace MorphologyTranslator
