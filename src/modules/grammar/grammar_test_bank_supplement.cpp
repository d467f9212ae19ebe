/*
 * Serves a topic's supplementary questions from a table that the first request fills for the whole
 * id list, so later requests are plain lookups. An id missing from that list finds nothing, even
 * if a file exists for it.
 */
#include "grammar_test_bank_supplement.h"

#include "modules/grammar/grammar_test_bank.h"

namespace GrammarTestBankSupplement {

QList<GrammarQuestion> getSupplementTests(const QString &topicId)
{
    static const QHash<QString, QList<GrammarQuestion>> banks = GrammarBanks::readByTopic(u"supplement"_qs, topicIds());
    return banks.value(topicId);
}

const QStringList &topicIds()
{
    static const QStringList all{
        u"complex_sentences"_qs,  u"mood_modality"_qs,         u"lexical_grammar"_qs,    u"phonetic_grammar"_qs,
        u"stylistic_grammar"_qs,  u"noun_cases"_qs,            u"verb_aspects"_qs,       u"word_order"_qs,
        u"noun_gender_number"_qs, u"noun_declension_types"_qs, u"pronoun_declension"_qs,
    };
    return all;
}

QString fileOf(const QString &topicId)
{
    // The prefix must match the kind given to readByTopic, or this would name another file than
    // the one read.
    return GrammarBanks::fileOf(u"supplement_"_qs + topicId);
}

} // namespace GrammarTestBankSupplement
