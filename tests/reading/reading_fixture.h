#pragma once

#include "base/model/json_fields.h"
#include "domain/reading/article.h"
#include "domain/reading/article_service.h"
#include "fake_app_server.h"
#include "fake_reading_server.h"
#include "framework/completion.h"
#include "platform/host_lookup.h"
#include "test_paths.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <memory>

// What the reading tests share: the articles' fixture, a resolver the test
// steers, and the application server with the article endpoints.
namespace ReadingFixture {

inline QString articlesFixture()
{
    return QStringLiteral(QUEYAN_SOURCE_DIR "/tests/reading/reading_articles.json");
}

// A resolver that answers at once, up or down, or holds its answer until
// release(); the lookups it was asked are counted.
class SteeredLookup
{
public:
    enum class Mode { Up, Down, Held };

    struct State
    {
        Mode mode = Mode::Up;
        int calls = 0;
        Completion<bool> held;
    };

    void set(Mode mode) { m_state->mode = mode; }
    int calls() const { return m_state->calls; }
    // Held lookups answer `up` now.
    void release(bool up = false) const { m_state->held.resolve(up); }

    HostLookup lookup() const
    {
        return [state = m_state](QString, std::chrono::milliseconds) -> QCoro::Task<HostLookupResult> {
            return answer(state);
        };
    }

private:
    static QCoro::Task<HostLookupResult> answer(std::shared_ptr<State> state)
    {
        ++state->calls;
        bool up = state->mode == Mode::Up;
        if (state->mode == Mode::Held)
            up = co_await state->held;
        HostLookupResult result;
        if (up) {
            result.addresses = {QHostAddress(QHostAddress::LocalHost)};
        } else {
            result.notFound = true;
            result.error = QStringLiteral("Host not found");
        }
        co_return result;
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The application server with the six articles (and `generated` more).
struct ReadingServer
{
    explicit ReadingServer(int generated = 0) : articles(app.server, articlesFixture())
    {
        articles.addGenerated(generated);
    }
    FakeAppServer app;
    FakeReadingServer articles;

    // The article service over this server and `lookup`.
    std::unique_ptr<ArticleService> service(const SteeredLookup &lookup) const
    {
        return std::make_unique<ArticleService>(ReadingApi(app.http.get()), lookup.lookup());
    }
    int requests(const QString &path) const { return int(app.server.requestsTo(path).size()); }
    QList<Json> bodies(const QString &path) const
    {
        QList<Json> out;
        for (const FakeHttpServer::Request &request : app.server.requestsTo(path))
            out.append(Json::parse(request.body.toStdString(), nullptr, false));
        return out;
    }
};

inline QStringList articleIds(const QList<Article> &articles)
{
    QStringList ids;
    for (const Article &article : articles)
        ids.append(article.id);
    return ids;
}

} // namespace ReadingFixture
