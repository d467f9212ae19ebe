#pragma once

#include "modules/pronunciation/pronunciation_models.h"

#include <QList>
#include <QString>
#include <QStringList>

// The syllable table and its recordings follow from one table of the 14
// consonants (with their vowels, sounds, Latin names and file kinds), so the
// syllables and the recordings' names cannot disagree.
namespace PronunciationSyllables {

// The 88 syllables in table order.
QList<PronunciationCombination> combinations();

} // namespace PronunciationSyllables

// Where the shipped recordings of a syllable or a letter are, relative to
// the asset folder: the paths to try, in order.
namespace PronunciationAudioMapper {

// "ба" → "rupd/б/ba.mp3", "rupd/б/ba.wav" (either case goes); no paths for
// anything that is not one of the 88 syllables.
QStringList getAudioPaths(const QString &text);

// The alphabet's recordings of a letter: the person's, then the machine's
// (Ё and Й under the alphabet's names); none for what is no letter.
QStringList letterPaths(const QString &letter);

} // namespace PronunciationAudioMapper
