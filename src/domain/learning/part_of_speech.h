#pragma once

#include <QString>
#include <QStringView>

// Part-of-speech labels as the server writes them: Chinese ("名词"), English
// ("noun"), abbreviations ("n.") or lower-cased morphology tags ("infn").
// Two labels are the same part of speech when they are equal once lower-cased
// and trimmed, or when one class has an alias contained in each of them.
// Containment, not equality: "adv." holds the verb alias "v.", so an adverb
// and a verb count as the same, as the server's data has always been read.
namespace PartOfSpeech {

enum class Table {
    Basic, // noun, verb, adjective, adverb (the batch parser)
    Full,  // those four with the morphology tags, and six more classes (per question)
};

// Lower-cased and trimmed.
QString normalized(const QString &label);

// One bit per class of `table` with an alias contained in `normalizedLabel`.
quint32 classMask(QStringView normalizedLabel, Table table);

bool isSame(const QString &a, const QString &b, Table table);

} // namespace PartOfSpeech
