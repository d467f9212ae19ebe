/*
 * Runs the real analysis controller against a scripted service and checks what it asks, shows and
 * copies. A test fills a Script with answers and failure flags, makeController hands it over, and
 * analyzeAndWait enters a word and lets the event loop run until loading ends. The Script's log of
 * requests tells which steps ran, and a Gate keeps a run open midway. init puts a fake clock and a
 * recording clipboard in place before each test, and cleanup takes them out once the controller is
 * gone.
 */
#include "domain/morphology/morphology_service.h"
#include "fake_clock.h"
#include "framework/notice_center.h"
#include "modules/morphology/morphology_analysis_controller.h"
#include "modules/morphology/morphology_copy_text.h"
#include "platform/share_platform.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace MorphologyControllerTest {

// A morphology server that answers from its script and notes each request
// as "operation word [pos]". While `held` is set, a smart analysis waits for
// `release`.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void release();
};

// An empty Shared is the answer of a request that failed. Each flag fails one operation and leaves
// the others working, so a test can break a single step of a run.
struct Script : MorphologyService
{
    // Held through a shared_ptr so that the const methods can append to it; a copy of the Script
    // writes to the same list.
    std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();
    Json smart = Json::object();
    bool smartFails = false;
    bool declensionFails = false;
    bool adjectiveFails = false;
    bool verbFails = false;
    bool rootAspectFails = false;
    bool comprehensiveFails = false;
    Json comprehensive = Json::object();
    // A QPointer turns null when the Gate dies, and with a null gate the answer comes without a
    // wait.
    QPointer<Gate> gate;

    QCoro::Task<Shared<SmartAnalysisResult>> smartAnalysis(QString word, QString language) const override
    {
        calls->append(u"smart " + word + u' ' + language);
        // The answer and the flag are copied into the coroutine before it may wait.
        // controllerGoneMidRun destroys the controller during that wait, so the lines after
        // co_await use only these copies and `word`, and no member of a Script that may be gone.
        const Json answer = smart;
        const bool fails = smartFails;
        if (gate)
            co_await qCoro(gate.data(), &Gate::release);
        if (fails)
            co_return {};
        Json body = answer;
        // The asked word replaces any input in the scripted JSON, so newestRunWins can tell from a
        // result which run it came from.
        body["input"] = word.toStdString();
        co_return std::make_shared<const SmartAnalysisResult>(SmartAnalysisResult::fromJson(body));
    }
    QCoro::Task<Shared<DeclensionResult>> declension(QString word, QString, std::optional<QString> pos) const override
    {
        // A request without a part of speech is noted with "-", so an entry such as "declension
        // книга NOUN" proves that the tag was passed on.
        calls->append(u"declension " + word + u' ' + pos.value_or(u"-"_qs));
        if (declensionFails)
            co_return {};
        // The record has a normal form but no cells, so cells found in the controller's declension
        // cannot come from here; comprehensiveNounDeclensionFillsBoth relies on that.
        co_return std::make_shared<const DeclensionResult>(
            DeclensionResult::fromJson({{"normal_form", word.toStdString()}, {"pos", "NOUN"}}));
    }
    QCoro::Task<Shared<AdjectiveDeclensionResult>> adjectiveDeclension(QString word, QString) const override
    {
        calls->append(u"adjective " + word);
        if (adjectiveFails)
            co_return {};
        co_return std::make_shared<const AdjectiveDeclensionResult>(AdjectiveDeclensionResult::fromJson(Json::object()));
    }
    QCoro::Task<Shared<VerbConjugationResult>> verbConjugation(QString word, QString) const override
    {
        calls->append(u"verb " + word);
        if (verbFails)
            co_return {};
        co_return std::make_shared<const VerbConjugationResult>(VerbConjugationResult::fromJson(Json::object()));
    }
    QCoro::Task<Shared<RootAspectAnalysisResult>> rootAspectAnalysis(QString word, QString) const override
    {
        calls->append(u"root " + word);
        if (rootAspectFails)
            co_return {};
        // The analysis is the same for whatever word is asked: imperfective, with the perfective
        // partner сделать, which the verb row of copyTexts expects in the copied text.
        co_return std::make_shared<const RootAspectAnalysisResult>(RootAspectAnalysisResult::fromJson(
            {{"input", word.toStdString()},
             {"root_analysis", Json::array({{{"root", "дел"}, {"aspect", "impf"}, {"aspect_pair", {{"aspect", "perf"}, {"word", "сделать"}}}}})}}));
    }
    QCoro::Task<Shared<ComprehensiveChangesResult>> comprehensiveChanges(QString word) const override
    {
        calls->append(u"comprehensive " + word);
        if (comprehensiveFails)
            co_return {};
        co_return std::make_shared<const ComprehensiveChangesResult>(ComprehensiveChangesResult::fromJson(comprehensive));
    }
};

using Toasts = TestSupport::ToastLog;

} // namespace MorphologyControllerTest

using namespace MorphologyControllerTest;

// The morphology page's controller: the word check, the requests by part of
// speech, a toast for each failed step, the newest run winning, and the text
// it copies.
class TestMorphologyAnalysisController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<MorphologyAnalysisController> m_controller;
    // Borrowed from the service handed to m_controller. It is set by makeController, must not be
    // used once the controller is reset, and lets a test read the log or change the script during
    // a run.
    Script *m_script = nullptr;
    QStringList m_clipboard;

    // A controller over `script`; the requests it sends land in `script.calls`.
    void makeController(Script script)
    {
        m_controller = std::make_unique<MorphologyAnalysisController>();
        auto owned = std::make_unique<Script>(std::move(script));
        // Taken before the move, as `owned` is null afterwards.
        m_script = owned.get();
        m_controller->setService(std::move(owned));
    }
    void analyzeAndWait(const QString &word)
    {
        m_controller->updateQuery(word);
        m_controller->analyze();
        QTRY_VERIFY(!m_controller->isLoading());
    }
    static Script scriptFor(const char *pos)
    {
        Script script;
        // The JSON keeps its own copy of `pos`, so callers may pass the c_str() of a temporary
        // string.
        script.smart = {{"primary_pos", pos}, {"is_known", true}};
        return script;
    }

private Q_SLOTS:
    void init()
    {
        // Each test later than the last, so the toasts' repeat rule hides none.
        static qint64 start = 1'700'000'000'000;
        // The start is static and grows before it is used: the first run begins at
        // 1'700'003'600'000 and the next one 3'600'000 later. Each row of a data table is a run of
        // its own here.
        start += 3'600'000;
        m_clock = std::make_unique<FakeClock>(start);
        m_clipboard.clear();
        SharePlatform::Backend backend;
        // The lambda holds `this`, so cleanup has to put an empty backend in its place before the
        // test object goes.
        backend.copyText = [this](const QString &text) { m_clipboard.append(text); };
        SharePlatform::setBackend(backend);
    }
    void cleanup()
    {
        // The pointer is cleared first, because resetting the controller may destroy what it
        // points to. The backend and the clock go after the controller, so both are still there
        // while it is being destroyed.
        m_script = nullptr;
        m_controller.reset();
        SharePlatform::setBackend({});
        m_clock.reset();
    }

    // The query column fixes the trimming: outer spaces go, three spaces leave an empty query, and
    // a refused text stays in the query as typed. Being Cyrillic is not enough, as the ї row
    // shows, while a hyphen passes even alone.
    void inputCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("toast"); // empty: analysed
        const QString refused = u"提示:仅支持俄语单词分析，标点符号将被自动过滤"_qs;
        QTest::addRow("spaces around") << u"  книга "_qs << u"книга"_qs << QString();
        QTest::addRow("ё") << u"ёлка"_qs << u"ёлка"_qs << QString();
        QTest::addRow("hyphenated") << u"из-за"_qs << u"из-за"_qs << QString();
        QTest::addRow("a lone hyphen is sent") << u"-"_qs << u"-"_qs << QString();
        QTest::addRow("Ukrainian ї") << u"їжак"_qs << u"їжак"_qs << refused;
        QTest::addRow("two words") << u"мой дом"_qs << u"мой дом"_qs << refused;
        QTest::addRow("latin") << u"dom"_qs << u"dom"_qs << refused;
        QTest::addRow("empty") << u"   "_qs << QString() << u"提示:请输入俄语单词"_qs;
    }
    void inputCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        QFETCH(QString, toast);
        // An adverb asks for nothing after the smart analysis, so an accepted word leaves exactly
        // one entry in the log.
        makeController(scriptFor("ADVB"));
        Toasts toasts;
        analyzeAndWait(typed);
        QCOMPARE(m_controller->query(), query);
        if (toast.isEmpty()) {
            QCOMPARE(*m_script->calls, QStringList{u"smart "_qs + query + u" ru"_qs});
            QVERIFY(m_controller->hasAnyResult());
        } else {
            QVERIFY(m_script->calls->isEmpty());
            QCOMPARE(toasts.shown(), QStringList{toast});
        }
    }

    // The expected lists leave out the smart analysis that comes before them. ADVPRO contains both
    // ADV and PRO; its row fixes that the pronoun reading wins, so a declension is asked where
    // ADVB asks for nothing.
    void requestsByPartOfSpeech_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("requests");
        QTest::addRow("NOUN") << u"NOUN"_qs << QStringList{u"declension книга NOUN"_qs};
        QTest::addRow("ADJF") << u"ADJF"_qs << QStringList{u"adjective книга"_qs};
        QTest::addRow("VERB") << u"VERB"_qs << QStringList{u"verb книга"_qs, u"root книга"_qs};
        QTest::addRow("INFN") << u"INFN"_qs << QStringList{u"verb книга"_qs, u"root книга"_qs};
        QTest::addRow("NPRO sent as the pos") << u"NPRO"_qs << QStringList{u"declension книга NPRO"_qs};
        QTest::addRow("ADVPRO is a pronoun first") << u"ADVPRO"_qs << QStringList{u"declension книга ADVPRO"_qs};
        QTest::addRow("ADVB") << u"ADVB"_qs << QStringList();
        QTest::addRow("PREP") << u"PREP"_qs << QStringList();
        QTest::addRow("empty: comprehensive changes") << QString() << QStringList{u"comprehensive книга"_qs};
    }
    void requestsByPartOfSpeech()
    {
        QFETCH(QString, pos);
        QFETCH(QStringList, requests);
        makeController(scriptFor(pos.toStdString().c_str()));
        analyzeAndWait(u"книга"_qs);
        // Lists compare in order, so for a verb the conjugation must be asked before the root
        // analysis.
        QCOMPARE(m_script->calls->mid(1), requests);
        QCOMPARE(m_script->calls->first(), u"smart книга ru"_qs);
    }

    void toastsOfFailedSteps_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("kept"); // results left: s d a v c r
        QTest::addRow("smart") << u"NOUN"_qs << u"smart"_qs << u"错误:智能分析失败"_qs << QStringList();
        QTest::addRow("declension") << u"NOUN"_qs << u"declension"_qs << u"错误:变格分析失败"_qs << QStringList{u"s"_qs};
        QTest::addRow("adjective") << u"ADJF"_qs << u"adjective"_qs << u"错误:形容词变格分析失败"_qs << QStringList{u"s"_qs};
        // The two requests of a verb do not depend on each other: when the conjugation fails the
        // root result is still kept, and when the root analysis fails the conjugation stays and
        // the user is told nothing.
        QTest::addRow("verb, root still asked") << u"VERB"_qs << u"verb"_qs << u"错误:动词变位分析失败"_qs
                                                << QStringList{u"s"_qs, u"r"_qs};
        QTest::addRow("root: no toast") << u"VERB"_qs << u"root"_qs << QString() << QStringList{u"s"_qs, u"v"_qs};
        QTest::addRow("comprehensive") << QString() << u"comprehensive"_qs << u"错误:全面变化分析失败"_qs << QStringList{u"s"_qs};
    }
    void toastsOfFailedSteps()
    {
        QFETCH(QString, pos);
        QFETCH(QString, failing);
        QFETCH(QString, toast);
        QFETCH(QStringList, kept);
        Script script = scriptFor(pos.toStdString().c_str());
        // A row names one step, so just one of these six flags becomes true.
        script.smartFails = failing == u"smart";
        script.declensionFails = failing == u"declension";
        script.adjectiveFails = failing == u"adjective";
        script.verbFails = failing == u"verb";
        script.rootAspectFails = failing == u"root";
        script.comprehensiveFails = failing == u"comprehensive";
        makeController(std::move(script));
        Toasts toasts;
        analyzeAndWait(u"книга"_qs);
        QCOMPARE(toasts.shown(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QStringList present;
        // An invalid QVariant means that the controller has no such result. The keys are added in
        // the order of the calls below, so a row's kept list must follow it: a verb with both its
        // results would give s, v, r.
        const auto note = [&](const QVariant &value, const char *key) {
            if (value.isValid())
                present.append(QString::fromLatin1(key));
        };
        note(m_controller->smartAnalysisResult(), "s");
        note(m_controller->declensionResult(), "d");
        note(m_controller->adjectiveDeclensionResult(), "a");
        note(m_controller->verbConjugationResult(), "v");
        note(m_controller->comprehensiveChangesResult(), "c");
        note(m_controller->rootAspectAnalysisResult(), "r");
        QCOMPARE(present, kept);
        QCOMPARE(m_controller->hasAnyResult(), !kept.isEmpty());
    }

    // An empty part of speech leads to the comprehensive request, and the noun declension in its
    // answer must also appear as the controller's own declension result. The single cell expected
    // is the one scripted here.
    void comprehensiveNounDeclensionFillsBoth()
    {
        Script script = scriptFor("");
        script.comprehensive = {{"normal_form", "он"}, {"noun_declension", {{"cells", Json::array({{{"case", "nomn"}, {"form", "он"}}})}}}};
        makeController(std::move(script));
        analyzeAndWait(u"он"_qs);
        QVERIFY(m_controller->comprehensiveChangesResult().isValid());
        QCOMPARE(m_controller->declensionResult().value<DeclensionResult>().cells.size(), 1);
    }

    // Two runs are started without waiting, so both stop at the same gate, стол first and книга
    // second. After the release the result must belong to книга, and the log must hold no
    // declension request for стол.
    void newestRunWins()
    {
        Gate gate;
        Script script = scriptFor("NOUN");
        script.gate = &gate;
        makeController(std::move(script));
        m_controller->updateQuery(u"стол"_qs);
        m_controller->analyze();
        m_controller->updateQuery(u"книга"_qs);
        m_controller->analyze();
        QVERIFY(m_controller->isLoading());
        // Both smart analyses answer now; only the newest goes on.
        m_script->gate = nullptr;
        // The waiting coroutines already listen to the Gate object itself, so clearing the
        // Script's pointer first does not strand them; it only lets later analyses answer at once.
        Q_EMIT gate.release();
        QTRY_VERIFY(!m_controller->isLoading());
        QCOMPARE(m_controller->smartAnalysisResult().value<SmartAnalysisResult>().input, u"книга"_qs);
        QCOMPARE(m_script->calls->filter(u"declension"_qs), QStringList{u"declension книга NOUN"_qs});
    }

    // Nothing is compared: the test passes if the waiting run can resume after the controller's
    // destruction without crashing. qWait(0) lets events queued by the release run before `gate`
    // leaves the scope.
    void controllerGoneMidRun()
    {
        Gate gate;
        Script script = scriptFor("NOUN");
        script.gate = &gate;
        makeController(std::move(script));
        m_controller->updateQuery(u"книга"_qs);
        m_controller->analyze();
        m_controller.reset();
        Q_EMIT gate.release();
        QTest::qWait(0);
    }

    void copyTexts_data()
    {
        QTest::addColumn<QByteArray>("smart");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("text");
        // Cells of the same case and number share a line, in order of first appearance: книга and
        // the later книжка meet under nomn (sing), although two other cells stand between them.
        QTest::addRow("a noun: the smart analysis alone")
            << QByteArray(R"({"primary_pos":"NOUN","is_known":true,"analysis":{"comprehensive_changes":{"noun_declension":
                 {"normal_form":"книга","pos":"NOUN","cells":[{"case":"nomn","number":"sing","form":"книга"},
                  {"case":"nomn","number":"plur","form":"книги"},{"case":"gent","number":"sing","form":"книги"},
                  {"case":"nomn","number":"sing","form":"книжка"}]}}}})")
            << u"NOUN"_qs
            << u"=== 形态学分析结果 ===\n输入: книга\n主要词性: NOUN\n是否已知: 是\n\n名词变格:\n原形: книга\n词性: NOUN\n\n"
               "nomn (sing): книга, книжка\nnomn (plur): книги\ngent (sing): книги\n\n"_qs;
        // The absent is_known prints as 否. The second block comes from Script's fixed root
        // analysis, where impf prints as 未完成体 and perf as 完成体; fields it leaves out keep their
        // label with nothing after it.
        QTest::addRow("a verb: and its root and aspect")
            << QByteArray(R"({"primary_pos":"INFN","analysis":{"comprehensive_changes":{"verb_conjugation":
                 {"normal_form":"делать","pos":"INFN","cells":[{"tense":"pres","person":"1per","form":"делаю"}]}}}})")
            << u"INFN"_qs
            << u"=== 形态学分析结果 ===\n输入: книга\n主要词性: INFN\n是否已知: 否\n\n动词变位:\n原形: делать\n词性: INFN\n\n"
               "pres (1per): делаю\n\n\n\n=== 词根和动词体分析 ===\n输入: книга\n是否已知: 否\n\n单词: \n原形: \n词性: \n词根: дел\n"
               "词干: \n动词体: 未完成体\n配对体: 完成体 - сделать\n\n"_qs;
    }
    void copyTexts()
    {
        QFETCH(QByteArray, smart);
        QFETCH(QString, text);
        Script script;
        // The input line reads книга in both rows because Script writes the asked word there; the
        // normal form делать comes from the row's JSON.
        script.smart = Json::parse(smart.toStdString());
        makeController(std::move(script));
        Toasts toasts;
        analyzeAndWait(u"книга"_qs);
        m_controller->copyResult();
        QCOMPARE(m_clipboard, QStringList{text});
        QVERIFY(toasts.shown().contains(u"成功:已复制到剪贴板"_qs));
    }

    // Calls the text functions directly, for an adjective table and a pronoun's changes, which
    // copyTexts does not reach.
    void paradigmTexts()
    {
        AdjectiveDeclensionResult adjective = AdjectiveDeclensionResult::fromJson(
            {{"normal_form", "новый"}, {"pos", "ADJF"},
             {"cells", Json::array({{{"case", "nomn"}, {"number", "sing"}, {"gender", "masc"}, {"form", "новый"}},
                                    {{"case", "nomn"}, {"number", "plur"}, {"form", "новые"}}})}});
        // A missing tag prints as nothing.
        QCOMPARE(MorphologyCopyText::adjectiveDeclension(adjective),
                 u"原形: новый\n词性: ADJF\n\nnomn (sing, masc): новый\nnomn (plur, ): новые\n"_qs);
        // A present but empty verb record still prints its two labels, while the absent adjective
        // record adds nothing. The noun part has its own heading, so он appears twice.
        const ComprehensiveChangesResult changes = ComprehensiveChangesResult::fromJson(
            {{"normal_form", "он"}, {"pos", "NPRO"}, {"noun_declension", {{"normal_form", "он"}}}, {"verb_conjugation", Json::object()}});
        QCOMPARE(MorphologyCopyText::comprehensiveChanges(changes),
                 u"原形: он\n词性: NPRO\n\n原形: он\n词性: \n\n\n\n原形: \n词性: \n\n\n"_qs);
    }

    // A service is set but no analysis has run, so the clipboard must stay untouched and the user
    // gets an error toast.
    void copyWithNothing()
    {
        makeController(scriptFor("NOUN"));
        Toasts toasts;
        m_controller->copyResult();
        QVERIFY(m_clipboard.isEmpty());
        QCOMPARE(toasts.shown(), QStringList{u"错误:没有可复制的内容"_qs});
    }
};

QY_REGISTER_TEST(TestMorphologyAnalysisController);
#include "tst_morphology_controller.moc"
