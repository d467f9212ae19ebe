#include "fake_clock.h"
#include "fake_morphology_server.h"
#include "modules/dictionary/dictionary_morphology_manager.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>
#include <memory>

namespace {
const QString smartPath = QStringLiteral("/api/morph/smart-analysis");
const QString spellPath = QStringLiteral("/api/morph/spell-check");
using Reply = FakeHttpServer::Reply;

DictionaryData entryFor(const QString &word)
{
    DictionaryData entry;
    entry.query = word;
    entry.originalForm = word;
    return entry;
}
} // namespace

// The dictionary's morphology runs over the morphology server's client: the
// answer's tables reach the copied text, and a failing or absent server
// leaves nothing known.
class TestDictionaryMorphology : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeMorphologyServer> m_morphology;
    FakeHttpServer *m_server = nullptr;

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>();
        m_morphology = std::make_unique<FakeMorphologyServer>();
        m_server = &m_morphology->server;
    }
    void cleanup()
    {
        m_server = nullptr;
        m_morphology.reset();
        m_clock.reset();
    }

    void analysisTablesAreRead()
    {
        const Json body = Json::parse(R"({"input": "дом", "primary_pos": "NOUN",
            "analysis": {"normal_forms": {"normal_forms": ["дом"]},
              "comprehensive_changes": {
                "noun_declension": {"cells": [{"case": "nomn", "number": "sing", "form": "дом"},
                                              {"case": "gent", "form": "дома"}]},
                "verb_conjugation": {"cells": [{"tense": "pres", "person": "1per", "form": "x"}]}},
              "stem_lexeme": {"lexemes": [{"word": "дом", "lexeme_forms": [{"word": "дома"}, {"word": "дому"}]}]}}})");
        m_server->setReply(smartPath, Reply::json(QByteArray::fromStdString(body.dump())));
        DictionaryMorphologyManager manager;
        QCoro::waitFor(manager.analyzeMorphology(entryFor(u"дом"_qs)));
        QVERIFY(manager.morphologyAnalysis());
        const SmartAnalysisResult &result = *manager.morphologyAnalysis();
        QCOMPARE(result.primaryPos, u"NOUN"_qs);
        QVERIFY(result.nounDeclension);
        QCOMPARE(result.nounDeclension->size(), 2);
        QCOMPARE(result.nounDeclension->at(1).grammaticalCase, std::optional(u"gent"_qs));
        QCOMPARE(result.nounDeclension->at(1).number, std::nullopt);
        QCOMPARE(result.nounDeclension->at(1).form, u"дома"_qs);
        QVERIFY(!result.adjectiveDeclension);
        QVERIFY(result.verbConjugation);
        QCOMPARE(result.verbConjugation->at(0).person, std::optional(u"1per"_qs));
        QCOMPARE(result.lexemes.size(), 1);
        QCOMPARE(result.lexemes.at(0).lexemeForms, QStringList({u"дома"_qs, u"дому"_qs}));
    }

    void spellCheckAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QStringList>("suggestions");
        QTest::addRow("texts and objects") << 200
            << QByteArray(R"({"is_known": false, "suggestions": ["дом", {"word": "дым"}, {"suggestion": "дам"}, 7]})")
            << true << false << QStringList({u"дом"_qs, u"дым"_qs, u"дам"_qs});
        QTest::addRow("known") << 200 << QByteArray(R"({"is_known": true})") << true << true << QStringList();
        QTest::addRow("flag missing") << 200 << QByteArray(R"({"suggestions": []})") << true << false << QStringList();
        QTest::addRow("server error") << 500 << QByteArray(R"({"is_known": true})") << false << false << QStringList();
        QTest::addRow("not an object") << 200 << QByteArray("[1]") << false << false << QStringList();
    }
    void spellCheckAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, answered);
        QFETCH(bool, known);
        QFETCH(QStringList, suggestions);
        m_server->setReply(spellPath, Reply::json(body, status));
        DictionaryMorphologyManager manager;
        const std::optional<SpellCheckResult> result = QCoro::waitFor(manager.checkSpelling(u" дпм "_qs));
        QCOMPARE(result.has_value(), answered);
        if (result) {
            QCOMPARE(result->isKnown, known);
            QCOMPARE(result->suggestions, suggestions);
        }
        const QList<FakeHttpServer::Request> requests = m_server->requestsTo(spellPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().query.queryItemValue(u"word"_qs, QUrl::FullyDecoded), u"дпм"_qs);
    }

    void absentServerKnowsNothing()
    {
        MorphologyService::baseUrl = QStringLiteral("http://127.0.0.1:9");
        DictionaryMorphologyManager manager;
        QCoro::waitFor(manager.analyzeMorphology(entryFor(u"дом"_qs)));
        QVERIFY(!manager.morphologyAnalysis());
        QVERIFY(!manager.isAnalyzing());
        QVERIFY(!QCoro::waitFor(manager.checkSpelling(u"дом"_qs)));
    }
};

QY_REGISTER_TEST(TestDictionaryMorphology);
#include "tst_dictionary_morphology.moc"
