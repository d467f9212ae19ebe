/*
 * Computes the view records of the two exercises from their data, keeping nothing between calls.
 * For a sentence, the text is chosen first, then `blank` hides the word, then `pieces` cuts the
 * result and asks `queryOf` what a tap looks up; blanking must precede cutting, since a blank is
 * recognised by its mark. For the matching game, one pass over each column turns pairings and
 * selection keys into card looks, and the left pass also yields the count behind the progress
 * text.
 */
#include "progressive_exercise_view.h"

#include "modules/progressive_learning/progressive_spelling_helper.h"

namespace {
bool isAsciiWordChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Text of nothing but white space counts as missing; other text is passed on untrimmed.
QString exerciseTranslation(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? *text : QString();
}
} // namespace

namespace ProgressiveSentence {

bool isAsciiWordBoundary(const QString &text, qsizetype at)
{
    // Both ends of the text count as non-word. Cyrillic letters are not ASCII word characters
    // either, so a space next to a Cyrillic letter is no boundary.
    const bool before = at > 0 && isAsciiWordChar(text.at(at - 1));
    const bool after = at < text.size() && isAsciiWordChar(text.at(at));
    return before != after;
}

QString sentenceOf(const std::optional<QString> &exampleSentence)
{
    if (!exampleSentence || exampleSentence->trimmed().isEmpty())
        return QStringLiteral("这个单词暂无例句。");
    return *exampleSentence;
}

QString blank(const QString &sentence, const QString &blankWord)
{
    // An empty string is found at position 0, so without this return a mark would be put into a
    // sentence that has no word to hide.
    if (blankWord.isEmpty())
        return sentence;
    const QString mark = QString::fromUtf16(blankMark);
    // The word is taken literally, whatever characters it holds.
    for (qsizetype at = sentence.indexOf(blankWord, 0, Qt::CaseInsensitive); at >= 0;
         at = sentence.indexOf(blankWord, at + 1, Qt::CaseInsensitive)) {
        if (isAsciiWordBoundary(sentence, at) && isAsciiWordBoundary(sentence, at + blankWord.size())) {
            QString out = sentence;
            return out.replace(at, blankWord.size(), mark);
        }
    }
    // Cyrillic words normally end up here, as the boundary test above finds no edge around them.
    // For "дом" in "Это дом." the hit is 4 to 7; widening to the next space or end makes it 4 to
    // 8, so the full stop goes too and "Это ________" remains.
    const qsizetype at = sentence.indexOf(blankWord, 0, Qt::CaseInsensitive);
    if (at < 0)
        return sentence;
    qsizetype from = at;
    qsizetype to = at + blankWord.size();
    while (from > 0 && !sentence.at(from - 1).isSpace())
        --from;
    while (to < sentence.size() && !sentence.at(to).isSpace())
        ++to;
    QString out = sentence;
    return out.replace(from, to - from, mark);
}

QString queryOf(const QString &piece)
{
    qsizetype end = piece.size();
    while (end > 0 && ProgressiveSpellingHelper::isIgnoredPunctuation(piece.at(end - 1)))
        --end;
    // A piece made up only of such punctuation comes back whole, so a piece that is not empty
    // never gets an empty query and stays tappable.
    return end == 0 ? piece : piece.left(end);
}

QList<ProgressiveSentencePiece> pieces(const QString &sentence)
{
    QList<ProgressiveSentencePiece> out;
    // Empty parts are kept: "a  b" with two spaces gives "a", "" and "b", so joining the pieces
    // with single spaces restores the sentence.
    const QStringList parts = sentence.split(u' ');
    out.reserve(parts.size());
    for (const QString &part : parts) {
        if (part == QStringView(blankMark))
            out.append({part, true, {}});
        else
            out.append({part, false, part.isEmpty() ? QString() : queryOf(part)});
    }
    return out;
}

} // namespace ProgressiveSentence

ProgressiveSentenceFillView ProgressiveSentenceFillView::of(const SentenceFillQuestion &question)
{
    const LearningWordData &data = question.word->wordData;
    ProgressiveSentenceFillView view;
    view.wordId = data.id;
    view.options = question.options;
    view.correctIndex = question.correctIndex;
    view.sentence = ProgressiveSentence::sentenceOf(data.exampleSentence);
    // Only the pieces come from the blanked copy; `view.sentence` keeps the hidden word.
    view.pieces = ProgressiveSentence::pieces(ProgressiveSentence::blank(view.sentence, question.blankWord));
    view.translation = exerciseTranslation(data.exampleTranslation);
    return view;
}

ProgressiveSentenceFillView ProgressiveSentenceFillView::withoutQuestion(const LearningWordData &word)
{
    // `options` stays empty, which tells the view that there is nothing to pick.
    ProgressiveSentenceFillView view;
    view.wordId = word.id;
    view.sentence = ProgressiveSentence::sentenceOf(word.exampleSentence);
    // Nothing in the line to look up.
    view.pieces = {{view.sentence, false, {}}};
    view.translation = exerciseTranslation(word.exampleTranslation);
    return view;
}

QString ProgressiveMatchingView::progressText() const
{
    if (allMatched())
        return QStringLiteral("全部配对成功！");
    return QStringLiteral("已完成 %1 / %2 对").arg(rightCount).arg(total);
}

ProgressiveMatchingView ProgressiveMatchingView::of(
    const std::optional<MatchingGameData> &game, const QString &selectedLeftKey, const QString &selectedRightKey)
{
    ProgressiveMatchingView view;
    if (!game)
        return view;
    // The order of the tests sets the priority: a right match hides a selection, while a selection
    // hides a wrong match.
    const auto lookOf = [](bool matched, bool right, bool selected) {
        if (matched && right)
            return QStringLiteral("right");
        if (selected)
            return QStringLiteral("selected");
        return matched ? QStringLiteral("wrong") : QStringLiteral("plain");
    };
    view.ready = true;
    view.total = int(game->pairs.size());
    view.left.reserve(game->russianOrder.size());
    for (int card = 0; card < game->russianOrder.size(); ++card) {
        // `russianOrder` maps a card's position to its pair's index, and `matches` maps the pair
        // index of a left card to that of the right card it was joined with.
        const int pair = game->russianOrder.at(card);
        const QString &text = game->pairs.at(pair).russian;
        const auto match = game->matches.constFind(pair);
        const bool matched = match != game->matches.cend();
        const bool right = matched && game->isRightPairing(pair, *match);
        // Counted in this column only; counting in the right column as well would double the
        // result.
        view.rightCount += right ? 1 : 0;
        // The position is part of the key, so two cards with the same text are not both selected:
        // "дом" at position 2 has the key "дом|2".
        const bool selected = selectedLeftKey == text + u'|' + QString::number(card);
        view.left.append({text, lookOf(matched, right, selected)});
    }
    view.right.reserve(game->chineseOrder.size());
    for (int card = 0; card < game->chineseOrder.size(); ++card) {
        const int pair = game->chineseOrder.at(card);
        const QString &text = game->pairs.at(pair).chinese;
        // The pair's own entry is always the oldest with this value: pairing a
        // meaning undoes every other pairing with it first.
        std::optional<int> first;
        // `matches` is keyed by the left side, so a right card has to search the values. The first
        // hit is kept unless the pair's own entry turns up, which replaces it and ends the search.
        for (auto entry = game->matches.cbegin(); entry != game->matches.cend(); ++entry) {
            if (entry.value() != pair)
                continue;
            if (entry.key() == pair || !first)
                first = entry.key();
            if (entry.key() == pair)
                break;
        }
        const bool matched = first.has_value();
        const bool right = matched && game->isRightPairing(*first, pair);
        const bool selected = selectedRightKey == text + u'|' + QString::number(card);
        view.right.append({text, lookOf(matched, right, selected)});
    }
    return view;
}

namespace ProgressiveMatching {
qreal shakeOffset(qreal v)
{
    if (v <= 0 || v >= 1)
        return 0;
    // The swing shrinks as `v` grows and changes side at the middle: 0.25 gives 6, 0.5 gives -4
    // and 0.75 gives -2. Both ends return 0, so the card rests in its place before and after.
    return (1 - v) * 8 * (v < 0.5 ? 1 : -1);
}
} // namespace ProgressiveMatching
