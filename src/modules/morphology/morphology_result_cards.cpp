/*
 * Unpacks the record inside a QVariant into what a result card draws. Three of the cards share one
 * template that copies the head and leaves the rows empty; the declension card is built
 * separately, because its title depends on the part of speech and it also carries table rows.
 */
#include "morphology_result_cards.h"

namespace {

template<class T>
MorphologyResultCardView morphologyCardHead(const QVariant &value, const QString &title)
{
    // This check has to come first: `value` on a variant of another kind yields a default record,
    // which would show as a present but empty card.
    if (!value.canConvert<T>())
        return {};
    const T record = value.value<T>();
    return {true, title, record.normalForm, record.pos, {}};
}

} // namespace

MorphologyResultCardView MorphologyResultCards::declension(const QVariant &result)
{
    if (!result.canConvert<DeclensionResult>())
        return {};
    const DeclensionResult record = result.value<DeclensionResult>();
    return {true, MorphologyTables::declensionTitle(record.pos), record.normalForm, record.pos,
            MorphologyTables::cardRows(record.cells)};
}

MorphologyResultCardView MorphologyResultCards::adjectiveDeclension(const QVariant &result)
{
    return morphologyCardHead<AdjectiveDeclensionResult>(result, QStringLiteral("形容词变格"));
}

MorphologyResultCardView MorphologyResultCards::verbConjugation(const QVariant &result)
{
    return morphologyCardHead<VerbConjugationResult>(result, QStringLiteral("动词变位"));
}

MorphologyResultCardView MorphologyResultCards::comprehensiveChanges(const QVariant &result)
{
    return morphologyCardHead<ComprehensiveChangesResult>(result, QStringLiteral("全面变化"));
}
