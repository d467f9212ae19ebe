/*
 * Drives the dictionary's word analysis against fake HTTP servers and checks both which requests
 * were sent and what the objects hold afterwards. The reply builders at the top make the server's
 * JSON; the first test class scripts those replies per path and word, runs a
 * DictionaryMorphologyManager coroutine to its end and reads the request log back through asked().
 * Each of its tests gets a new server from init(), so the log holds that test's requests alone.
 * The second class takes word fixtures through the controller and the service, or compares the
 * fixture files directly with the texts whose words can be tapped.
 */
#include "dictionary_page_fixture.h"
#include "domain/settings/study_settings_controller.h"
#include "fake_clock.h"
#include "fake_morphology_server.h"
#include "framework/registry.h"
#include "base/text_script.h"
#include "domain/dictionary/dictionary_search.h"
#include "domain/dictionary/dictionary_service.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/dictionary_morphology_manager.h"
#include "test_paths.h"
#include "test_support.h"
#include "widgets/clickable_words.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <memory>

namespace {
using DictionaryPageFixture::nextStart;
using Reply = FakeHttpServer::Reply;
// The last path segments of the morphology requests. Scripted replies are keyed by them and
// asked() cuts the same segment out of a request's path, so one constant serves both the setup and
// the expectation.
const QString smart = QStringLiteral("smart-analysis");
const QString noun = QStringLiteral("declension");
const QString adjective = QStringLiteral("adjective-declension");
const QString verb = QStringLiteral("verb-conjugation");
const QString rootAspect = QStringLiteral("root-aspect-analysis");
const QString spell = QStringLiteral("spell-check");

// Without Russian text the query falls back to the original form: entryFor({}, "Дом") has the
// query "Дом" while its russian stays empty.
DictionaryData entryFor(const QString &russian, const QString &originalForm = {})
{
    DictionaryData entry;
    entry.query = russian.isEmpty() ? originalForm : russian;
    entry.russian = russian;
    entry.originalForm = originalForm;
    return entry;
}

// A fixture file of the source tree as JSON; null when it cannot be read.
Json sourceJson(const QString &path)
{
    QFile file(QStringLiteral(QUEYAN_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // a throw.
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

// The texts of the development server's articles and of the grammar examples,
// whose every word can be tapped.
QStringList devServerTexts()
{
    QStringList texts;
    // Takes strings only, so a missing title or text, which arrives here as the null default, adds
    // nothing to the list.
    const auto add = [&](const Json &text) {
        if (text.is_string())
            texts.append(QString::fromStdString(text.get<std::string>()));
    };
    // value() returns a copy, which the range loop keeps alive after the parsed document itself is
    // gone.
    for (const Json &article : sourceJson(u"tests/reading/reading_articles.json"_qs).value("records", Json::array())) {
        add(article.value("title", Json()));
        for (const Json &paragraph : article.value("paragraphs", Json::array()))
            add(paragraph.value("text", Json()));
    }
    // The example sets are named outright, while the topic files are found by pattern, so a new
    // grammar_*_topics.json is covered without a change here.
    QStringList grammar{u"src/modules/grammar/content/grammar_example_sets.json"_qs};
    for (const QFileInfo &topics :
         QDir(QStringLiteral(QUEYAN_SOURCE_DIR "/src/modules/grammar/content")).entryInfoList({u"grammar_*_topics.json"_qs}))
        grammar.append(u"src/modules/grammar/content/"_qs + topics.fileName());
    // Topic files and example sets share one shape: records, each with examples whose text is
    // under "russian".
    for (const QString &file : grammar)
        for (const Json &record : sourceJson(file).value("records", Json::array()))
            for (const Json &example : record.value("examples", Json::array()))
                add(example.value("russian", Json()));
    // Rule sets lie one level deeper, set, then rule, then examples, and there an example is the
    // bare string.
    for (const Json &set : sourceJson(u"src/modules/grammar/content/grammar_rule_sets.json"_qs).value("records", Json::array()))
        for (const Json &rule : set.value("rules", Json::array()))
            for (const Json &example : rule.value("examples", Json::array()))
                add(example);
    return texts;
}

// The delay travels in the reply itself, which lets a test hold back one answer of a series while
// the others come at once.
Reply json(const Json &body, int delayMs = 0)
{
    Reply reply = Reply::json(QByteArray::fromStdString(body.dump()));
    reply.delayMs = delayMs;
    return reply;
}

// For "дом" and "NOUN" the analysis part is {"normal_forms": {"normal_forms": ["дом"]}}: an object
// of the same name wraps the list. The word comes back as "input", by which a test can tell whose
// answer the manager holds.
Reply smartOf(const QString &word, const QString &pos, int delayMs = 0)
{
    return json({{"input", word.toStdString()}, {"primary_pos", pos.toStdString()},
                 {"analysis", {{"normal_forms", {{"normal_forms", {word.toStdString()}}}}}}},
                delayMs);
}

// A paradigm whose one form is the word itself.
Reply tableOf(const QString &word, int delayMs = 0)
{
    // Json::array() says outright that "cells" is a list; from nested braces alone the library
    // infers array or object by their shape.
    return json({{"input", word.toStdString()}, {"cells", Json::array({{{"case", "nomn"}, {"form", word.toStdString()}}})}},
                delayMs);
}

// Only "input" and one analysed word are filled in. The tests compare the echoed input to see
// which entry the root analysis belongs to.
Reply rootOf(const QString &word, int delayMs = 0)
{
    return json({{"input", word.toStdString()}, {"root_analysis", Json::array({{{"word", word.toStdString()}}})}},
                delayMs);
}
} // namespace

// The dictionary's morphology: which requests an entry makes, in what order,
// what is refused unsent, and that answers of an earlier entry never reach
// the next one.
class TestDictionaryMorphology : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeMorphologyServer> m_morphology;
    // Points into m_morphology, so it is valid only from init() until cleanup(), which clears it
    // before the owner is destroyed.
    FakeHttpServer *m_server = nullptr;

    // The requests so far, in the order of the server's log, as "segment:word". A request to
    // /api/morph/declension for слово reads "declension:слово"; full decoding turns the
    // percent-encoded Cyrillic back into letters, so it compares equal to a plain literal.
    QStringList asked() const
    {
        QStringList paths;
        for (const FakeHttpServer::Request &request : m_server->requests())
            paths.append(request.path.section(u'/', -1) + u':' + request.query.queryItemValue(u"word"_qs, QUrl::FullyDecoded));
        return paths;
    }
    // Registers a fresh settings controller and brings it to the wanted state. The switch is
    // flipped with a toggle, so its present state is read first; an unconditional toggle would
    // depend on the default. Tests call it before the analysis starts.
    StudySettingsController *settingsWithRootAnalysis(bool on)
    {
        auto *settings = Registry::instance().put<StudySettingsController>(new StudySettingsController);
        if (settings->isRootAnalysisEnabled() != on)
            settings->toggleRootAnalysis();
        return settings;
    }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>(nextStart());
        m_morphology = std::make_unique<FakeMorphologyServer>();
        m_server = &m_morphology->server;
    }
    void cleanup()
    {
        // Runs after every test, including those that registered no settings. Left in place, a
        // switch turned on by one test would add root requests to the next and spoil the "no
        // settings" row.
        Registry::instance().remove<StudySettingsController>();
        m_server = nullptr;
        m_morphology.reset();
        m_clock.reset();
    }

    // The primary part of speech picks at most one paradigm, merged into the
    // analysis as a new record that keeps the other parts.
    void paradigmByPartOfSpeech_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("paradigm"); // "": none
        // Several parts of speech lead to one request: NOUN and NPRO to the declension, PRTF and
        // GRND to the verb's conjugation. ADVB and an empty part of speech must stop after the
        // smart analysis.
        QTest::addRow("NOUN") << u"NOUN"_qs << noun;
        QTest::addRow("NPRO") << u"NPRO"_qs << noun;
        QTest::addRow("PRTF") << u"PRTF"_qs << verb;
        QTest::addRow("GRND") << u"GRND"_qs << verb;
        QTest::addRow("COMP") << u"COMP"_qs << adjective;
        QTest::addRow("ADVB") << u"ADVB"_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void paradigmByPartOfSpeech()
    {
        QFETCH(QString, pos);
        QFETCH(QString, paradigm);
        const QString word = u"слово"_qs;
        m_morphology->answer(smart, word, smartOf(word, pos));
        // All three paradigms get an answer in every row, so a wrong choice shows up as a wrong
        // request and a wrong table, not as a failed reply.
        for (const QString &path : {noun, adjective, verb})
            m_morphology->answer(path, word, tableOf(word));
        DictionaryMorphologyManager manager;
        Shared<SmartAnalysisResult> first;
        // Keeps the analysis as it was first announced, before a paradigm is merged. By the time
        // the coroutine ends the manager may hold a later record, and the two are compared below.
        connect(&manager, &DictionaryMorphologyManager::analysisChanged, this, [&] {
            if (!first)
                first = manager.morphologyAnalysis();
        });
        // The spaces around the word are deliberate: the request expected below carries it
        // trimmed.
        QCoro::waitFor(manager.analyzeMorphology(entryFor(u" слово "_qs)));

        // The list is compared in order: the smart analysis goes first because its part of speech
        // decides which paradigm, if any, is asked for.
        QStringList expected{smart + u":слово"};
        if (!paradigm.isEmpty())
            expected.append(paradigm + u":слово");
        QCOMPARE(asked(), expected);
        // The part of speech picks the path but is not itself sent, neither with the smart
        // analysis nor with the paradigm.
        for (const FakeHttpServer::Request &request : m_server->requests())
            QVERIFY(!request.query.hasQueryItem(u"pos"_qs));

        const Shared<SmartAnalysisResult> result = manager.morphologyAnalysis();
        QVERIFY(result && first);
        // The dereference relies on the changes record being there in the ADVB and empty rows too,
        // just with no table in it.
        const ComprehensiveChangesData &changes = *result->analysis->comprehensiveChanges;
        // One row expects at most one table. For NOUN the three comparisons are true, false,
        // false; for ADVB the expected paradigm is empty and equals none of the constants, so all
        // three must be false.
        QCOMPARE(bool(changes.nounDeclension), paradigm == noun);
        QCOMPARE(bool(changes.adjectiveDeclension), paradigm == adjective);
        QCOMPARE(bool(changes.verbConjugation), paradigm == verb);
        // Compares pointers, not contents. A merged paradigm must give a new record, so that a
        // holder of the first one does not see it change; without a paradigm the record announced
        // first stays the current one.
        QCOMPARE(result != first, !paradigm.isEmpty());
        // The merged record shares the normal forms with the first one: it is the same object, not
        // an equal copy.
        QCOMPARE(result->analysis->normalForms.get(), first->analysis->normalForms.get());
        QCOMPARE(result->primaryPos, pos);
        // No settings are registered in this test, so root and aspect are not analysed.
        QVERIFY(!manager.rootAspectAnalysis());
        QVERIFY(!manager.isAnalyzing());
    }

    // A pronoun whose declension the server cannot give takes the table's.
    void pronounFromTheTable()
    {
        m_morphology->answer(smart, u"нас"_qs, smartOf(u"нас"_qs, u"NPRO"_qs));
        // Set for the whole path, so the declension fails whatever word is asked about.
        m_server->setReply(u"/api/morph/declension"_qs, Reply::json("{}", 503));
        DictionaryMorphologyManager manager;
        QCoro::waitFor(manager.analyzeMorphology(entryFor(u"нас"_qs)));
        QVERIFY(manager.morphologyAnalysis());
        const Shared<DeclensionResult> table = manager.morphologyAnalysis()->analysis->comprehensiveChanges->nounDeclension;
        QVERIFY(table);
        // The scripted analysis names "нас" as the normal form and the declension request fails,
        // so "мы" can only come from the program's own pronoun table.
        QCOMPARE(table->normalForm, u"мы"_qs);
    }

    // Each row is an entry the manager turns down by itself, with the message it shows for it.
    void refusedUnsent_data()
    {
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("originalForm");
        QTest::addColumn<QString>("toast");
        const QString onlyWords = u"仅支持对俄语单词进行形态学分析"_qs;
        QTest::addRow("two words") << u"добрый вечер"_qs << QString() << onlyWords;
        // Spaces count as text that is not a Russian word. Only an entry with both fields empty,
        // as in the last row, gets the other message.
        QTest::addRow("only spaces") << u"   "_qs << QString() << onlyWords;
        QTest::addRow("Latin") << u"house"_qs << QString() << onlyWords;
        // A combining acute accent sits between the letters, so a word written with its stress
        // mark is not accepted as it stands.
        QTest::addRow("stress mark") << u"до\u0301м"_qs << QString() << onlyWords;
        QTest::addRow("no word") << QString() << QString() << u"暂无可分析的俄语单词"_qs;
    }
    void refusedUnsent()
    {
        QFETCH(QString, russian);
        QFETCH(QString, originalForm);
        QFETCH(QString, toast);
        ToastLog toasts;
        DictionaryMorphologyManager manager;
        QCoro::waitFor(manager.analyzeMorphology(entryFor(russian, originalForm)));
        // Comparing the whole list means exactly one message, not merely that the text was among
        // them.
        QCOMPARE(toasts.messages(), QStringList{toast});
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(!manager.morphologyAnalysis());
    }

    // The original form is sent with its capital letter kept. The part of speech is ADVB so that
    // no paradigm request follows and the log holds a single line.
    void originalFormWhenNoRussian()
    {
        m_morphology->answer(smart, u"Дом"_qs, smartOf(u"Дом"_qs, u"ADVB"_qs));
        DictionaryMorphologyManager manager;
        QCoro::waitFor(manager.analyzeMorphology(entryFor(QString(), u"Дом"_qs)));
        QCOMPARE(asked(), QStringList{u"smart-analysis:Дом"_qs});
        QVERIFY(manager.morphologyAnalysis());
    }

    // Root and aspect follow the paradigm, only with the study switch on.
    void rootAspectOnlyWithTheSwitch_data()
    {
        // Three states rather than a bool, since a missing settings controller and one with its
        // switch off are different paths that must both send nothing.
        QTest::addColumn<int>("settings"); // 0: none registered, 1: off, 2: on
        QTest::addColumn<QString>("pos");
        QTest::addRow("no settings") << 0 << u"NOUN"_qs;
        QTest::addRow("switch off") << 1 << u"NOUN"_qs;
        QTest::addRow("switch on") << 2 << u"NOUN"_qs;
        // Root and aspect do not depend on a paradigm: for an adverb they follow the smart
        // analysis directly.
        QTest::addRow("switch on, no paradigm") << 2 << u"ADVB"_qs;
    }
    void rootAspectOnlyWithTheSwitch()
    {
        QFETCH(int, settings);
        QFETCH(QString, pos);
        if (settings > 0)
            settingsWithRootAnalysis(settings == 2);
        const QString word = u"дом"_qs;
        m_morphology->answer(smart, word, smartOf(word, pos));
        m_morphology->answer(noun, word, tableOf(word));
        // Answered in every row, so when no root analysis appears it is because none was
        // requested.
        m_morphology->answer(rootAspect, word, rootOf(word));
        DictionaryMorphologyManager manager;
        QCoro::waitFor(manager.analyzeMorphology(entryFor(word)));
        const bool on = settings == 2;
        // The first check puts the root request last, after any paradigm; the second makes sure it
        // was sent once and not earlier as well.
        QCOMPARE(asked().endsWith(u"root-aspect-analysis:дом"_qs), on);
        QCOMPARE(m_server->requestsTo(u"/api/morph/root-aspect-analysis"_qs).size(), on ? 1 : 0);
        QCOMPARE(bool(manager.rootAspectAnalysis()), on);
        if (on)
            QCOMPARE(manager.rootAspectAnalysis()->input, word);
    }

    void smartFailureAsksNothingMore()
    {
        // With the switch on, both a paradigm and a root request could follow. The single request
        // below therefore shows that the failure stopped them, not the settings.
        settingsWithRootAnalysis(true);
        m_server->setReply(u"/api/morph/smart-analysis"_qs, Reply::json("{}", 500));
        ToastLog toasts;
        DictionaryMorphologyManager manager;
        QCoro::waitFor(manager.analyzeMorphology(entryFor(u"дом"_qs)));
        QCOMPARE(asked(), QStringList{u"smart-analysis:дом"_qs});
        QCOMPARE(toasts.messages(), QStringList{u"形态学分析服务暂时不可用"_qs});
        QVERIFY(!manager.morphologyAnalysis());
        QVERIFY(!manager.isAnalyzing());
    }

    // The first word's slow answer, whichever request it is, arrives after
    // the second word has been analysed: it changes nothing.
    void aSlowWordNeverLandsOnTheNext_data()
    {
        QTest::addColumn<QString>("slow");
        QTest::addColumn<bool>("cleared"); // the dictionary's clear before the next entry
        QTest::addRow("smart analysis") << smart << true;
        QTest::addRow("paradigm") << noun << true;
        QTest::addRow("root and aspect") << rootAspect << true;
        // In the rows without a clear the manager must recognise by itself, from the start of the
        // next analysis, that the first run is out of date.
        QTest::addRow("paradigm, no clear") << noun << false;
        QTest::addRow("root and aspect, no clear") << rootAspect << false;
    }
    void aSlowWordNeverLandsOnTheNext()
    {
        QFETCH(QString, slow);
        QFETCH(bool, cleared);
        settingsWithRootAnalysis(true);
        const QString first = u"стол"_qs;
        const QString second = u"кот"_qs;
        const int delay = 400;
        // Only the request named by the row is held back. For the paradigm row the first word's
        // delays are 0, 400 and 0, so its run gets past the smart analysis and then waits for the
        // table.
        m_morphology->answer(smart, first, smartOf(first, u"NOUN"_qs, slow == smart ? delay : 0));
        m_morphology->answer(noun, first, tableOf(first, slow == noun ? delay : 0));
        m_morphology->answer(rootAspect, first, rootOf(first, slow == rootAspect ? delay : 0));
        m_morphology->answer(smart, second, smartOf(second, u"NOUN"_qs));
        m_morphology->answer(noun, second, tableOf(second));
        m_morphology->answer(rootAspect, second, rootOf(second));

        DictionaryMorphologyManager manager;
        // A QCoro task starts running at once, up to its first wait. It is kept in a variable so
        // that it can be awaited after the second word.
        QCoro::Task<> firstRun = manager.analyzeMorphology(entryFor(first));
        // Waits until the slow request has reached the server. Without this the second word might
        // start before the first run is at the stage the row is about.
        QTRY_VERIFY(asked().contains(slow + u':' + first));
        if (cleared)
            manager.clearMorphologyAnalysis();
        // The second word is finished first, then the first run is awaited so that its late answer
        // has really come in. The task can only be moved, hence std::move.
        QCoro::waitFor(manager.analyzeMorphology(entryFor(second)));
        QCoro::waitFor(std::move(firstRun));
        // Leaves time for anything the late answer may still have queued to show its effect before
        // the checks.
        QTest::qWait(50);

        QVERIFY(manager.morphologyAnalysis());
        // Both words are nouns with the same kinds of answers, so presence alone would prove
        // nothing: the echoed input tells whose record this is.
        QCOMPARE(manager.morphologyAnalysis()->input, second);
        const Shared<DeclensionResult> table = manager.morphologyAnalysis()->analysis->comprehensiveChanges->nounDeclension;
        QVERIFY(table);
        QCOMPARE(table->input, second);
        QVERIFY(manager.rootAspectAnalysis());
        QCOMPARE(manager.rootAspectAnalysis()->input, second);
        QVERIFY(!manager.isAnalyzing());
        // Nothing more was asked about the first word once it was left.
        if (slow == smart)
            QVERIFY(!asked().contains(noun + u':' + first));
        // In the root and aspect rows that request was already on its way when the word was left,
        // so it is expected in the log. In the other rows the first run must end before it gets
        // there.
        if (slow != rootAspect)
            QVERIFY(!asked().contains(rootAspect + u':' + first));
    }

    // A clear while the paradigm is on its way: the paradigm is dropped.
    void aClearDropsTheParadigm()
    {
        m_morphology->answer(smart, u"дом"_qs, smartOf(u"дом"_qs, u"NOUN"_qs));
        m_morphology->answer(noun, u"дом"_qs, tableOf(u"дом"_qs, 300));
        DictionaryMorphologyManager manager;
        QCoro::Task<> run = manager.analyzeMorphology(entryFor(u"дом"_qs));
        // Once the declension has been requested, the smart analysis has been answered, so the
        // clear below falls between the two answers.
        QTRY_VERIFY(asked().contains(u"declension:дом"_qs));
        manager.clearMorphologyAnalysis();
        QCoro::waitFor(std::move(run));
        QTest::qWait(50);
        // The late table must not bring the cleared analysis back, either whole or as a record
        // holding only the paradigm.
        QVERIFY(!manager.morphologyAnalysis());
    }

    void spellCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asked"); // "": no request
        QTest::addRow("trimmed") << u" дпм "_qs << u"дпм"_qs;
        QTest::addRow("blank") << u"   "_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void spellCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, asked);
        // The reply is ready in every row, so an empty result for blank text means that nothing
        // was asked.
        m_server->setReply(u"/api/morph/spell-check"_qs, Reply::json(R"({"is_known": false, "suggestions": ["дом"]})"));
        DictionaryMorphologyManager manager;
        const Shared<SpellCheckResult> result = QCoro::waitFor(manager.checkSpelling(text));
        QCOMPARE(bool(result), !asked.isEmpty());
        // The row's column hides the member function of the same name, so the function needs
        // this->.
        QCOMPARE(this->asked(), asked.isEmpty() ? QStringList() : QStringList{spell + u':' + asked});
        if (result)
            QCOMPARE(result->suggestions, QStringList{u"дом"_qs});
    }
};

QY_REGISTER_TEST(TestDictionaryMorphology);

// The development server's words through the dictionary: a misspelling
// offers suggestions, each entry gets its analysis and paradigm.
class TestDictionaryDevelopmentWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void misspellingAndEntries()
    {
        FakeClock clock(nextStart());
        clock.passEveryWait();
        FakeAppServer fake;
        // The macro gives a path in the fixtures' folder; dir() takes that folder, and the
        // dictionary words lie beside it.
        QVERIFY(FakeMorphologyWords::loadDictionary(
            fake.server, QFileInfo(QStringLiteral(QUEYAN_MORPHOLOGY_FIXTURES)).dir().filePath(u"dev_dictionary_words.json"_qs)));
        // Morphology has a server of its own, apart from the app server that answers the
        // dictionary's searches.
        FakeMorphologyServer morphology;
        QVERIFY(morphology.loadWords());
        DictionaryController controller(fake.http.get());

        controller.updateSearchQuery(u"книгп"_qs);
        QCoro::waitFor(controller.searchDictionary());
        QVERIFY(controller.showingSearchSuggestions());
        QStringList rows;
        for (const SearchResultItem &item : controller.searchResultItems())
            rows.append(item.queryWord);
        // The order counts as well as the content: the rows must come as the suggestions are
        // ranked.
        QCOMPARE(rows, QStringList({u"книга"_qs, u"книги"_qs, u"книгу"_qs}));

        // Words run one after another through the same controller, so each also checks that the
        // previous word's paradigm is gone. An empty string means an analysis without a paradigm,
        // as for the adverb "быстро".
        const QList<std::pair<QString, QString>> paradigms{{u"книга"_qs, noun}, {u"красивый"_qs, adjective},
                                                           {u"делать"_qs, verb}, {u"меня"_qs, noun},
                                                           {u"быстро"_qs, QString()}};
        // The paradigm merged into the shown analysis of `word`; "-" while there is none.
        const auto shownParadigm = [&](const QString &word) {
            const Shared<SmartAnalysisResult> &analysis = controller.morphologyAnalysis();
            // An analysis left from the previous word counts as none. "-" has to differ from the
            // empty string: otherwise "быстро" would pass at once, before its analysis had
            // arrived.
            if (!analysis || analysis->input != word)
                return u"-"_qs;
            const ComprehensiveChangesData &changes = *analysis->analysis->comprehensiveChanges;
            return changes.nounDeclension         ? noun
                   : changes.adjectiveDeclension ? adjective
                   : changes.verbConjugation     ? verb
                                                 : QString();
        };
        for (const auto &[word, paradigm] : paradigms) {
            QCoro::waitFor(controller.queryContent(word));
            QVERIFY(controller.hasDictionaryData());
            // Retried because the analysis and its paradigm may still be on their way when the
            // query itself is done.
            QTRY_COMPARE(shownParadigm(word), paradigm);
        }
    }

    // A word tapped in an article or a grammar example gets its own entry, in
    // whatever case it starts; the routes' мама family keeps its answer, and
    // any other word finds nothing.
    void tappedWords_data()
    {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("headword"); // empty: nothing found
        QTest::addColumn<QString>("translation");
        // The translation of an inflected form names the form and its grammar in brackets, while
        // the headword is the dictionary form; a tapped headword, as in the "читать" row, has no
        // such note.
        QTest::addRow("article form") << u"Москве"_qs << u"Москва"_qs << u"莫斯科（Москве：单数前置格）"_qs;
        QTest::addRow("example form") << u"книгу"_qs << u"книга"_qs << u"书（книгу：单数宾格）"_qs;
        QTest::addRow("verb form") << u"читаю"_qs << u"читать"_qs << u"读；阅读（читаю：现在时第一人称单数）"_qs;
        QTest::addRow("headword of forms") << u"читать"_qs << u"читать"_qs << u"读；阅读"_qs;
        QTest::addRow("capitalised entry") << u"Книга"_qs << u"книга"_qs << u"书；书籍"_qs;
        QTest::addRow("routes' family") << u"мамин"_qs << u"мамин"_qs << u"妈妈的"_qs;
        QTest::addRow("transcription") << u"зделать"_qs << QString() << QString();
        QTest::addRow("unknown") << u"абракадабра"_qs << QString() << QString();
    }
    void tappedWords()
    {
        QFETCH(QString, tapped);
        QFETCH(QString, headword);
        QFETCH(QString, translation);
        FakeAppServer fake;
        const QDir fixtures = QFileInfo(QStringLiteral(QUEYAN_MORPHOLOGY_FIXTURES)).dir();
        QVERIFY(FakeMorphologyWords::loadDictionary(fake.server, fixtures.filePath(u"dev_dictionary_words.json"_qs)));
        // The text words are added to the server that already has the dictionary words, so a
        // lookup can be answered from either set.
        QVERIFY(FakeMorphologyWords::loadTextWords(
            fake.server, fixtures.filePath(u"dev_text_words.json"_qs), QStringLiteral(QUEYAN_DEV_FIXTURES)));
        const DictionaryService service(fake.http.get());
        const std::optional<DictionaryData> entry = QCoro::waitFor(service.queryDictionaryByWord(tapped));
        // An empty headword in the row means that no entry may come back; any other row requires
        // one.
        QCOMPARE(entry.has_value(), !headword.isEmpty());
        if (entry) {
            QCOMPARE(entry->query, headword);
            QCOMPARE(entry->translation, translation);
        }
    }

    // Every word a reader can tap in those texts is looked up, bar the pieces
    // no dictionary holds: transcriptions in brackets, stems cut by hyphens or
    // arrows, and the letters the examples name. A stressed word is looked up
    // without its stress mark.
    void everyTextWordIsAnswered()
    {
        // Written in lower case, because the words are lowered before they are looked up here.
        const QSet<QString> noWords{u"й"_qs, u"е"_qs, u"б"_qs, u"ил"_qs, u"р"_qs, u"ат"_qs, u"рат"_qs, u"э"_qs,
            u"ы"_qs, u"ь"_qs, u"г"_qs, u"зделать"_qs, u"вагзал"_qs, u"хлеп"_qs, u"сат"_qs, u"щастье"_qs,
            u"шыт"_qs, u"жыт"_qs, u"щас"_qs, u"здрасьте"_qs, u"друк"_qs, u"говор"_qs, u"люб"_qs, u"чита"_qs,
            u"ют"_qs, u"ят"_qs};
        const Json answers = sourceJson(u"tests/morphology/dev_dictionary_words.json"_qs);
        const Json words = sourceJson(u"tests/morphology/dev_text_words.json"_qs).value("words", Json::object());
        // These words are answered by the server's routes and need not stand in either fixture
        // file.
        const QSet<QString> family{u"мама"_qs, u"мамочка"_qs, u"мамин"_qs};
        const QStringList texts = devServerTexts();
        // If the texts were not found, the loop below would have nothing to check and the test
        // would pass; this stops that.
        QVERIFY(texts.size() > 100);
        QStringList missing;
        for (const QString &text : texts) {
            const QList<TextRun> runs = ClickableRuns::split(text, true);
            for (const TextRun &run : runs) {
                // Brings the word to the form a tap would look up, then lowers it to match the
                // fixtures' keys.
                const QString word = ClickableRuns::lookupForm(run.text).toLower();
                if (run.word < 0 || noWords.contains(word) || family.contains(word))
                    continue;
                if (!words.contains(word.toStdString()) && !answers.contains(word.toStdString()))
                    missing.append(word);
            }
        }
        // A word often occurs in many texts; each missing one is reported once.
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
    }

    // Each text word's item is one the program shows: a headword that is
    // itself answered (a list search looks the match up by it), a Chinese
    // translation and one of the parts of speech the pages name.
    void textWordItems()
    {
        const QSet<QString> parts{u"名词"_qs, u"动词"_qs, u"形容词"_qs, u"副词"_qs, u"代词"_qs, u"前置词"_qs,
            u"连接词"_qs, u"语气词"_qs, u"数词"_qs, u"感叹词"_qs};
        const Json answers = sourceJson(u"tests/morphology/dev_dictionary_words.json"_qs);
        const Json words = sourceJson(u"tests/morphology/dev_text_words.json"_qs).value("words", Json::object());
        // Guards against an empty or cut-down fixture, with which the loop would find nothing
        // wrong.
        QVERIFY(words.size() > 1000);
        QStringList wrong;
        // An iterator instead of a range loop, because the key, which is the tapped form, is
        // needed along with the item.
        for (auto word = words.begin(); word != words.end(); ++word) {
            const QString form = QString::fromStdString(word.key());
            const Result<SearchResultItem> item = SearchResultItem::fromJson(*word);
            // The failed parse is tested first, so the later conditions may read the item. The key
            // must be lower case, as lookups here are; a missing part of speech becomes an empty
            // string, which is not in the set. The second branch is reached only with a valid item
            // and checks that its headword has an answer of its own; "мама" is exempt because the
            // routes serve it.
            if (!item || form != form.toLower() || !item->id || item->queryWord.isEmpty()
                || !TextScript::containsBasicIdeograph(item->translation) || !parts.contains(item->partOfSpeech.value_or(QString())))
                wrong.append(form);
            else if (const std::string headword = item->queryWord.toLower().toStdString();
                     !words.contains(headword) && !answers.contains(headword) && headword != "мама")
                wrong.append(form + u" → " + item->queryWord);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", ")));
    }
};

QY_REGISTER_TEST(TestDictionaryDevelopmentWords);
#include "tst_dictionary_morphology.moc"
