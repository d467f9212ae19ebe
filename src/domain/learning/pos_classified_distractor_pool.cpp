/*
 * Supplies wrong-answer texts sorted by part of speech. The content file is read on first use into
 * one shared Pools value, which every query then reads. A label goes through poolFor to find its
 * pool, and getRandomDistractors picks from that pool, by a full shuffle or by single draws
 * depending on how much of it is wanted.
 */
#include "pos_classified_distractor_pool.h"

#include "base/model/content_reader.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {
using Pool = PosClassifiedDistractorPool::Pool;

// Record ids of the content file, in pool order.
const std::array<QLatin1StringView, PosClassifiedDistractorPool::PoolCount> sectionNames{
    QLatin1StringView("nouns"),        QLatin1StringView("verbs"),         QLatin1StringView("adjectives"),
    QLatin1StringView("adverbs"),      QLatin1StringView("pronouns"),      QLatin1StringView("numerals"),
    QLatin1StringView("prepositions"), QLatin1StringView("conjunctions"), QLatin1StringView("interjections"),
    QLatin1StringView("particles"),
};

// Ties a pool to the substrings that select it. Matching is by containment, so a short entry
// covers longer labels: "adj" also accepts "adjective".
struct Selector
{
    Pool pool;
    std::initializer_list<const char16_t *> labels;
};

// Pronouns before nouns ("pronoun" contains "noun"), adverbs before verbs
// ("adverb" contains "verb").
const std::array<Selector, PosClassifiedDistractorPool::PoolCount> selectors{{
    {Pool::Pronouns, {u"代词", u"pronoun", u"pron", u"npro"}},
    {Pool::Nouns, {u"名词", u"noun", u"n."}},
    {Pool::Adverbs, {u"副词", u"adv", u"ad.", u"advb"}},
    // "v." is no part of "vt." or "vi.": both are named, as the equality's verb class names them.
    {Pool::Verbs, {u"动词", u"verb", u"v.", u"vi.", u"vt.", u"infn"}},
    {Pool::Adjectives, {u"形容", u"adj", u"a.", u"adjf", u"adjs"}},
    {Pool::Numerals, {u"数词", u"numeral", u"num", u"numr"}},
    {Pool::Prepositions, {u"介词", u"preposition", u"prep"}},
    {Pool::Conjunctions, {u"连词", u"conjunction", u"conj"}},
    {Pool::Interjections, {u"感叹词", u"interjection", u"intj"}},
    {Pool::Particles, {u"语气词", u"particle", u"prcl"}},
}};

// Filled by load() and constant afterwards. The array is indexed by the Pool value, so
// sectionNames has to keep the order of that enum.
struct Pools
{
    std::array<QStringList, PosClassifiedDistractorPool::PoolCount> pools;
    QStringList all;
    QStringList distinct;
};

Pools load()
{
    Pools data;
    const QList<PosClassifiedDistractorPool::PoolRecord> records =
        Content::load<PosClassifiedDistractorPool::PoolRecord>(QStringLiteral("domain/learning/distractor_pools.json"));
    for (const PosClassifiedDistractorPool::PoolRecord &record : records) {
        // The position of the name decides the pool, so records may stand in the file in any
        // order, and several records with one id add up in the same pool.
        const auto it = std::find(sectionNames.begin(), sectionNames.end(), record.id);
        if (it != sectionNames.end())
            data.pools[std::size_t(it - sectionNames.begin())] += record.texts;
    }
    // The set only answers whether a text was met before; the list keeps the order of first
    // appearance, which a QSet would lose.
    QSet<QString> seen;
    for (const QStringList &pool : data.pools) {
        data.all += pool;
        for (const QString &text : pool) {
            if (!seen.contains(text)) {
                seen.insert(text);
                data.distinct.append(text);
            }
        }
    }
    return data;
}

const Pools &pools()
{
    // A function-local static is initialised once, even with several threads calling, and keeps
    // its address, so the references handed out by pool() and distinctTexts() stay valid while the
    // program runs.
    static const Pools data = load();
    return data;
}
} // namespace

Result<PosClassifiedDistractorPool::PoolRecord> PosClassifiedDistractorPool::PoolRecord::fromJson(const Json &object)
{
    return decodeRecord<PoolRecord>([&] {
        const JsonReader reader(object);
        PoolRecord record{reader.text("id").value_or(QString()), reader.textList("texts")};
        // A record without an id carries an empty text here, which is no section name, so it is
        // refused like an unknown one.
        if (std::find(sectionNames.begin(), sectionNames.end(), record.id) == sectionNames.end())
            throw DecodeError(u"未知的词性 \"" + record.id + u"\"");
        return record;
    });
}

QStringList PosClassifiedDistractorPool::getAllPools()
{
    return pools().all;
}

const QStringList &PosClassifiedDistractorPool::pool(Pool which)
{
    return pools().pools[std::size_t(which)];
}

const QStringList &PosClassifiedDistractorPool::distinctTexts()
{
    return pools().distinct;
}

std::optional<PosClassifiedDistractorPool::Pool> PosClassifiedDistractorPool::poolFor(const QString &label)
{
    if (label.isEmpty())
        return std::nullopt;
    const QString lowered = label.toLower().trimmed();
    for (const Selector &selector : selectors) {
        // For " Pron. " the lowered text is "pron.", which the first selector takes through
        // "pron". It also contains the noun alias "n.", but the search has already returned.
        for (const char16_t *text : selector.labels) {
            if (lowered.contains(QStringView(text)))
                return selector.pool;
        }
    }
    return std::nullopt;
}

QStringList PosClassifiedDistractorPool::getPoolByPartOfSpeech(const QString &label)
{
    // The list returned shares its data with the pool until someone writes to it, so the copy is
    // cheap and a caller's changes do not reach the pool.
    const std::optional<Pool> which = poolFor(label);
    return which ? pool(*which) : QStringList();
}

QStringList PosClassifiedDistractorPool::getRandomDistractors(qsizetype count, const QString &excluded,
                                                              const QString &label, QRandomGenerator &random)
{
    const std::optional<Pool> which = poolFor(label);
    return which ? getRandomDistractors(count, excluded, *which, random) : QStringList();
}

QStringList PosClassifiedDistractorPool::getRandomDistractors(qsizetype count, const QString &excluded, Pool which,
                                                              QRandomGenerator &random)
{
    if (count <= 0)
        return {};
    const QStringList &texts = pool(which);
    const qsizetype size = texts.size();
    // Half the pool or more is wanted: 3 of 6 shuffles a copy, 3 of 7 goes on to the single draws.
    // An empty pool also ends here, so the draws below never work with a size of 0.
    if (count * 2 >= size) {
        QStringList rest = texts;
        rest.removeAll(excluded);
        std::shuffle(rest.begin(), rest.end(), random);
        // Removing the excluded text can leave fewer than count, and first() must not be asked for
        // more than the list holds.
        return rest.first(std::min(count, rest.size()));
    }
    // Few of many: draw positions until enough are found; the same uniform
    // order a full shuffle would give, without copying the pool.
    QStringList out;
    QSet<qsizetype> taken;
    // Fewer than count positions are taken while this runs, and count is under half of size, so
    // more than half of the positions are still untaken at each draw.
    while (out.size() < count) {
        const qsizetype at = qsizetype(random.bounded(quint64(size)));
        if (taken.contains(at) || texts.at(at) == excluded)
            continue;
        taken.insert(at);
        out.append(texts.at(at));
    }
    return out;
}
