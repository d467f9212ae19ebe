/*
 * Pulls text out of JSON documents and source code and checks its Russian words and its Chinese
 * typesetting. jsonTexts and sourceTexts turn their input into Text records that carry the place
 * they came from, and Checker::check runs a record through the word rules and, if it is marked
 * typeset, through the punctuation and bracket rules. Both passes append to one shared fault list,
 * while sets beside it record which allow-list entries were needed. finish adds a fault for an
 * entry that was not, so it gives a true answer only after the last text has been checked.
 */
#include "content_check.h"

#include <hunspell.h>

#include <QFile>

#include <algorithm>
#include <utility>

namespace ContentCheck {
namespace {
// The combining acute follows its vowel as a character of its own, so a stressed letter takes two
// positions in a string.
constexpr char16_t stressMark = u'\u0301';
const QString vowels = QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯ");
// The ASCII double quote is absent because checkTypesetting holds it to a stricter rule.
const QString asciiPunctuation = QStringLiteral(",.?!:;()");
// Openers and their closers.
const QList<std::pair<QChar, QChar>> brackets{
    {u'（', u'）'}, {u'「', u'」'}, {u'『', u'』'}, {u'“', u'”'}, {u'‘', u'’'}, {u'《', u'》'},
    {u'【', u'】'}, {u'〈', u'〉'}, {u'(', u')'},   {u'[', u']'},
};

bool isCyrillic(QChar c)
{
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
}
bool isLatin(QChar c)
{
    // The letter test drops Latin-script signs that are not letters, such as the Roman numeral Ⅳ.
    // Phonetic letters such as ɣ do pass, which is why mixesScripts has to excuse them separately.
    return c.isLetter() && c.script() == QChar::Script_Latin;
}
bool isHan(QChar c)
{
    // This looks at one UTF-16 unit, so ideographs stored as surrogate pairs do not count as Han.
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF);
}
bool isBlank(QChar c)
{
    // A line break is not a blank, so Chinese text may continue on a new line without a fault.
    return c == u' ' || c == u'\t' || c == u'\u3000';
}
// Chinese characters count as letters to Qt, but a word ends where they begin:
// "软音符号Ь" is a letter named in Chinese, not one word.
bool isWordChar(QChar c)
{
    return (c.isLetter() && !isHan(c)) || c == stressMark;
}

QString qualifiedId(const Text &text)
{
    return text.id.isEmpty() ? text.file : text.file + u'#' + text.id;
}

// The word with е and ё swapped at the positions `mask` picks.
QString swapped(const QString &word, const QList<qsizetype> &positions, unsigned mask)
{
    // The two strings are parallel: a letter's index in the first finds its partner in the second.
    // Positions must therefore point at one of these four letters. For "еще" with positions 0 and
    // 2, mask 1 gives "ёще" and mask 2 gives "ещё".
    static const QString from = QStringLiteral("еёЕЁ");
    static const QString to = QStringLiteral("ёеЁЕ");
    QString out = word;
    for (qsizetype bit = 0; bit < positions.size(); ++bit) {
        if (mask & (1u << bit))
            out[positions.at(bit)] = to.at(from.indexOf(word.at(positions.at(bit))));
    }
    return out;
}

// Descends recursively and appends one Text for each string it reaches, building a path such as
// records[0].title on the way. The id and the verbatim flag are passed down, so a nested string
// belongs to the nearest enclosing object that has a usable id.
void walk(const QString &file, const Json &value, const QString &path, const QString &id, bool typeset,
          bool verbatim, QList<Text> &out)
{
    if (value.is_string()) {
        out.append({file, id, path, toQString(value.get<std::string>()), typeset, verbatim});
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            walk(file, value.at(i), path + u'[' + QString::number(i) + u']', id, typeset, verbatim, out);
    } else if (value.is_object()) {
        QString ownId = id;
        const auto idValue = value.find("id");
        // A null or structured id is ignored, and the id inherited from outside stays in force.
        if (idValue != value.end() && !idValue->is_null() && !idValue->is_structured())
            ownId = JsonReader::textFormOf(*idValue);
        const auto mark = value.find("verbatim");
        // Once an outer object is verbatim, "verbatim": false further in cannot undo it.
        const bool verbatimHere = verbatim || (mark != value.end() && mark->is_boolean() && mark->get<bool>());
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key().starts_with('_') || it.key() == "id")
                continue;
            const QString key = toQString(it.key());
            walk(file, it.value(), path.isEmpty() ? key : path + u'.' + key, ownId, typeset, verbatimHere, out);
        }
    }
}

// A transcription may write a sound Cyrillic has no letter for with its
// phonetic letter ([ɣара́]); a Latin letter of the alphabets proper (a, o, c,
// ó…) beside Cyrillic ones is a look-alike typed by mistake anywhere.
bool isPhonetic(QChar c)
{
    return c.unicode() >= 0x0250 && c.unicode() <= 0x02AF;
}
// True when a word holds at least one Cyrillic and one Latin letter, such as "стол" typed with a
// Latin c. Phonetic letters are excused only if the caller says the word stands in a
// transcription.
bool mixesScripts(const QString &word, bool inTranscription = false)
{
    return std::any_of(word.cbegin(), word.cend(), isCyrillic)
           && std::any_of(word.cbegin(), word.cend(),
                          [&](QChar c) { return isLatin(c) && !(inTranscription && isPhonetic(c)); });
}
} // namespace

QString Fault::toString() const
{
    return file + u"  " + (id.isEmpty() ? u"-"_qs : id) + u"  " + where + u"  @" + QString::number(position) + u"  "
           + rule + u": " + detail;
}

Result<AllowedWord> AllowedWord::fromJson(const Json &object)
{
    return decodeRecord<AllowedWord>([&] {
        const JsonReader reader(object);
        // A missing field becomes an empty string, so the check below rejects missing and empty
        // fields alike.
        AllowedWord word{reader.text("word").value_or(QString()), reader.text("id").value_or(QString()),
                         reader.text("reason").value_or(QString())};
        if (word.word.isEmpty() || word.id.isEmpty() || word.reason.trimmed().isEmpty())
            throw DecodeError(QStringLiteral("an allowed word needs its word, the id of its text and the reason"));
        return word;
    });
}

Result<AllowedVerbatim> AllowedVerbatim::fromJson(const Json &object)
{
    return decodeRecord<AllowedVerbatim>([&] {
        const JsonReader reader(object);
        AllowedVerbatim entry{reader.optionalTextList("ids").value_or(QStringList()), reader.text("reason").value_or(QString())};
        // all_of is true for an empty list, so the condition below has to test for emptiness as
        // well.
        const bool named = std::all_of(entry.ids.cbegin(), entry.ids.cend(),
                                       [](const QString &id) { return id.contains(u'#'); });
        if (entry.ids.isEmpty() || !named || entry.reason.trimmed().isEmpty())
            throw DecodeError(QStringLiteral("an allowed verbatim entry needs its \"<file>#<id>\" records and the reason"));
        return entry;
    });
}

struct Speller::Handle
{
    Hunhandle *hunspell;
};

Speller::Speller()
{
    const char *aff = "/usr/share/hunspell/ru_RU.aff";
    const char *dic = "/usr/share/hunspell/ru_RU.dic";
    if (QFile::exists(QString::fromLatin1(aff)) && QFile::exists(QString::fromLatin1(dic)))
        m_handle = new Handle{Hunspell_create(aff, dic)};
}

Speller::~Speller()
{
    if (m_handle) {
        // The Hunspell object goes first, because its pointer is stored in the handle deleted
        // next.
        Hunspell_destroy(m_handle->hunspell);
        delete m_handle;
    }
}

const Speller &Speller::ruRu()
{
    // Built on the first call and shared from then on, so the dictionary is loaded once.
    static const Speller speller;
    return speller;
}

// Expects the word without stress marks, as checkWord passes it. With no handle the answer is
// false for any word, so the spelling check then reports even correct words unless a rule before
// it lets them through.
bool Speller::knows(const QString &word) const
{
    // The dictionary is UTF-8 (its affix file says SET UTF-8).
    return m_handle && Hunspell_spell(m_handle->hunspell, word.toUtf8().constData()) != 0;
}

// Accepts three shapes: an object with a "records" array, another object, or a bare value. With a
// records array the other top-level members yield no text; in another object the top-level key
// serves as both id and path.
QList<Text> jsonTexts(const QString &file, const Json &document, bool typeset)
{
    QList<Text> out;
    const auto records = document.is_object() ? document.find("records") : document.end();
    if (records != document.end() && records->is_array()) {
        for (std::size_t i = 0; i < records->size(); ++i) {
            const QString path = u"records[" + QString::number(i) + u']';
            // The fallback id counts from 1 while the path counts from 0, so records[0] is "1"
            // unless it carries its own id.
            walk(file, records->at(i), path, QString::number(i + 1), typeset, false, out);
        }
    } else if (document.is_object()) {
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (!it.key().starts_with('_'))
                walk(file, it.value(), toQString(it.key()), toQString(it.key()), typeset, false, out);
        }
    } else {
        walk(file, document, QString(), QString(), typeset, false, out);
    }
    return out;
}

// Scans line by line for string literals and keeps those with a Cyrillic letter. The quote state
// starts afresh on each line, so a literal has to close on the line where it opens. The texts are
// not typeset, so they get the word rules only, and fault positions count within the literal, not
// the line.
QList<Text> sourceTexts(const QString &file, const QString &source)
{
    // QML quotes with either mark; in C++ a single quote is a character.
    const bool qml = file.endsWith(u".qml"_qs);
    QList<Text> out;
    const QStringList lines = source.split(u'\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString &line = lines.at(number);
        QChar quote;
        QString literal;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (quote.isNull()) {
                // Reached only outside a literal, so two slashes inside a string do not end the
                // scan.
                if (c == u'/' && i + 1 < line.size() && line.at(i + 1) == u'/')
                    break;
                if (c == u'"' || (qml && c == u'\'')) {
                    quote = c;
                    literal.clear();
                }
            } else if (c == u'\\' && i + 1 < line.size()) {
                // Taking the next character here keeps an escaped quote from closing the literal.
                literal += line.at(++i);
            } else if (c == quote) {
                if (std::any_of(literal.cbegin(), literal.cend(), isCyrillic))
                    out.append({file, QString(), u"line " + QString::number(number + 1), literal, false});
                quote = QChar();
            } else {
                literal += c;
            }
        }
    }
    return out;
}

Checker::Checker(QList<AllowedWord> allowed, QList<AllowedVerbatim> verbatim)
    : m_speller(Speller::ruRu()), m_allowed(std::move(allowed))
{
    // Ids are merged into one set, so an id named by two entries is reported at most once if
    // unused.
    for (const AllowedVerbatim &entry : verbatim)
        m_verbatimAllowed.unite(QSet<QString>(entry.ids.cbegin(), entry.ids.cend()));
}

void Checker::add(const Text &text, qsizetype position, const char *rule, const QString &detail)
{
    m_faults.append({text.file, text.id, text.where, position, QString::fromLatin1(rule), detail});
}

void Checker::check(const Text &text)
{
    checkWords(text);
    if (!text.typeset)
        return;
    // Taken after checkWords, so word faults lie below this mark and survive the resize. If 3
    // faults stood here and typesetting added 2, a listed verbatim record goes back to 3.
    const qsizetype before = m_faults.size();
    checkTypesetting(text);
    // A verbatim record keeps its ASCII punctuation only when it is listed.
    const QString id = qualifiedId(text);
    if (m_faults.size() > before && text.verbatim && m_verbatimAllowed.contains(id)) {
        m_faults.resize(before);
        // Recorded only when there was something to forgive, which lets finish report a listing
        // that is not needed.
        m_verbatimUsed.insert(id);
    }
}

// Cuts the text into words and hands those with Cyrillic letters to checkWord, keeping the depth
// of square brackets to know when it is inside a transcription. A closing bracket with none open
// leaves the depth at zero.
void Checker::checkWords(const Text &text)
{
    const QString &s = text.text;
    const qsizetype n = s.size();
    qsizetype i = 0;
    int transcription = 0;
    while (i < n) {
        if (s.at(i) == u'[')
            ++transcription;
        else if (s.at(i) == u']' && transcription > 0)
            --transcription;
        // A mark that follows a letter is consumed with its word below, so one met here starts a
        // run. Of two stray marks in a row the second is reported in any case, because the mark
        // before it counts as a word character.
        if (s.at(i) == stressMark) {
            // The mark itself, named in Chinese right after it, is shown, not misplaced.
            const bool shown = (i == 0 || !isWordChar(s.at(i - 1))) && i + 1 < n
                               && (isHan(s.at(i + 1)) || s.at(i + 1) == u'（');
            if (!shown)
                add(text, i + 1, "stress", QStringLiteral("a stress mark after no letter"));
            ++i;
            continue;
        }
        if (!isWordChar(s.at(i))) {
            ++i;
            continue;
        }
        qsizetype j = i;
        // A hyphen joins only when a word character precedes it and a letter follows, so "кто-то"
        // is one word while "рус-" stops before its hyphen. Looking back at j - 1 stays in bounds
        // because the first character is already known to be a word character.
        while (j < n
               && (isWordChar(s.at(j))
                   || (s.at(j) == u'-' && j + 1 < n && s.at(j + 1).isLetter() && isWordChar(s.at(j + 1))
                       && isWordChar(s.at(j - 1)))))
            ++j;
        const QString word = s.mid(i, j - i);
        // A hyphen at an edge marks a part of a word ("-ск-", "рус-", "词尾-ее").
        const bool part = (i > 0 && s.at(i - 1) == u'-' && (i == 1 || !isWordChar(s.at(i - 2))))
                          || (j < n && s.at(j) == u'-' && (j + 1 == n || !isWordChar(s.at(j + 1))));
        if (std::any_of(word.cbegin(), word.cend(), isCyrillic))
            checkWord(text, i + 1, word, transcription > 0, part);
        i = j;
    }
}

// The order of the rules matters: mixed scripts, then stress, then spelling. A word passes the
// spelling stage if the dictionary knows it whole, knows its hyphenated parts, or an allow-list
// entry covers it; otherwise it gets one "yo" or "spelling" fault.
void Checker::checkWord(const Text &text, qsizetype start, const QString &written, bool inTranscription, bool part)
{
    const bool notAWord = inTranscription || part;
    // A look-alike Latin letter is never right, in a transcription or a part
    // of a word neither, and no allow-list entry excuses it.
    if (mixesScripts(written, inTranscription)) {
        add(text, start, "script", u"Latin letters in the Cyrillic word \"" + written + u'"');
        return;
    }
    // Counted for each hyphenated part, so a compound may carry one mark in each half.
    for (const QString &part : written.split(u'-')) {
        if (part.count(stressMark) > 1) {
            add(text, start, "stress", u"more than one stress mark in \"" + written + u'"');
        }
    }
    for (qsizetype k = 0; k < written.size(); ++k) {
        if (written.at(k) == stressMark && (k == 0 || !vowels.contains(written.at(k - 1)))) {
            // start counts from 1 and k from 0, so the sum is the position of the mark: a word at
            // 5 with its mark at index 2 gives 7.
            add(text, start + k, "stress", u"a stress mark after a consonant in \"" + written + u'"');
        }
    }
    QString word = written;
    // Both the dictionary and the allow-list are asked for this bare form, so an allow-list entry
    // written with a stress mark would match nothing.
    word.remove(stressMark);
    // A letter named by itself, a part of a word and a transcription are
    // held to the stress rules only.
    if (notAWord || word.size() == 1 || m_speller.knows(word))
        return;
    const QStringList parts = word.split(u'-');
    if (parts.size() > 1 && std::all_of(parts.cbegin(), parts.cend(), [&](const QString &p) { return m_speller.knows(p); }))
        return;
    // Asked after the dictionary, so an entry for a word the dictionary already knows stays unused
    // and finish reports it.
    if (allows(text, word))
        return;
    QList<qsizetype> positions;
    for (qsizetype k = 0; k < word.size(); ++k) {
        if (QStringLiteral("еёЕЁ").contains(word.at(k)))
            positions.append(k);
    }
    // The cap keeps the search to at most 255 lookups. A word with more е and ё letters goes
    // straight to the spelling fault.
    if (positions.size() <= 8) {
        // Mask 0 would be the word as written, which has already failed. With no е or ё the limit
        // is 1 and the loop does not run.
        for (unsigned mask = 1; mask < (1u << positions.size()); ++mask) {
            const QString other = swapped(word, positions, mask);
            if (m_speller.knows(other)) {
                add(text, start, "yo", u"\"" + word + u"\" is written \"" + other + u"\" in the dictionary");
                return;
            }
        }
    }
    add(text, start, "spelling", u"\"" + word + u"\" is not a Russian word form");
}

// Word and record must both match, so an entry excuses its word in one record only. The first
// match is the one marked as used; a duplicate further down the list stays unused.
bool Checker::allows(const Text &text, const QString &word)
{
    const QString id = qualifiedId(text);
    for (qsizetype a = 0; a < m_allowed.size(); ++a) {
        if (m_allowed.at(a).word == word && m_allowed.at(a).id == id) {
            m_used.insert(a);
            return true;
        }
    }
    return false;
}

// Walks the text once, applying the character rules and keeping a stack of brackets that still
// wait for their closers. What is left on the stack at the end is reported as unclosed.
void Checker::checkTypesetting(const Text &text)
{
    const QString &s = text.text;
    const qsizetype n = s.size();
    // Both helpers look past blanks, so "好 , 好" is caught just like "好,好".
    const auto hanBefore = [&](qsizetype i) {
        while (i > 0 && isBlank(s.at(i - 1)))
            --i;
        return i > 0 && isHan(s.at(i - 1));
    };
    const auto hanAfter = [&](qsizetype i) {
        while (i + 1 < n && isBlank(s.at(i + 1)))
            ++i;
        return i + 1 < n && isHan(s.at(i + 1));
    };
    QList<std::pair<QChar, qsizetype>> open;
    qsizetype asciiQuotes = 0;
    qsizetype lastAsciiQuote = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        // Both neighbours must be Chinese, which leaves "3.14" and a comma beside a Latin word
        // alone. In "你好,世界" the fault is at position 3.
        if (asciiPunctuation.contains(c) && hanBefore(i) && hanAfter(i))
            add(text, i + 1, "punctuation", u"ASCII '" + QString(c) + u"' between Chinese characters");
        // Only the first blank of a run has a Chinese character directly before it, so a run of
        // three gives one fault.
        if (isBlank(c) && i > 0 && isHan(s.at(i - 1))) {
            qsizetype end = i;
            while (end < n && isBlank(s.at(end)))
                ++end;
            if (end < n && isHan(s.at(end)))
                add(text, i + 1, "blank", QStringLiteral("a blank between Chinese characters"));
        }
        if (c == u'"') {
            // One Chinese neighbour is enough here, unlike the punctuation rule above.
            if (hanBefore(i) || hanAfter(i))
                add(text, i + 1, "punctuation", QStringLiteral("ASCII '\"' beside Chinese text, not “ ”"));
            // The same character opens and closes, so it cannot go on the stack; only the parity
            // of the count is checked at the end.
            ++asciiQuotes;
            lastAsciiQuote = i + 1;
            continue;
        }
        // A right single quote between Latin letters is an apostrophe.
        if (c == u'’' && i > 0 && i + 1 < n && isLatin(s.at(i - 1)) && isLatin(s.at(i + 1)))
            continue;
        for (const auto &[opener, closer] : brackets) {
            if (c == opener) {
                // The stack holds the closer to wait for and the opener's position counted from 1.
                open.append({closer, i + 1});
            } else if (c == closer) {
                // "1) … 2) …": a list number, not a bracket.
                const bool listNumber =
                    c == u')' && i > 0 && s.at(i - 1).isDigit() && (i == 1 || !s.at(i - 2).isLetterOrNumber());
                // The stack is tried before the list-number exception, so the ) in "(см. 1)" still
                // closes its bracket. A closer that does not match the top removes nothing: "（「）"
                // gives three faults, one for the ） and one for each opener left.
                if (!open.isEmpty() && open.constLast().first == c)
                    open.removeLast();
                else if (!listNumber)
                    add(text, i + 1, "balance", u"'" + QString(c) + u"' closes nothing open");
            }
        }
    }
    for (const auto &[closer, at] : open)
        add(text, at, "balance", u"'" + QString(s.at(at - 1)) + u"' is not closed by '" + QString(closer) + u"'");
    if (asciiQuotes % 2 != 0)
        add(text, lastAsciiQuote, "balance", QStringLiteral("an odd number of '\"'"));
}

// Works on a copy of the fault list, so calling it does not alter the checker. For allowed words
// the position is the entry's place in the list, counted from 1.
QList<Fault> Checker::finish() const
{
    QList<Fault> faults = m_faults;
    for (qsizetype a = 0; a < m_allowed.size(); ++a) {
        const AllowedWord &word = m_allowed.at(a);
        // checkWord returns on mixed scripts before it asks the allow-list, so such an entry could
        // not excuse its word. It gets this message in place of the one for unused entries.
        if (mixesScripts(word.word)) {
            faults.append({QStringLiteral("allowed_words.json"), word.id, QString(), a + 1, QStringLiteral("allow-list"),
                           u"\"" + word.word + u"\" mixes Latin and Cyrillic letters, which no text may"});
        } else if (!m_used.contains(a)) {
            faults.append({QStringLiteral("allowed_words.json"), word.id, QString(), a + 1, QStringLiteral("allow-list"),
                           u"\"" + word.word + u"\" is allowed but no text of its id uses it"});
        }
    }
    QStringList unused = (m_verbatimAllowed - m_verbatimUsed).values();
    // QSet has no fixed order, so sorting keeps the report the same from run to run.
    unused.sort();
    for (const QString &id : unused) {
        faults.append({QStringLiteral("allowed_verbatim.json"), id, QString(), 0, QStringLiteral("allow-list"),
                       QStringLiteral("a verbatim record allowed its ASCII punctuation, but it has none to forgive, "
                                      "or it is not verbatim")});
    }
    return faults;
}

} // namespace ContentCheck
