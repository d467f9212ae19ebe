#pragma once

#include "fake_http_server.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The custom word-book endpoints on a FakeHttpServer, with state: a
// dictionary of 52 words to search ("w1" … "w52"), and the user's books:
// "cb-45" (public, the first 45 words) and "cb-19" (private, the first 19).
// Books are created, updated, given and relieved of words, and added to the
// learning plan (from 20 words on). A page of a book's words is filtered by
// its "keyword" (in the word or its meaning) and paged by "page" and
// "pageSize"; a book it does not hold answers `otherBooks` when set.
class FakeCustomWordbookServer
{
public:
    explicit FakeCustomWordbookServer(FakeHttpServer &server);

    static constexpr int dictionarySize = 52;
    static inline const QString listPath = QStringLiteral("/api/wordbooks/myCustomWordbooks");
    static inline const QString createPath = QStringLiteral("/api/wordbooks/create");
    static inline const QString updatePath = QStringLiteral("/api/wordbooks/update");
    static inline const QString searchPath = QStringLiteral("/api/wordbooks/search");
    static inline const QString addWordsPath = QStringLiteral("/api/wordbooks/addWords");
    static inline const QString removeWordsPath = QStringLiteral("/api/wordbooks/removeWords");
    static inline const QString planPath = QStringLiteral("/api/wordbooks/addCustomToLearn");
    static inline const QString wordsPath = QStringLiteral("/api/wordbooks/words");
    static QStringList paths();

    // `path` answers `reply` in place of its own answer until restoreAnswer().
    void replaceAnswer(const QString &path, FakeHttpServer::Reply reply) { m_replaced.insert(path, std::move(reply)); }
    void restoreAnswer(const QString &path) { m_replaced.remove(path); }
    // Searches and word pages for `keyword` wait `ms` before they answer.
    void delayKeyword(const QString &keyword, int ms) { m_delays.insert(keyword, ms); }
    // The answer for the words of a book this server does not hold.
    void setOtherBooks(FakeHttpServer::Reply reply) { m_otherBooks = std::move(reply); }

    // The word of the dictionary with the id "w<n>".
    static QString wordText(int n);
    QStringList wordIdsOf(const QString &bookId) const;
    // The book keeps its first `count` words.
    void keepFirstWords(const QString &bookId, int count);
    bool isPublic(const QString &bookId) const;

private:
    struct Book
    {
        QString id;
        QString title;
        QString description;
        QString difficulty;
        QString category;
        int isPublic = 0;
        QString createdAt;
        QStringList wordIds;
    };

    FakeHttpServer::Reply handle(const QString &path, const FakeHttpServer::Request &request);
    Book *find(const QString &id);

    QList<Book> m_books;
    int m_created = 0;
    QHash<QString, FakeHttpServer::Reply> m_replaced;
    QHash<QString, int> m_delays;
    std::optional<FakeHttpServer::Reply> m_otherBooks;
};
