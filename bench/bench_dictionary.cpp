// The local part of one dictionary look-up, and the result view's first frame
// after the answer, for a large entry: 40 senses and examples, 23 lexeme forms;
// reading the smart analysis of a verb with 250 lexeme forms (at most 3 ms).
#include "domain/dictionary/dictionary_entry_adapter.h"
#include "domain/dictionary/dictionary_result_cards.h"
#include "domain/dictionary/query_input.h"
#include "domain/morphology/morphology_panel_state.h"
#include "domain/morphology/morphology_service.h"
#include "modules/dictionary/dictionary_copy_text.h"
#include "quick_first_frame.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Prepared answers, one for a noun and one for a verb, feed five timings: the local look-up, the
// reading of an analysis, the building of the morphology panel's cache, a repeated hand-over of
// the same result, and the result view's first frame. The answers are made as text or bytes before
// the loops, so where reading them is the thing measured, the parse stands inside the loop, and
// elsewhere outside it. The look-up and the first frame use the same dictionary entry, which keeps
// their figures comparable.
std::string answerText()
{
    Json examples = Json::array();
    std::string senses;
    std::string meaning;
    for (int i = 0; i < 40; ++i) {
        examples.push_back({{"russian", "Это пример номер " + std::to_string(i) + " со словом дом."},
                            {"chinese", "这是第" + std::to_string(i) + "个例句。"}});
        // The separator goes before each sense but the first, giving 义项0；义项1 with none at the
        // ends.
        senses += (i ? "；" : "") + ("义项" + std::to_string(i));
        meaning += "含义" + std::to_string(i) + "。";
    }
    Json inflections = Json::array();
    for (int i = 0; i < 23; ++i)
        inflections.push_back({{"case", "格" + std::to_string(i)}, {"form", "дом" + std::to_string(i)}});
    const Json content{{"type", "word"}, {"translation", senses}, {"original_form", "дом"}, {"russian", "дом"},
                       {"pronunciation", {{"transcription", "[dom]"}}},
                       {"grammar", {{"part_of_speech", "名词"}, {"gender", "阳性"}, {"inflections", inflections}}},
                       {"usage", {{"examples", examples}, {"expressions", examples}}},
                       {"related_words", {{"synonyms", {"жилище", "здание"}}}},
                       {"ai_explanation", {{"detailed_meaning", meaning}, {"usage_guide", meaning}}}};
    Json items = Json::array();
    // Three items share the same content, and the one whose query word equals the looked-up word
    // stands last, behind two near forms.
    for (const char *word : {"дома", "домик", "дом"})
        items.push_back({{"id", 7}, {"queryWord", word}, {"translation", senses}, {"contentJson", content}});
    return Json{{"success", true}, {"code", 2000}, {"data", items}}.dump();
}

SmartAnalysisResult analysis()
{
    Json forms = Json::array();
    for (int i = 0; i < 23; ++i)
        forms.push_back({{"word", "дом" + std::to_string(i)}});
    // Json::array around the lexeme makes the field a list of one; bare braces could be read as an
    // object or as the lexeme itself.
    return SmartAnalysisResult::fromJson(
        {{"primary_pos", "NOUN"},
         {"analysis", {{"stem_lexeme", {{"lexemes", Json::array({{{"word", "дом"}, {"lexeme_forms", forms}}})}}}}}});
}

DictionaryData lookedUp()
{
    // Dereferenced without a test, so the answer above must go on holding an item that matches
    // this word.
    return *DictionaryEntryAdapter::entryFromBody(QStringLiteral("дом"), Json::parse(answerText()));
}

// Validation, matching and adaptation of the answer, the cards' data and the
// morphology lines.
void BM_LocalLookUp(benchmark::State &state)
{
    // The answer's text and the morphology are ready before the loop; parsing the text is timed,
    // making it is not.
    const std::string text = answerText();
    const SmartAnalysisResult morphology = analysis();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QueryInput::isValidInput(QStringLiteral("дом")));
        const std::optional<DictionaryData> entry =
            DictionaryEntryAdapter::entryFromBody(QStringLiteral("дом"), Json::parse(text));
        benchmark::DoNotOptimize(DictionaryResultCards::buildView(*entry, QColor(u"#6C5CE7"_qs), QColor(u"#2D3436"_qs)));
        benchmark::DoNotOptimize(DictionaryCopyText::morphologyLines(morphology));
    }
    // The label only prints the budget beside the result; a slower run does not fail.
    state.SetLabel("budget 16 ms");
}
BENCHMARK(BM_LocalLookUp)->Unit(benchmark::kMillisecond);

// The body of a verb's smart analysis: 250 lexeme forms with their grammemes,
// tags and a conjugation.
QByteArray verbAnalysisBody()
{
    Json forms = Json::array();
    Json cells = Json::array();
    for (int i = 0; i < 250; ++i) {
        forms.push_back({{"word", "делал" + std::to_string(i)},
                         {"grammemes", {"VERB", "impf", "tran", "masc", "sing", "past", "indc"}},
                         {"tag", "VERB,impf,tran masc,sing,past,indc"}});
        // Only the first 30 rounds add a table cell, so the body has 250 lexeme forms but 30
        // conjugation cells.
        if (i < 30)
            cells.push_back({{"tense", "past"}, {"number", "sing"}, {"gender", "masc"}, {"form", "делал"}});
    }
    const Json tag{{"word", "делать"}, {"pos", "INFN"}, {"grammemes", {"INFN", "impf", "tran"}},
                   {"normal_form", "делать"}, {"score", 1.0}, {"is_known", true}};
    const Json body{{"input", "делать"}, {"language", "ru"}, {"is_known", true}, {"primary_pos", "INFN"},
                    {"confidence", 0.98},
                    {"analysis",
                     {{"pos_tagging", {{"pos_tags", Json::array({tag})}}},
                      {"comprehensive_changes", {{"verb_conjugation", {{"cells", cells}}}}},
                      {"stem_lexeme", {{"lexemes", Json::array({{{"word", "делать"}, {"lexeme_forms", forms},
                                                                   {"total_forms", 250}}})}}},
                      {"normal_forms", {{"normal_forms", {"делать"}}, {"count", 1}}},
                      {"spell_check", {{"suggestions", Json::array()}}}}}};
    // Handed out as bytes, the shape a network reply has, so that callers parse it themselves.
    return QByteArray::fromStdString(body.dump());
}

// From the answer's bytes to the shared record, as the client reads it.
void BM_ReadVerbAnalysis(benchmark::State &state)
{
    const QByteArray body = verbAnalysisBody();
    for (auto _ : state) {
        // Parses straight from the byte array's memory through a begin and an end pointer, with no
        // string copy in the timing.
        const Json json = Json::parse(body.constData(), body.constData() + body.size());
        Shared<SmartAnalysisResult> result = std::make_shared<const SmartAnalysisResult>(SmartAnalysisResult::fromJson(json));
        benchmark::DoNotOptimize(MorphologyService::withPronounDeclension(std::move(result), QStringLiteral("делать")));
    }
}
BENCHMARK(BM_ReadVerbAnalysis)->Unit(benchmark::kMillisecond);

// The morphology panel's cache for that verb: word classes, tables, lexeme cards.
void BM_MorphologyPanelCache(benchmark::State &state)
{
    const QByteArray body = verbAnalysisBody();
    // Read once before the loop, so the JSON work stays out of the panel's figure.
    const SmartAnalysisResult result = SmartAnalysisResult::fromJson(Json::parse(body.constData(), body.constData() + body.size()));
    for (auto _ : state) {
        // A new panel each round starts with no cache. A panel kept across rounds would be given
        // the same result again, which is the case the redraw benchmark measures.
        MorphologyPanelState panel;
        panel.setResult(result);
        benchmark::DoNotOptimize(panel.cacheVersion());
    }
}
BENCHMARK(BM_MorphologyPanelCache)->Unit(benchmark::kMillisecond);

// A host redraw that hands the panel the same result: nothing is made again.
void BM_MorphologyPanelRedraw(benchmark::State &state)
{
    const QByteArray body = verbAnalysisBody();
    // Wrapped once, so each call passes the very same value and the conversion into a QVariant is
    // not timed.
    const QVariant result = QVariant::fromValue(
        SmartAnalysisResult::fromJson(Json::parse(body.constData(), body.constData() + body.size())));
    MorphologyPanelState panel;
    // This first hand-over builds the cache before timing starts and brings its version to 1; the
    // loop then measures only repeats.
    panel.setSmartResult(result);
    for (auto _ : state)
        panel.setSmartResult(result);
    // A version still at 1 shows that no repeat rebuilt the cache. At any other value the timing
    // would be of rebuilding, so the run is reported as an error.
    if (panel.cacheVersion() != 1)
        state.SkipWithError("the redraw made the cache again");
}
BENCHMARK(BM_MorphologyPanelRedraw)->Unit(benchmark::kMicrosecond);

// From the entry handed to the result view to its first frame, offscreen.
void BM_ResultFirstFrame(benchmark::State &state)
{
    QQmlEngine engine;
    // The program's QML modules are looked up among the compiled-in resources, so the import below
    // needs this path.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The entry property starts out undefined, and the widget is bound to it, so setting the
    // property on the window is enough to give the view its data.
    component.setData("import QtQuick\nimport Queyan.Domain.Dictionary\n"
                      "Window { width: 800; height: 800; visible: true\n"
                      "  property var entry\n"
                      "  DictionaryResultWidget { anchors.fill: parent; dictionaryData: entry } }",
                      QUrl(QStringLiteral("qrc:/bench/Result.qml")));
    // create() leaves ownership with the caller, hence the unique_ptr. It returns null when the
    // QML does not load, and the component then holds the reason.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    // The name passed must match the property declared in the QML above. An empty value goes with
    // the filled entry, and the entry is adapted here, ahead of the measuring.
    QuickFirstFrame::measure(state, *window, "entry", QVariant(), QVariant::fromValue(lookedUp()));
    state.SetLabel("budget 50 ms");
}
// With manual time the library reports the durations the measuring code sets, not the length of a
// whole loop round.
BENCHMARK(BM_ResultFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return QuickFirstFrame::run(argc, argv);
}
