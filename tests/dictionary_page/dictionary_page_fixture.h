#pragma once

#include "domain/dictionary/dictionary_data.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "domain/morphology/morphology_service.h"
#include "framework/notice_center.h"
#include "toast_log.h"

#include <QSignalSpy>
#include <QStringList>

#include <memory>

// The search endpoint of a fake server and what the dictionary tests share.
namespace DictionaryPageFixture {

inline const QString searchPath = QStringLiteral("/api/dictionary/search");
inline const QString casePath = QStringLiteral("/api/ai/case-relation");

// A list answer with one item per word, ids from 1, translations "译<word>".
inline QByteArray listAnswer(const QStringList &words)
{
    Json items = Json::array();
    for (qsizetype i = 0; i < words.size(); ++i)
        items.push_back({{"id", i + 1}, {"queryWord", toStdString(words.at(i))},
                         {"translation", "译" + toStdString(words.at(i))}});
    return QByteArray::fromStdString(Json{{"success", true}, {"message", "ok"}, {"code", 2000}, {"data", items}}.dump());
}

inline FakeHttpServer::Reply listReply(const QStringList &words, int delayMs = 0)
{
    FakeHttpServer::Reply reply = FakeHttpServer::Reply::json(listAnswer(words));
    reply.delayMs = delayMs;
    return reply;
}

// Every test starts later than the one before, so the five-second rule of
// repeated toasts never hides a toast of this test.
inline qint64 nextStart()
{
    static qint64 start = 1'700'000'000'000;
    start += 3'600'000;
    return start;
}

using ToastLog = TestSupport::ToastLog;

// A morphology server with scripted answers; what is not scripted is not known.
struct ScriptedMorphology : MorphologyService
{
    Shared<SmartAnalysisResult> analysis;
    Shared<RootAspectAnalysisResult> rootAspect;
    Shared<SpellCheckResult> spelling;
    mutable int spellChecks = 0;

    QCoro::Task<Shared<SmartAnalysisResult>> smartAnalysis(QString, QString) const override { co_return analysis; }
    QCoro::Task<Shared<DeclensionResult>> declension(QString, QString, std::optional<QString>) const override
    {
        co_return {};
    }
    QCoro::Task<Shared<AdjectiveDeclensionResult>> adjectiveDeclension(QString, QString) const override
    {
        co_return {};
    }
    QCoro::Task<Shared<VerbConjugationResult>> verbConjugation(QString, QString) const override
    {
        co_return {};
    }
    QCoro::Task<Shared<RootAspectAnalysisResult>> rootAspectAnalysis(QString, QString) const override
    {
        co_return rootAspect;
    }
    QCoro::Task<Shared<SpellCheckResult>> spellCheck(QString, QString) const override
    {
        ++spellChecks;
        co_return spelling;
    }
};

struct ScriptedStress : StressService
{
    StressResult result;
    QCoro::Task<Result<StressResult>> getStress(QString) override { co_return result; }
};

} // namespace DictionaryPageFixture
