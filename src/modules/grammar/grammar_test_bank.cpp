/*
 * Serves grammar test questions from one content file per bank. The topic banks are loaded
 * together on the first request for one of them and kept in a hash; the comprehensive bank is held
 * apart and loaded on its own first use. The getters then return lists out of these stores.
 * GrammarBanks supplies the shared steps: naming a file, reading it and giving questions new ids.
 */
#include "grammar_test_bank.h"

#include "base/model/content_reader.h"

#include <QHash>

namespace {
const QString motionVerbs = QStringLiteral("motion_verbs");
const QString verbsOfMotion = QStringLiteral("verbs_of_motion");
const QString comprehensive = QStringLiteral("comprehensive");

// The topic banks by topic id. "verbs_of_motion" opens with the fifteen
// questions of "motion_verbs" under its own ids, so its file holds the rest.
const QHash<QString, QList<GrammarQuestion>> &topicBanks()
{
    static const QHash<QString, QList<GrammarQuestion>> banks = [] {
        QHash<QString, QList<GrammarQuestion>> byTopic;
        // The comprehensive bank is left out, so asking getAdvancedTests for that name gives an
        // empty list.
        for (const QString &name : GrammarBanks::names()) {
            if (name != comprehensive)
                byTopic.insert(name, GrammarBanks::read(name));
        }
        // This has to follow the loop, since it joins two banks already read. The "motion_verbs"
        // entry keeps its own ids and topic, because renumbered works on a copy.
        byTopic[verbsOfMotion] =
            GrammarBanks::renumbered(byTopic.value(motionVerbs), u"motion_verb"_qs, verbsOfMotion)
            + byTopic.value(verbsOfMotion);
        return byTopic;
    }();
    return banks;
}
} // namespace

namespace GrammarBanks {

QString fileOf(const QString &name)
{
    // For "tenses" this gives "modules/grammar/grammar_bank_tenses.json".
    return u"modules/grammar/grammar_bank_"_qs + name + u".json"_qs;
}

QList<GrammarQuestion> read(const QString &name)
{
    return Content::load<GrammarQuestion>(fileOf(name));
}

QList<GrammarQuestion> renumbered(QList<GrammarQuestion> questions, const QString &prefix, const QString &topicId,
                                  int first)
{
    // Ids follow the position in the list: with the prefix "x" and first 16, the first two
    // questions become "x_16" and "x_17". Their former ids and topic ids are lost.
    for (qsizetype i = 0; i < questions.size(); ++i) {
        questions[i].id = prefix + u'_' + QString::number(first + i);
        questions[i].topicId = topicId;
    }
    return questions;
}

// Reads the bank named kind_topicId for each id but files it under the bare topic id. Nothing is
// cached, so every call loads the files again.
QHash<QString, QList<GrammarQuestion>> readByTopic(const QString &kind, const QStringList &topicIds)
{
    QHash<QString, QList<GrammarQuestion>> byTopic;
    for (const QString &topicId : topicIds)
        byTopic.insert(topicId, read(kind + u'_' + topicId));
    return byTopic;
}

// topicBanks loads whatever is listed, so a new topic bank needs its name here before
// getAdvancedTests can find it.
const QStringList &names()
{
    static const QStringList all{
        u"complex_sentences"_qs, u"mood_modality"_qs,  u"lexical_grammar"_qs,      u"noun_cases"_qs,
        u"verb_aspects"_qs,      u"adjective_agreement"_qs, u"pronouns"_qs,        u"numerals"_qs,
        u"prepositions"_qs,      u"verbs_of_motion"_qs, u"tenses"_qs,              u"action_verbs"_qs,
        u"motion_verbs"_qs,      u"impersonal_sentences"_qs, u"particles"_qs,      u"comprehensive"_qs,
    };
    return all;
}

} // namespace GrammarBanks

namespace GrammarTestBank {

QList<GrammarQuestion> getAdvancedTests(const QString &topicId)
{
    // An id without a bank gives an empty list, not an error.
    return topicBanks().value(topicId);
}

QList<GrammarQuestion> getComprehensiveTests()
{
    static const QList<GrammarQuestion> questions = GrammarBanks::read(comprehensive);
    return questions;
}

} // namespace GrammarTestBank

namespace GrammarTestBankPart2 {

QList<GrammarQuestion> getMotionVerbsTests()
{
    return topicBanks().value(motionVerbs);
}

QList<GrammarQuestion> getParticlesTests()
{
    return topicBanks().value(u"particles"_qs);
}

QList<GrammarQuestion> getImpersonalSentencesTests()
{
    return topicBanks().value(u"impersonal_sentences"_qs);
}

} // namespace GrammarTestBankPart2
