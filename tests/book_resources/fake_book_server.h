#pragma once

#include "fake_http_server.h"

#include <QByteArray>
#include <QString>

// The book resource query on a FakeHttpServer: 45 approved resources, 20 a
// page (3 pages), filtered by the body's "category" and "keyword" (in the
// title), and two files to download: a PDF and an EPUB.
class FakeBookServer
{
public:
    explicit FakeBookServer(FakeHttpServer &server);

    static constexpr int recordCount = 45;
    static inline const QString queryPath = QStringLiteral("/api/book-resources/query");
    static inline const QString pdfPath = QStringLiteral("/files/russkaya-grammatika.pdf");
    static inline const QString epubPath = QStringLiteral("/files/chitalka.epub");

    // A small PDF of one page and a small EPUB of one chapter.
    static QByteArray pdfBytes();
    static QByteArray epubBytes();
    // The query's answer for a request body.
    static QByteArray queryBody(const QByteArray &requestBody, const QString &fileBase);
};
