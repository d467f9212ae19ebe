/*
 * Feeds JSON literals to the fromJson readers of the morphology answers and compares the resulting
 * records, or the refusal to build one, with what is expected. Tests on field values call fromJson
 * directly and walk the nested shared parts. The table-driven tests on kinds go through a small
 * template that turns a MorphologyReadError into false, so a row needs just a JSON text and a
 * flag. Nothing is shared between the tests, so they can run in any order.
 */
#include "domain/morphology/smart_analysis_result.h"
#include "test_support.h"

#include <QTest>

namespace {
// Turns the reader's exception into a flag the data rows can state. MorphologyReadError is the one
// type caught, so an unrelated exception escapes and cannot pass for an expected false.
template<class R>
bool reads(const char *json)
{
    try {
        // The record is thrown away, because the question is whether reading throws. Its values
        // are checked in the other tests.
        R::fromJson(Json::parse(json));
        return true;
    } catch (const MorphologyReadError &) {
        return false;
    }
}
} // namespace

// The readers of the morphology server's answers: absent values give their
// defaults and every part exists; a value of the wrong kind fails the whole
// answer, also under a key that is not kept.
class TestMorphologyRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyObjectGivesAFullRecord()
    {
        const SmartAnalysisResult result = SmartAnalysisResult::fromJson(Json::object());
        QCOMPARE(result.input, QString());
        // The language is a default that is not empty: without the key the record says "ru", and
        // the nested changes below do the same.
        QCOMPARE(result.language, u"ru"_qs);
        QCOMPARE(result.isKnown, false);
        QCOMPARE(result.primaryPos, QString());
        QCOMPARE(result.confidence, 0.0);
        // This check comes before the dereferences below. QVERIFY returns from the test on
        // failure, so a missing part is reported instead of being followed as a null pointer.
        QVERIFY(result.analysis && result.analysis->posTagging && result.analysis->stemLexeme
                && result.analysis->normalForms && result.analysis->spellCheck && result.analysis->comprehensiveChanges);
        QVERIFY(result.posTags().isEmpty());
        QVERIFY(result.normalForms().isEmpty());
        QVERIFY(result.analysis->stemLexeme->lexemes.isEmpty());
        QVERIFY(result.analysis->spellCheck->suggestions.isEmpty());
        const ComprehensiveChangesData &changes = *result.analysis->comprehensiveChanges;
        QCOMPARE(changes.language, u"ru"_qs);
        // The three paradigms are the exception to the parts that exist by default: without a key
        // they stay null. Code that asks whether the server sent a declension depends on that
        // difference.
        QVERIFY(!changes.nounDeclension && !changes.adjectiveDeclension && !changes.verbConjugation);
    }

    void nestedValuesAreRead()
    {
        // The literal mixes the accepted shapes: confidence is the integer 1 where a double is
        // kept, "case" and one "grammemes" are null, and the adjective declension is left out
        // while its two siblings are given.
        const SmartAnalysisResult result = SmartAnalysisResult::fromJson(Json::parse(R"({
            "input": "стола", "is_known": true, "primary_pos": "NOUN", "confidence": 1,
            "analysis": {
              "pos_tagging": {"pos_tags": [{"word": "стола", "pos": "NOUN", "grammemes": ["NOUN", "gent"], "case": null}]},
              "comprehensive_changes": {"normal_form": "стол",
                "noun_declension": {"cells": [{"case": "gent", "form": "стола"}]},
                "verb_conjugation": {"cells": [{"tense": "past", "gender": "masc", "form": "стлал"}]}},
              "stem_lexeme": {"lexemes": [{"word": "стол", "total_forms": 2,
                "lexeme_forms": [{"word": "стол", "grammemes": null}, {"word": "стола", "grammemes": ["gent"]}]}]},
              "normal_forms": {"normal_forms": ["стол"], "count": 1}}})"));
        // An integer in the JSON is accepted for a floating-point field, so 1 is read as 1.0.
        QCOMPARE(result.confidence, 1.0);
        QVERIFY(result.isKnown);
        QCOMPARE(result.posTags().size(), 1);
        QCOMPARE(result.posTags().first().grammemes, QStringList({u"NOUN"_qs, u"gent"_qs}));
        QCOMPARE(result.normalForms(), QStringList{u"стол"_qs});
        const ComprehensiveChangesData &changes = *result.analysis->comprehensiveChanges;
        QCOMPARE(changes.normalForm, u"стол"_qs);
        // A given paradigm becomes a non-null pointer while the one left out stays null. The check
        // also guards the dereference that follows.
        QVERIFY(changes.nounDeclension && !changes.adjectiveDeclension);
        const DeclensionCell &cell = changes.nounDeclension->cells.at(0);
        QCOMPARE(cell.grammaticalCase, std::optional(u"gent"_qs));
        // Keys missing from a cell give nullopt, not an empty string, so a cell without a number
        // can be told from one whose number is empty text.
        QCOMPARE(cell.number, std::nullopt);
        QCOMPARE(cell.gender, std::nullopt);
        QCOMPARE(cell.form, u"стола"_qs);
        QCOMPARE(changes.verbConjugation->cells.at(0).gender, std::optional(u"masc"_qs));
        QCOMPARE(changes.verbConjugation->cells.at(0).person, std::nullopt);
        const Lexeme &lexeme = result.analysis->stemLexeme->lexemes.at(0);
        QCOMPARE(lexeme.lexemeForms.size(), 2);
        // The null list of the first form reads as an empty one, and the entry itself still counts
        // among the two forms.
        QVERIFY(lexeme.lexemeForms.at(0).grammemes.isEmpty());
        QCOMPARE(lexeme.lexemeForms.at(1).word, u"стола"_qs);
    }

    // Whether a smart analysis is read at all.
    void smartAnalysisKinds_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        // Text is not converted: "1" in quotes is refused, although the number 1 is taken for the
        // same key.
        QTest::addRow("confidence as text") << QByteArray(R"({"confidence": "1"})") << false;
        // Null counts as absent and not as a wrong kind, so the default is used and the answer
        // still reads.
        QTest::addRow("confidence null") << QByteArray(R"({"confidence": null})") << true;
        QTest::addRow("input as number") << QByteArray(R"({"input": 5})") << false;
        QTest::addRow("known flag as number") << QByteArray(R"({"is_known": 1})") << false;
        QTest::addRow("analysis as text") << QByteArray(R"({"analysis": "x"})") << false;
        QTest::addRow("analysis null") << QByteArray(R"({"analysis": null})") << true;
        // One bad element is enough. "nomn" is fine, but the 3 beside it fails the list and with
        // it the whole analysis.
        QTest::addRow("grammemes with a number")
            << QByteArray(R"({"analysis": {"pos_tagging": {"pos_tags": [{"grammemes": ["nomn", 3]}]}}})") << false;
        QTest::addRow("grammemes null")
            << QByteArray(R"({"analysis": {"pos_tagging": {"pos_tags": [{"grammemes": null}]}}})") << true;
        QTest::addRow("a tag that is no object")
            << QByteArray(R"({"analysis": {"pos_tagging": {"pos_tags": ["NOUN"]}}})") << false;
        QTest::addRow("tags not a list") << QByteArray(R"({"analysis": {"pos_tagging": {"pos_tags": {}}}})") << false;
        QTest::addRow("unkept score as text")
            << QByteArray(R"({"analysis": {"pos_tagging": {"pos_tags": [{"score": "high"}]}}})") << false;
        QTest::addRow("unkept case as number")
            << QByteArray(R"({"analysis": {"pos_tagging": {"pos_tags": [{"case": 2}]}}})") << false;
        QTest::addRow("unkept total forms 2.5")
            << QByteArray(R"({"analysis": {"stem_lexeme": {"lexemes": [{"total_forms": 2.5}]}}})") << false;
        // The way the number is written decides, not its value: 2.0 equals 2 but parses as a
        // floating-point number, so it is refused like 2.5, while the plain 2 of the next row is
        // accepted.
        QTest::addRow("unkept total forms 2.0")
            << QByteArray(R"({"analysis": {"stem_lexeme": {"lexemes": [{"total_forms": 2.0}]}}})") << false;
        QTest::addRow("total forms 2") << QByteArray(R"({"analysis": {"stem_lexeme": {"lexemes": [{"total_forms": 2}]}}})")
                                       << true;
        QTest::addRow("unkept stem of the wrong kind")
            << QByteArray(R"({"analysis": {"stem_lexeme": {"stems": [{"stem": 1}]}}})") << false;
        QTest::addRow("unkept count as text")
            << QByteArray(R"({"analysis": {"normal_forms": {"count": "1"}}})") << false;
        // An empty list is not taken for a missing declension. The key must hold an object or
        // null.
        QTest::addRow("noun declension as list")
            << QByteArray(R"({"analysis": {"comprehensive_changes": {"noun_declension": []}}})") << false;
        QTest::addRow("cell gender as flag")
            << QByteArray(R"({"analysis": {"comprehensive_changes": {"adjective_declension": {"cells": [{"gender": true}]}}}})")
            << false;
        // Suggestions are the lenient spot: elements of unfit kinds do not fail the answer. Which
        // of them survive is tested in suggestions().
        QTest::addRow("suggestions of any kind")
            << QByteArray(R"({"analysis": {"spell_check": {"suggestions": [1, null, [], {"word": 2}]}}})") << true;
    }
    void smartAnalysisKinds()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        QCOMPARE(reads<SmartAnalysisResult>(json.constData()), read);
    }

    void suggestions_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("suggestions");
        // An object gives its "word", else its "suggestion", and one with neither is kept as
        // compact JSON text, so {"x": 1} becomes {"x":1}. The bare number 5 is dropped, which
        // leaves four entries out of five.
        QTest::addRow("texts, words, suggestions, objects")
            << QByteArray(R"({"suggestions": ["дом", {"word": "дым"}, {"suggestion": "мама"}, {"x": 1}, 5]})")
            << QStringList{u"дом"_qs, u"дым"_qs, u"мама"_qs, u"{\"x\":1}"_qs};
        // A "word" that is a number drops its object, but a null "word" counts as missing and lets
        // "suggestion" supply "сыр". The flag, the null and the inner list are dropped too.
        QTest::addRow("a word that is a number, null word")
            << QByteArray(R"({"suggestions": [{"word": 7}, {"word": null, "suggestion": "сыр"}, true, null, ["а"]]})")
            << QStringList{u"сыр"_qs};
        // Even a value that is no list gives an empty result here, where a pos_tags of the wrong
        // kind would throw.
        QTest::addRow("not a list") << QByteArray(R"({"suggestions": "дом"})") << QStringList();
        QTest::addRow("missing") << QByteArray(R"({"is_known": true})") << QStringList();
    }
    void suggestions()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, suggestions);
        QCOMPARE(SpellCheckResult::fromJson(Json::parse(json.constData())).suggestions, suggestions);
        // Each row is a complete spell check object, so it can be spliced in as the value of
        // "spell_check", and the two closing braces end "analysis" and the root. The same
        // suggestions must come out by both ways of reading.
        const QByteArray nested = R"({"analysis": {"spell_check": )" + json + "}}";
        QCOMPARE(SmartAnalysisResult::fromJson(Json::parse(nested.constData())).analysis->spellCheck->suggestions,
                 suggestions);
    }

    void rootAspect()
    {
        // The four entries take the aspect through its cases: "impf", "perf", an empty text and no
        // key at all.
        const RootAspectAnalysisResult result = RootAspectAnalysisResult::fromJson(Json::parse(R"({
            "input": "делать", "is_known": true, "root_analysis": [
              {"word": "делать", "root": "дел", "stem": "дела", "aspect": "impf",
               "aspect_pair": {"aspect": "perf", "word": "сделать", "score": 0.9}, "grammemes": ["INFN"]},
              {"word": "дело", "aspect": "perf"},
              {"word": "делу", "aspect": ""},
              {"word": "дел"}]})"));
        QCOMPARE(result.rootAnalysis.size(), 4);
        const RootAspectAnalysis &first = result.rootAnalysis.at(0);
        QCOMPARE(first.root, u"дел"_qs);
        QCOMPARE(first.aspectName(), std::optional(u"未完成体"_qs));
        // The pair is optional, so it is checked before its word is read.
        QVERIFY(first.aspectPair);
        QCOMPARE(first.aspectPair->word, u"сделать"_qs);
        QCOMPARE(result.rootAnalysis.at(1).aspectName(), std::optional(u"完成体"_qs));
        // An empty aspect still gets the imperfective name. The missing key of the last entry is
        // what gives no name.
        QCOMPARE(result.rootAnalysis.at(2).aspectName(), std::optional(u"未完成体"_qs));
        QCOMPARE(result.rootAnalysis.at(3).aspectName(), std::nullopt);
        QVERIFY(!result.rootAnalysis.at(3).aspectPair);
    }

    void rootAspectKinds_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        QTest::addRow("aspect pair as text") << QByteArray(R"({"root_analysis": [{"aspect_pair": "сделать"}]})") << false;
        QTest::addRow("aspect pair null") << QByteArray(R"({"root_analysis": [{"aspect_pair": null}]})") << true;
        // The pair's score is checked although it is not kept, so a bad value inside the optional
        // pair fails the whole answer instead of merely dropping the pair.
        QTest::addRow("unkept pair score as text")
            << QByteArray(R"({"root_analysis": [{"aspect_pair": {"score": "x"}}]})") << false;
        QTest::addRow("unkept tense as number") << QByteArray(R"({"root_analysis": [{"tense": 1}]})") << false;
        QTest::addRow("unkept language as number") << QByteArray(R"({"language": 1})") << false;
    }
    void rootAspectKinds()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        QCOMPARE(reads<RootAspectAnalysisResult>(json.constData()), read);
    }

    // The three paradigm answers and the comprehensive changes share the cell rules.
    void paradigmsAndChanges()
    {
        const char *cells = R"({"input": "новый", "pos": "ADJF", "cells": [{"case": "gent", "number": "sing", "gender": "masc", "form": "нового"}]})";
        const AdjectiveDeclensionResult adjective = AdjectiveDeclensionResult::fromJson(Json::parse(cells));
        QCOMPARE(adjective.cells.size(), 1);
        QCOMPARE(adjective.cells.at(0).gender, std::optional(u"masc"_qs));
        // A bad cell value fails the declension and the verb table alike: a number as form, a list
        // as person.
        QVERIFY(!reads<DeclensionResult>(R"({"cells": [{"form": 3}]})"));
        QVERIFY(!reads<VerbConjugationResult>(R"({"cells": [{"person": []}]})"));
        // Here the changes are the root object, not nested under "analysis". An empty "cells"
        // still gives a declension, one with no cells, while null gives none.
        const ComprehensiveChangesResult changes = ComprehensiveChangesResult::fromJson(
            Json::parse(R"({"input": "дом", "noun_declension": {"cells": []}, "verb_conjugation": null})"));
        QVERIFY(changes.nounDeclension && !changes.verbConjugation && !changes.adjectiveDeclension);
        QVERIFY(!reads<ComprehensiveChangesResult>(R"({"adjective_declension": 1})"));
    }
};

// Q_OBJECT in a .cpp needs the .moc include that follows. It supplies the meta-object through
// which QTest finds the private slots.
QY_REGISTER_TEST(TestMorphologyRecords);
#include "tst_morphology_records.moc"
