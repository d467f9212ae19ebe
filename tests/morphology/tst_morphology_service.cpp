/*
 * Drives MorphologyService against a fake HTTP server and checks the requests sent, the answers
 * accepted, the toasts raised and the use of the pronoun table. init() builds a fresh clock and
 * server before each run of a test or data row, and cleanup() releases them. A test first sets the
 * reply, or points the static base address at a port where nobody answers, and then waits for the
 * service's coroutine to finish. Results are shared pointers, null when there is no answer, so
 * success is tested as a flag. Several tests also compare the pointers themselves, to prove that
 * an object was passed on and not rebuilt.
 */
#include "fake_clock.h"
#include "fake_morphology_server.h"
#include "framework/notice_center.h"
#include "domain/morphology/morphology_service.h"
#include "domain/morphology/pronoun_declension_data.h"
#include "test_support.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using Reply = FakeHttpServer::Reply;

// Expected when the server answers with a status other than 200. Toasts are compared by their full
// text, so these constants must match the service's wording exactly.
const QString unavailable = u"形态学分析服务暂时不可用"_qs;
// Expected when no connection is made, and also when a 200 answer has a body that cannot be read
// as the record.
const QString networkFailure = u"网络或者服务器连接失败，请检查网络设置或稍后重试，请稍后重试"_qs;

// The signal's first argument is read as a map and its "message" taken. The order of emission is
// kept and repeats are not merged, so a toast shown twice makes the comparison fail.
QStringList toastsOf(const QSignalSpy &spy)
{
    QStringList shown;
    for (const QList<QVariant> &call : spy)
        shown.append(call.at(0).toMap().value(QStringLiteral("message")).toString());
    return shown;
}

// Runs one operation by its path's name; whether it answered.
bool call(const QString &operation, const QString &word, std::optional<QString> pos = std::nullopt)
{
    // A local service is enough, because waitFor runs an event loop until the coroutine is done
    // and the object outlives the call.
    const MorphologyService service;
    const QString ru = u"ru"_qs;
    if (operation == u"smart-analysis")
        return bool(QCoro::waitFor(service.smartAnalysis(word, ru)));
    // The part of speech is passed on here alone; the other operations ignore the argument.
    if (operation == u"declension")
        return bool(QCoro::waitFor(service.declension(word, ru, pos)));
    if (operation == u"adjective-declension")
        return bool(QCoro::waitFor(service.adjectiveDeclension(word, ru)));
    if (operation == u"verb-conjugation")
        return bool(QCoro::waitFor(service.verbConjugation(word, ru)));
    if (operation == u"root-aspect-analysis")
        return bool(QCoro::waitFor(service.rootAspectAnalysis(word, ru)));
    // This operation takes no language from the caller, yet its request must still carry "ru", as
    // requests_data() expects.
    if (operation == u"comprehensive-changes")
        return bool(QCoro::waitFor(service.comprehensiveChanges(word)));
    // The spell check is the fallthrough, so a name not matched above also ends here. In
    // requests() such a slip would show, as the path built from the name would get no request.
    return bool(QCoro::waitFor(service.spellCheck(word, ru)));
}

// Builds an answer without a request, so the enrichment can be tested alone and its result
// compared by pointer with this object.
Shared<SmartAnalysisResult> parsed(const char *json)
{
    return std::make_shared<const SmartAnalysisResult>(SmartAnalysisResult::fromJson(Json::parse(json)));
}

// A null table gives an empty list, just as a table without cells does. That lets a data row write
// "no declension" as an empty QStringList.
QStringList formsOf(const Shared<DeclensionResult> &table)
{
    QStringList forms;
    if (table)
        for (const DeclensionCell &cell : table->cells)
            forms.append(cell.form);
    return forms;
}
} // namespace

// The morphology server's client: what each request says, which answers
// count, what the user is told, and the pronoun table filling the gaps.
class TestMorphologyService : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeMorphologyServer> m_morphology;
    // Points into the object held by m_morphology and owns nothing, so it is valid just between
    // init() and cleanup().
    FakeHttpServer *m_server = nullptr;

private Q_SLOTS:
    void init()
    {
        // A day apart, so no toast counts as a repeat of the last test's.
        static qint64 start = 1'700'000'000'000;
        // The step is 24 * 60 * 60 * 1000 milliseconds, and the static keeps its value between
        // runs. The first run starts at 1'700'086'400'000, the second at 1'700'172'800'000. QTest
        // calls init() for each data row too, so rows with the same toast are also a day apart.
        start += 86'400'000;
        m_clock = std::make_unique<FakeClock>(start);
        m_morphology = std::make_unique<FakeMorphologyServer>();
        m_server = &m_morphology->server;
    }
    void cleanup()
    {
        // Cleared before its owner is destroyed, so it never points at a dead server. The clock
        // goes last, the reverse of the order in init().
        m_server = nullptr;
        m_morphology.reset();
        m_clock.reset();
    }

    void requests_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pos"); // "-": none
        QTest::addColumn<QString>("query");
        QTest::addRow("smart analysis") << u"smart-analysis"_qs << u"дом"_qs << u"-"_qs
                                        << u"word=%D0%B4%D0%BE%D0%BC&language=ru"_qs;
        // The outer spaces must arrive as %20, and "+", "&" and "#" as %2B, %26 and %23. Left as
        // typed, "&" would start another parameter, "#" would end the query, and "+" could be read
        // as a space.
        QTest::addRow("untrimmed, reserved characters as typed")
            << u"spell-check"_qs << u" а+б&в#г "_qs << u"-"_qs
            << u"word=%20%D0%B0%2B%D0%B1%26%D0%B2%23%D0%B3%20&language=ru"_qs;
        QTest::addRow("declension with a part of speech")
            << u"declension"_qs << u"дом"_qs << u"NOUN"_qs << u"word=%D0%B4%D0%BE%D0%BC&language=ru&pos=NOUN"_qs;
        // Without a part of speech the parameter is left out altogether, not sent empty.
        QTest::addRow("declension without") << u"declension"_qs << u"дом"_qs << u"-"_qs
                                            << u"word=%D0%B4%D0%BE%D0%BC&language=ru"_qs;
        QTest::addRow("adjective") << u"adjective-declension"_qs << u"a"_qs << u"-"_qs << u"word=a&language=ru"_qs;
        QTest::addRow("verb") << u"verb-conjugation"_qs << u"a"_qs << u"-"_qs << u"word=a&language=ru"_qs;
        QTest::addRow("root and aspect") << u"root-aspect-analysis"_qs << u"a"_qs << u"-"_qs << u"word=a&language=ru"_qs;
        QTest::addRow("comprehensive changes always ru")
            << u"comprehensive-changes"_qs << u"a"_qs << u"-"_qs << u"word=a&language=ru"_qs;
    }
    void requests()
    {
        QFETCH(QString, operation);
        QFETCH(QString, word);
        QFETCH(QString, pos);
        QFETCH(QString, query);
        const QString path = u"/api/morph/" + operation;
        // An empty object is enough for an answer, since the readers fill in defaults, so one
        // reply serves all the operations.
        m_server->setReply(path, Reply::json("{}"));
        QVERIFY(call(operation, word, pos == u"-" ? std::nullopt : std::optional(pos)));
        const QList<FakeHttpServer::Request> requests = m_server->requestsTo(path);
        // Exactly one request is expected: a repeated call would fail here even if the answer was
        // right.
        QCOMPARE(requests.size(), 1);
        const FakeHttpServer::Request &request = requests.first();
        QCOMPARE(request.method, u"GET"_qs);
        // The encoded form is compared as a whole, so the order of the parameters counts as well.
        // The next check decodes the word again and must get back what was typed, spaces included.
        QCOMPARE(request.query.query(QUrl::FullyEncoded), query);
        QCOMPARE(request.query.queryItemValue(u"word"_qs, QUrl::FullyDecoded), word);
        // None of these headers may go to the morphology server. The check names the header that
        // was found.
        for (const QByteArray header : {"session-token", "userid", "app-id", "package-name", "version-name", "timezone"})
            QVERIFY2(!request.hasHeader(header), header.constData());
    }

    // Only status 200 with an object the reader takes is an answer; only the
    // smart analysis tells the user, by the kind of failure.
    void failures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status"); // 0: nobody answers
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast"); // "" for none
        const QString smart = u"smart-analysis"_qs;
        QTest::addRow("201") << smart << 201 << QByteArray("{}") << unavailable;
        QTest::addRow("204") << smart << 204 << QByteArray() << unavailable;
        QTest::addRow("304") << smart << 304 << QByteArray() << unavailable;
        // The body would read as a valid record, so this row shows that the status decides before
        // the content does.
        QTest::addRow("500") << smart << 500 << QByteArray(R"({"input": "дом"})") << unavailable;
        QTest::addRow("200 with a page") << smart << 200 << QByteArray("<html><body>维护中</body></html>")
                                         << networkFailure;
        // Valid JSON is not enough: the root must be an object, and a list holding one is refused.
        QTest::addRow("200 with a list") << smart << 200 << QByteArray("[{}]") << networkFailure;
        QTest::addRow("200 of the wrong kind") << smart << 200 << QByteArray(R"({"confidence": "high"})")
                                               << networkFailure;
        QTest::addRow("no server") << smart << 0 << QByteArray() << networkFailure;
        // From here on the operations are others than the smart analysis. They fail in the same
        // ways, but no toast is expected.
        QTest::addRow("root and aspect, 500") << u"root-aspect-analysis"_qs << 500 << QByteArray("{}") << QString();
        QTest::addRow("spell check, a page") << u"spell-check"_qs << 200 << QByteArray("<html/>") << QString();
        QTest::addRow("verb, wrong kind") << u"verb-conjugation"_qs << 200 << QByteArray(R"({"cells": 1})") << QString();
        QTest::addRow("adjective, no server") << u"adjective-declension"_qs << 0 << QByteArray() << QString();
    }
    void failures()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        // No reply is set in this case. The address is a static member, so it has to be changed
        // before call() makes its request.
        if (status == 0)
            MorphologyService::baseUrl = u"http://127.0.0.1:9"_qs;
        else
            m_server->setReply(u"/api/morph/" + operation, Reply::json(body, status));
        // A spy records from its construction on, so it must exist before the call that may raise
        // the toast.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QVERIFY(!call(operation, u"дом"_qs));
        // The complete list is compared, so a second toast fails the row just as a missing one
        // does.
        QCOMPARE(toastsOf(toasts), toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    // A pronoun the server leaves without a declension gets the table's.
    void pronounEnrichment_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("forms"); // the noun declension's; empty: the answer is kept as it was
        // The capital letter does not hinder the lookup. The six forms stand in the table's order,
        // where "меня" and "мне" each appear twice because two cases share them.
        QTest::addRow("Меня") << QByteArray(R"({"input": "Меня", "primary_pos": "NPRO", "confidence": 0.9})")
                              << u"Меня"_qs
                              << QStringList{u"я"_qs, u"меня"_qs, u"мне"_qs, u"меня"_qs, u"мной"_qs, u"мне"_qs};
        QTest::addRow("lower-case npro") << QByteArray(R"({"primary_pos": "npro"})") << u"меня"_qs << QStringList();
        // The tag must equal "NPRO" exactly. Neither lower case nor a longer tag that begins with
        // it brings in the table.
        QTest::addRow("a longer tag") << QByteArray(R"({"primary_pos": "NPRO,Anph"})") << u"меня"_qs << QStringList();
        QTest::addRow("not in the table") << QByteArray(R"({"primary_pos": "NPRO"})") << u"нее"_qs << QStringList();
        // A declension from the server wins over the table, even with a single cell and for a word
        // the table knows.
        QTest::addRow("the server's own declension")
            << QByteArray(R"({"primary_pos": "NPRO", "analysis": {"comprehensive_changes":
                  {"noun_declension": {"cells": [{"case": "nomn", "form": "сервер"}]}}}})")
            << u"меня"_qs << QStringList{u"сервер"_qs};
    }
    void pronounEnrichment()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, word);
        QFETCH(QStringList, forms);
        const Shared<SmartAnalysisResult> original = parsed(answer.constData());
        const Shared<SmartAnalysisResult> result = MorphologyService::withPronounDeclension(original, word);
        QCOMPARE(formsOf(result->analysis->comprehensiveChanges->nounDeclension), forms);
        // Compares the pointers, not the contents: an answer that needs no change must come back
        // as the very same object.
        const bool enriched = result != original;
        // Six forms mark the enriched row, as the rows that keep their answer expect none or the
        // server's single form.
        QCOMPARE(enriched, forms.size() == 6);
        if (enriched) {
            const Shared<DeclensionResult> table = result->analysis->comprehensiveChanges->nounDeclension;
            // The table's own object is shared, not copied, and looking the word up again gives
            // the same pointer.
            QCOMPARE(table.get(), PronounDeclensionData::getDeclension(word).get());
            // The table's entry carries its own lower-case input, although the word asked for was
            // "Меня".
            QCOMPARE(table->input, u"меня"_qs);
            QCOMPARE(table->normalForm, u"я"_qs);
            // Everything else is the parsed answer's, the same objects.
            QCOMPARE(result->input, original->input);
            QCOMPARE(result->confidence, original->confidence);
            QCOMPARE(result->primaryPos, original->primaryPos);
            QCOMPARE(result->analysis->posTagging.get(), original->analysis->posTagging.get());
            QCOMPARE(result->analysis->stemLexeme.get(), original->analysis->stemLexeme.get());
            QCOMPARE(result->analysis->normalForms.get(), original->analysis->normalForms.get());
            QCOMPARE(result->analysis->spellCheck.get(), original->analysis->spellCheck.get());
            // Enriching builds new objects along the path to the declension and leaves the parsed
            // answer as it was, so others holding it see no change.
            QVERIFY(!original->analysis->comprehensiveChanges->nounDeclension);
        }
    }

    void smartAnalysisIsEnrichedOnTheWire()
    {
        m_morphology->answer(u"smart-analysis"_qs, u"Меня"_qs, Reply::json(R"({"input": "Меня", "primary_pos": "NPRO"})"));
        const MorphologyService service;
        const Shared<SmartAnalysisResult> result = QCoro::waitFor(service.smartAnalysis(u"Меня"_qs, u"ru"_qs));
        QVERIFY(result);
        // Index 4 is the fifth form, "мной". value() gives an empty string when the list is
        // shorter, so a missing table fails the comparison instead of reading out of range.
        QCOMPARE(formsOf(result->analysis->comprehensiveChanges->nounDeclension).value(4), u"мной"_qs);
    }

    // A failed declension falls back on the table unless another part of speech was named.
    void declensionFallback_data()
    {
        QTest::addColumn<bool>("serverUp"); // up: it answers 500
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pos"); // "-": none
        QTest::addColumn<QString>("lemma"); // "": none
        QTest::addRow("нас, no server") << false << u"нас"_qs << u"-"_qs << u"мы"_qs;
        // The table knows "нас", but the caller asked for a noun, so the failure stands and the
        // result is null. With "NPRO" in the next row the table may answer.
        QTest::addRow("нас as a noun") << false << u"нас"_qs << u"NOUN"_qs << QString();
        QTest::addRow("нас as NPRO") << false << u"нас"_qs << u"NPRO"_qs << u"мы"_qs;
        QTest::addRow("нее") << false << u"нее"_qs << u"-"_qs << QString();
        // The lookup trims and ignores case, so " Его " finds "он". The request itself sends the
        // word untrimmed, as the spell check row of requests_data() shows for its own operation.
        QTest::addRow("server error") << true << u" Его "_qs << u"-"_qs << u"он"_qs;
        QTest::addRow("a noun the table lacks") << true << u"дом"_qs << u"-"_qs << QString();
    }
    void declensionFallback()
    {
        QFETCH(bool, serverUp);
        QFETCH(QString, word);
        QFETCH(QString, pos);
        QFETCH(QString, lemma);
        if (serverUp)
            m_server->setReply(u"/api/morph/declension"_qs, Reply::json("{}", 500));
        else
            MorphologyService::baseUrl = u"http://127.0.0.1:9"_qs;
        const MorphologyService service;
        const Shared<DeclensionResult> result = QCoro::waitFor(
            service.declension(word, u"ru"_qs, pos == u"-" ? std::nullopt : std::optional(pos)));
        // A null result is mapped to an empty string, so an empty lemma in the row means that no
        // declension may come back.
        QCOMPARE(result ? result->normalForm : QString(), lemma);
        if (result) {
            QCOMPARE(result->pos, u"NPRO"_qs);
            QCOMPARE(result->cells.size(), 6);
        }
    }

    // The words of the development server read as their records.
    void developmentWords()
    {
        // The words must be loaded before the first request, and a failed load ends the test here,
        // ahead of the unguarded dereferences below.
        QVERIFY(m_morphology->loadWords());
        const MorphologyService service;
        const QString ru = u"ru"_qs;
        const Shared<SmartAnalysisResult> book = QCoro::waitFor(service.smartAnalysis(u"книга"_qs, ru));
        QVERIFY(book);
        QCOMPARE(book->primaryPos, u"NOUN"_qs);
        QCOMPARE(QCoro::waitFor(service.declension(u"книга"_qs, ru))->cells.size(), 12);
        QCOMPARE(QCoro::waitFor(service.adjectiveDeclension(u"красивый"_qs, ru))->cells.size(), 24);
        // A lower bound, so the development data may gain further verb forms without breaking the
        // test, unlike the exact counts above.
        QVERIFY(QCoro::waitFor(service.verbConjugation(u"делать"_qs, ru))->cells.size() >= 6);
        const Shared<RootAspectAnalysisResult> verb = QCoro::waitFor(service.rootAspectAnalysis(u"делать"_qs, ru));
        QCOMPARE(verb->rootAnalysis.first().aspectPair->word, u"сделать"_qs);
        const Shared<SmartAnalysisResult> me = QCoro::waitFor(service.smartAnalysis(u"меня"_qs, ru));
        QCOMPARE(formsOf(me->analysis->comprehensiveChanges->nounDeclension).value(0), u"я"_qs);
        QCOMPARE(QCoro::waitFor(service.smartAnalysis(u"быстро"_qs, ru))->primaryPos, u"ADVB"_qs);
        const Shared<SpellCheckResult> misspelt = QCoro::waitFor(service.spellCheck(u"книгп"_qs, ru));
        QVERIFY(!misspelt->isKnown);
        // The order of the suggestions is part of the comparison, so the server's order must be
        // kept.
        QCOMPARE(misspelt->suggestions, QStringList({u"книга"_qs, u"книги"_qs, u"книгу"_qs}));
    }
};

QY_REGISTER_TEST(TestMorphologyService);
#include "tst_morphology_service.moc"
