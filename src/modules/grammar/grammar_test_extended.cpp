/*
 * Looks up a topic's extended questions in a table that the first call builds from the listed
 * topics. The table is not filled again while the program runs.
 */
#include "grammar_test_extended.h"

#include "modules/grammar/grammar_test_bank.h"

namespace GrammarTestExtended {

QList<GrammarQuestion> getAllExtendedTests(const QString &topicId)
{
    static const QHash<QString, QList<GrammarQuestion>> banks = GrammarBanks::readByTopic(u"extended"_qs, topicIds());
    return banks.value(topicId);
}

const QStringList &topicIds()
{
    static const QStringList all{
        u"noun_cases"_qs,          u"verbs_of_motion"_qs, u"prepositions"_qs,    u"tenses"_qs,
        u"adjective_agreement"_qs, u"numerals"_qs,        u"impersonal_sentences"_qs, u"reported_speech"_qs,
        u"hypothetical_wishes"_qs, u"emphasis_focus"_qs,
    };
    return all;
}

QString fileOf(const QString &topicId)
{
    // This prefix and the kind passed to readByTopic must stay the same, since both lead to the
    // bank's file name.
    return GrammarBanks::fileOf(u"extended_"_qs + topicId);
}

} // namespace GrammarTestExtended
