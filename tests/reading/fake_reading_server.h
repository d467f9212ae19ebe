#pragma once

#include "fake_http_server.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// The article endpoints on a FakeHttpServer: the six articles of
// reading_articles.json (and any number of generated ones after them),
// filtered by the body's "category" and "level", searched by its "keyword"
// in titles and contents, paged by "current" and "size"; the detail answers
// the article of the body's "articleId" (text or number; else the query's)
// or HTTP 404.
class FakeReadingServer
{
public:
    using Articles = nlohmann::ordered_json;

    // `fixture`: reading_articles.json or a file of its shape.
    FakeReadingServer(FakeHttpServer &server, const QString &fixture);

    bool loaded() const { return !m_articles.empty(); }

    static inline const QString pagePath = QStringLiteral("/api/articles/page");
    static inline const QString searchPath = QStringLiteral("/api/articles/search");
    static inline const QString detailPath = QStringLiteral("/api/articles/articleId");

    // `count` generated articles after the fixture's, in the order category
    // culture, story, life, news and levels beginner, intermediate, advanced.
    void addGenerated(int count);
    // Only the generated articles, none of the fixture's.
    void keepGeneratedOnly();
    // `path` answers `reply` in place of its own answer until restoreAnswer().
    void replaceAnswer(const QString &path, FakeHttpServer::Reply reply) { m_replaced.insert(path, std::move(reply)); }
    void restoreAnswer(const QString &path) { m_replaced.remove(path); }
    // Searches for `keyword` answer after `ms`.
    void delayKeyword(const QString &keyword, int ms) { m_keywordDelays.insert(keyword, ms); }
    // Page requests (first pages and next ones) answer after `ms`.
    void delayPages(int ms) { m_pageDelay = ms; }

    // One article on the wire, as the server sends it.
    static Articles wireArticle(const Articles &fixture);
    // A page body of these wire articles.
    static QByteArray pageBody(const Articles &records, int total, int current, int size);
    const Articles &articles() const { return m_articles; }

private:
    FakeHttpServer::Reply page(const FakeHttpServer::Request &request, bool search) const;
    FakeHttpServer::Reply detail(const FakeHttpServer::Request &request) const;

    Articles m_articles = Articles::array();
    int m_generated = 0;
    QHash<QString, FakeHttpServer::Reply> m_replaced;
    QHash<QString, int> m_keywordDelays;
    int m_pageDelay = 0;
};
