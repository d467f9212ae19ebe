#pragma once

#include "modules/walkman/models/walkman_models.h"
#include "speech/queue_speech.h"

#include <QList>
#include <QStringList>

// The media-session queue: the items in play order and the distinct word ids
// they cover, in that order.
struct QueueBuildResult
{
    QList<QueueItem> items;
    QStringList activeWordIds;
};

// Turns the walkman list into one flat queue of speech items
// {"text", "language", "wordIndex", "wordId"}. No state.
namespace WalkmanQueueBuilder {
// Every loaded word once, from `startIndex` (0 when out of range) to the end,
// then from the first word up to it; each word `repeatCount` passes in a row
// (at least one). The service speaks them back to back: no pauses.
QueueBuildResult buildForegroundTtsQueue(const WalkmanConfig &config, int startIndex, const QList<WalkmanWord> &words);
// One pass over a word: the word, its letters when spelling is on, the
// meaning unless only the word plays, the example and its translation
// unless examples are skipped; empty texts are left out.
QList<QueueItem> buildWordItems(const WalkmanConfig &config, const WalkmanWord &word, int wordIndex);
} // namespace WalkmanQueueBuilder
