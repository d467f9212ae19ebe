/*
 * Builds questions with four options each: the right answer goes in first, wrong ones are added
 * without repeats, and after the shuffle the right one's index is looked up. Wrong meanings come
 * from the other words of the groups. Wrong spellings come from generateWordVariant, which follows
 * a seeded number sequence, so a spelling keeps the same wrong options while the random generator
 * decides their order. For a sentence, findBlank first looks for the word to hide, and the form
 * found there is the right answer.
 */
#include "progressive_learning_question_service.h"

#include "speech/speech_port.h"
#include "domain/learning/part_of_speech.h"
#include "framework/clock.h"
#include "modules/progressive_learning/progressive_exercise_view.h"

#include <QHash>
#include <QSet>
#include <array>

namespace {
// Keys and replacements are lower case; generateWordVariant restores the case. The table is not
// symmetric: н may turn into т, but т not into н. Each list needs at least one letter, since its
// size is used as a divisor.
const QHash<QChar, QList<QChar>> &confusableLetters()
{
    static const QHash<QChar, QList<QChar>> table {
        {u'а', {u'о', u'е', u'я'}},
        {u'о', {u'а', u'е', u'ё'}},
        {u'е', {u'и', u'а', u'э'}},
        {u'и', {u'е', u'ы', u'й'}},
        {u'у', {u'ю', u'о'}},
        {u'ы', {u'и', u'е'}},
        {u'э', {u'е', u'а'}},
        {u'ё', {u'о', u'е'}},
        {u'ю', {u'у', u'я'}},
        {u'н', {u'м', u'т'}},
        {u'м', {u'н', u'л'}},
        {u'т', {u'д', u'п'}},
        {u'г', {u'к', u'х'}},
        {u'я', {u'а', u'е'}},
        {u'д', {u'т', u'б'}},
        {u'п', {u'б', u'т'}},
        {u'б', {u'п', u'д'}},
        {u'в', {u'ф', u'б'}},
        {u'ф', {u'в', u'п'}},
        {u'к', {u'г', u'х'}},
        {u'х', {u'к', u'г'}},
    };
    return table;
}

const std::array<const char16_t *, 14> spellingEndings {
    u"а", u"о", u"у", u"ы", u"и", u"е", u"ь", u"я", u"ам", u"ами", u"ах", u"ей", u"ем", u"ов"};
const std::array<const char16_t *, 5> meaningFillers {u"单词", u"学习", u"语言", u"翻译", u"意思"};

constexpr qint64 variantSeeds = 50;

qint64 nextInSequence(qint64 x)
{
    // A value below 1000000 stays below it, so the product can't overflow. Starting at 1, the
    // sequence gives 48, then 1505.
    return (x * 31 + 17) % 1'000'000;
}

bool containsIgnoringCase(const QStringList &options, const QString &text)
{
    return std::any_of(options.cbegin(), options.cend(),
        [&](const QString &option) { return option.compare(text, Qt::CaseInsensitive) == 0; });
}

// Fills `options` to four with variants of `base` and then `base` plus an ending.
void fillSpellingOptions(QStringList &options, const QString &base, const QString &skip)
{
    // `skip` is the right answer, so the same word in another case can't become a second right
    // option. This also drops the unchanged text that generateWordVariant returns when no picked
    // letter is in the table.
    const auto offer = [&](const QString &candidate) {
        if (candidate.isEmpty() || candidate.compare(skip, Qt::CaseInsensitive) == 0
            || containsIgnoringCase(options, candidate))
            return;
        options.append(candidate);
    };
    // Words under three letters give no variants, so their options come from the endings: он gets
    // она, оно and ону.
    for (qint64 seed = 1; seed <= variantSeeds && options.size() < 4; ++seed)
        offer(ProgressiveLearningQuestionService::generateWordVariant(base, seed));
    for (const char16_t *ending : spellingEndings) {
        if (options.size() >= 4)
            break;
        offer(base + QString::fromUtf16(ending));
    }
}

bool endsWord(QChar c)
{
    return c.isSpace() || c.isPunct();
}

// The whole word of `text` around [start, start + length).
QString widenToWord(const QString &text, qsizetype start, qsizetype length)
{
    qsizetype from = start;
    qsizetype to = start + length;
    while (from > 0 && !endsWord(text.at(from - 1)))
        --from;
    while (to < text.size() && !endsWord(text.at(to)))
        ++to;
    return text.mid(from, to - from).trimmed();
}

// Tries four searches, from strict to loose, and gives back the form the sentence uses. For книга
// in "Я читаю книгу." the first three find nothing; the fourth matches the head кни and returns
// книгу.
std::optional<QString> findBlank(const QString &sentence, const QString &target)
{
    // a. Between word boundaries.
    for (qsizetype at = sentence.indexOf(target, 0, Qt::CaseInsensitive); at >= 0;
         at = sentence.indexOf(target, at + 1, Qt::CaseInsensitive)) {
        if (ProgressiveSentence::isAsciiWordBoundary(sentence, at)
            && ProgressiveSentence::isAsciiWordBoundary(sentence, at + target.size()))
            return sentence.mid(at, target.size());
    }
    // b. Anywhere, the span itself.
    if (const qsizetype at = sentence.indexOf(target, 0, Qt::CaseInsensitive); at >= 0)
        return sentence.mid(at, target.size()).trimmed();
    // c. Lower-cased, widened to the word.
    const QString lowerSentence = sentence.toLower();
    const QString lowerTarget = target.toLower();
    // Lower-casing can change a text's length. The index then fits only the lower-cased copy, so
    // the word is cut from that; with equal lengths it comes from the sentence, capitals kept.
    if (const qsizetype at = lowerSentence.indexOf(lowerTarget); at >= 0)
        return widenToWord(lowerSentence.size() == sentence.size() ? sentence : lowerSentence, at, lowerTarget.size());
    // d. The first word sharing the target's first three letters.
    if (lowerTarget.size() >= 3) {
        const QStringView head = QStringView(lowerTarget).left(3);
        qsizetype start = 0;
        for (qsizetype i = 0; i <= lowerSentence.size(); ++i) {
            if (i < lowerSentence.size() && !endsWord(lowerSentence.at(i)))
                continue;
            const QStringView piece = QStringView(lowerSentence).mid(start, i - start);
            start = i + 1;
            if (piece.size() < 3 || piece.left(3) != head)
                continue;
            const qsizetype at = lowerSentence.indexOf(piece);
            return widenToWord(lowerSentence.size() == sentence.size() ? sentence : lowerSentence, at, piece.size());
        }
    }
    return std::nullopt;
}
} // namespace

ProgressiveLearningQuestionService::ProgressiveLearningQuestionService(
    std::shared_ptr<SpeechPort> speech, QRandomGenerator *random, QObject *parent)
    : QObject(parent),
      m_speech(speech ? std::move(speech) : SpeechPort::app()),
      m_random(random ? random : QRandomGenerator::global())
{ }

ProgressiveLearningQuestionService::~ProgressiveLearningQuestionService() = default;

bool ProgressiveLearningQuestionService::isSamePartOfSpeech(const QString &a, const QString &b)
{
    return PartOfSpeech::isSame(a, b, PartOfSpeech::Table::Basic);
}

std::optional<MultipleChoiceQuestion> ProgressiveLearningQuestionService::prepareMultipleChoiceQuestion(
    const ProgressiveWordPtr &word, const ProgressiveGroupList &groups) const
{
    if (!word)
        return std::nullopt;
    const QString right = word->wordData.translation;
    if (right.isEmpty())
        return std::nullopt;
    // Empty for a word without a part of speech; no meaning counts as same-class then.
    const QString asked = word->wordData.partOfSpeech.value_or(QString()).toLower();
    QStringList sameClass;
    QStringList others;
    QSet<QString> sameSeen;
    QSet<QString> otherSeen;
    // A session has few distinct labels: each is compared once.
    QHash<QString, bool> sameByLabel;
    const auto sameKind = [&](const QString &label) {
        auto known = sameByLabel.constFind(label);
        if (known == sameByLabel.cend())
            known = sameByLabel.insert(label, isSamePartOfSpeech(asked, label.toLower()));
        return *known;
    };
    // Same-class meanings first, so that a meaning of both kinds counts as same-class.
    QList<const LearningWordData *> unlike;
    for (const ProgressiveGroupPtr &group : groups) {
        for (const ProgressiveWordPtr &entry : group->words) {
            const LearningWordData &pooled = entry->wordData;
            const QString &meaning = pooled.translation;
            // Another word with the same translation is passed over too, as its meaning would be a
            // second right option.
            if (meaning.isEmpty() || meaning == right)
                continue;
            const bool hasKind = pooled.partOfSpeech && !pooled.partOfSpeech->isEmpty();
            if (!asked.isEmpty() && hasKind && sameKind(*pooled.partOfSpeech)) {
                if (!sameSeen.contains(meaning)) {
                    sameSeen.insert(meaning);
                    sameClass.append(meaning);
                }
            } else {
                // Held back until all groups are read, because the same meaning may still turn up
                // later under the asked class. The pointers stay valid as the groups hold their
                // entries throughout the call.
                unlike.append(&pooled);
            }
        }
    }
    for (const LearningWordData *pooled : std::as_const(unlike)) {
        if (sameSeen.contains(pooled->translation) || otherSeen.contains(pooled->translation))
            continue;
        otherSeen.insert(pooled->translation);
        others.append(pooled->translation);
    }
    shuffleWith(sameClass, m_random);
    shuffleWith(others, m_random);
    QStringList options {right};
    // Same-class meanings are used up first: with two of them and five others, both go in and one
    // of the others takes the fourth place. The fixed fillers below serve only a session with too
    // few meanings.
    for (const QStringList *source : {&sameClass, &others}) {
        for (const QString &meaning : *source) {
            if (options.size() >= 4)
                break;
            if (!options.contains(meaning))
                options.append(meaning);
        }
    }
    for (const char16_t *filler : meaningFillers) {
        if (options.size() >= 4)
            break;
        const QString text = QString::fromUtf16(filler);
        if (!options.contains(text))
            options.append(text);
    }
    shuffleWith(options, m_random);
    return MultipleChoiceQuestion {word, options, int(options.indexOf(right))};
}

std::optional<ProgressiveListeningQuestion> ProgressiveLearningQuestionService::prepareListeningQuestion(
    const ProgressiveWordPtr &word) const
{
    if (!word || word->wordData.word.isEmpty())
        return std::nullopt;
    const QString spelling = word->wordData.word;
    QStringList options {spelling};
    fillSpellingOptions(options, spelling, spelling);
    shuffleWith(options, m_random);
    return ProgressiveListeningQuestion {word, options, int(options.indexOf(spelling))};
}

std::optional<SentenceFillQuestion> ProgressiveLearningQuestionService::prepareSentenceFillQuestion(
    const ProgressiveWordPtr &word) const
{
    if (!word)
        return std::nullopt;
    const QString sentence = word->wordData.exampleSentence.value_or(QString());
    if (sentence.isEmpty())
        return std::nullopt;
    const QString target = word->wordData.word;
    // A one-letter word such as я would be found inside other words, so findBlank is not asked and
    // a longer word of the sentence is hidden instead.
    const bool singleLetter = target.trimmed().size() < 2;
    std::optional<QString> found = singleLetter ? std::nullopt : findBlank(sentence, target);
    bool gap = true;
    if (!found) {
        QStringList candidates;
        for (const QString &run : extractWordsFromSentence(sentence)) {
            if (run.size() >= 3 && !(singleLetter && run.compare(target, Qt::CaseInsensitive) == 0))
                candidates.append(run);
        }
        if (candidates.isEmpty()) {
            // With no run of three letters to hide, the target is the answer and blankWord stays
            // empty.
            found = target;
            gap = false;
        } else {
            // The clock picks, so the same sentence can hide another word next time: with four
            // candidates, a time of 1002 ms gives index 2.
            found = candidates.at(qsizetype(Clock::current().nowMs() % candidates.size()));
        }
    }
    const QString blank = *found;
    const bool inflected = blank.compare(target, Qt::CaseInsensitive) != 0;
    // For книга found as книгу both flags are true: the wrong options are built from книгу, and
    // книга itself is not added below.
    const bool absent = singleLetter || (inflected && !sentence.toLower().contains(target.toLower()));
    QStringList options {blank};
    fillSpellingOptions(options, absent || inflected ? blank : target, blank);
    if (inflected && !absent && !containsIgnoringCase(options, target)) {
        // Before the shuffle the right answer stands at index 0, so overwriting the last of four
        // loses a wrong option only.
        if (options.size() >= 4)
            options.last() = target;
        else
            options.append(target);
    }
    shuffleWith(options, m_random);
    const auto right = std::find_if(options.cbegin(), options.cend(),
        [&](const QString &option) { return option.compare(blank, Qt::CaseInsensitive) == 0; });
    return SentenceFillQuestion {word, options, int(right - options.cbegin()), gap ? blank : QString()};
}

void ProgressiveLearningQuestionService::autoPlayListeningQuestion(const QString &text)
{
    // The copy keeps the speech port alive until the timer fires.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    Timers::after(listeningAutoPlayDelayMs, this, [speech, text] { speech->speak(text, languageOf(text)); });
}

QString ProgressiveLearningQuestionService::generateWordVariant(const QString &text, qint64 seed)
{
    const qsizetype length = text.size();
    if (length < 3)
        return {};
    // Odd seeds pick two letters, even seeds one. For вода and seed 1 the sequence gives 48 and
    // 1505, so the positions are 48 % 3 + 1 = 1 and 1505 % 3 + 1 = 3. Then о becomes а (48 % 3 =
    // 0) and the last а becomes я (1505 % 3 = 2): вадя.
    const qsizetype wanted = std::min<qsizetype>(seed % 100 % 2 != 0 ? 2 : 1, length - 1);
    QList<qsizetype> positions;
    qint64 x = seed;
    // The sequence reaches every wanted position quickly; the bound only guards odd lengths.
    for (int step = 0; positions.size() < wanted && step < 1000; ++step) {
        x = nextInSequence(x);
        const qsizetype position = qsizetype(x % (length - 1)) + 1;
        if (!positions.contains(position))
            positions.append(position);
    }
    QString variant = text;
    qint64 y = seed;
    for (qsizetype position : std::as_const(positions)) {
        const QChar letter = text.at(position);
        const auto entry = confusableLetters().constFind(letter.toLower());
        // A letter without an entry stays as it is, so fewer letters may change than were picked,
        // or none. `y` moves on only for letters that are replaced.
        if (entry == confusableLetters().cend())
            continue;
        y = nextInSequence(y);
        const QChar replacement = entry->at(qsizetype(y % entry->size()));
        variant[position] = letter == letter.toUpper() ? replacement.toUpper() : replacement;
    }
    return variant;
}

QStringList ProgressiveLearningQuestionService::extractWordsFromSentence(const QString &sentence)
{
    QStringList runs;
    qsizetype start = -1;
    // The extra step past the end closes a run that reaches the last character. Hyphens and digits
    // split runs: кто-то gives кто and то.
    for (qsizetype i = 0; i <= sentence.size(); ++i) {
        const bool letter = i < sentence.size() && sentence.at(i).isLetter();
        if (letter && start < 0)
            start = i;
        if (!letter && start >= 0) {
            runs.append(sentence.mid(start, i - start));
            start = -1;
        }
    }
    return runs;
}
