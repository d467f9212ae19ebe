#pragma once

#include "domain/dictionary/dictionary_data.h"

#include <optional>

// Turns the search call's answer into the one entry a look-up shows: the
// item whose headword is the query, else the last one containing it, else
// the first other item; each adapted from the list-item form with its
// detailed content. Pure apart from the log lines.
namespace DictionaryEntryAdapter {

// The entry for `word` from the parsed body of a 200 answer; absent when
// nothing fits. Reads the list shape, else the result shape.
std::optional<DictionaryData> entryFromBody(const QString &word, const Json &body);

// The entry for `word` among the list items, in list order.
std::optional<DictionaryData> matchEntry(const QString &word, const Json &items);

// One list item as an entry; absent when it has no headword or translation
// or a value of the wrong kind.
std::optional<DictionaryData> adaptApiDataToModel(const Json &item);

// "contentJson" given as an object or as a text holding one; absent for
// anything else, and for a text that does not hold an object.
std::optional<Json> parseContentJson(const Json *value);

// The list item's pronunciation text: "[[" and "]]" made single, the
// "第N个音节" markers removed, trimmed.
QString cleanPronunciation(QString text);

// The grammar's inflections as texts ("case：form", or the form alone);
// absent when the value is not a list, and never an empty text.
std::optional<QStringList> parseInflections(const Json *value);

} // namespace DictionaryEntryAdapter
