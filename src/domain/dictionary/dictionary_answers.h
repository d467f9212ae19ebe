#pragma once

#include "domain/dictionary/dictionary_search.h"

#include <QList>

// The dictionary search's answer read whole (WholeBody): the entry adapter
// reads it as one entry, this as the list of matches.
namespace DictionaryAnswers {
// The search list from the body of a 2xx answer, each item marked with
// whether the query was Chinese. A refusal ("success" false) or a "data"
// that is no list is logged and gives an empty list.
QList<SearchResultItem> searchItemsFromBody(const Json &body, bool chinese);
} // namespace DictionaryAnswers
