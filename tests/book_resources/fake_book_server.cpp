/*
 * Answers the book query and two file downloads with content computed on demand: each record
 * follows from its index alone, so equal requests get equal answers. The constructor hangs a
 * responder and two fixed replies on the given server and keeps nothing itself. A query goes
 * through queryBody, which tests every index with bookMatches and builds the records of the asked
 * page with bookRecordJson. The PDF and EPUB are put together byte by byte, with offsets, lengths
 * and checksums worked out from the content, so their text can change without touching those
 * numbers.
 */
#include "fake_book_server.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace {
using BookFakeJson = nlohmann::ordered_json;

struct BookSeed
{
    const char *title;
    const char *category;
    const char *fileType;
};

// The 45 records are five rounds of these nine seeds. One category is spelt "Grammar", so a query
// for "grammar" finds seeds 0 and 6 of each round, ten records, only when case is ignored.
const BookSeed bookSeeds[] = {
    {"Русская грамматика：初级语法", "grammar", "pdf"},
    {"俄语常用词汇三千", "vocabulary", "epub"},
    {"普希金诗选", "literature", "pdf"},
    {"大学俄语教材第一册", "textbook", "pdf"},
    {"俄语语法练习册", "exercise", "docx"},
    {"俄语听力训练", "listening", "mp3"},
    {"格变化速查表", "Grammar", "pdf"},
    {"俄汉小词典", "dictionary", "mobi"},
    {"俄语学习资料合集", "other", "zip"},
};

BookFakeJson bookRecordJson(int index, const QString &fileBase)
{
    const int seeds = int(std::size(bookSeeds));
    const BookSeed &seed = bookSeeds[index % seeds];
    // Titles stay distinct over the rounds: indexes 0 to 8 have the bare title, index 9 is seed 0
    // again with 9 / 9 + 1 = 2 in brackets.
    const std::string title = index < seeds ? seed.title : std::string(seed.title) + "（" + std::to_string(index / seeds + 1) + "）";
    // Just two files are served, so docx, mp3, mobi and zip records also point at the PDF while
    // fileType keeps the seed's own word.
    const bool epub = std::string(seed.fileType) == "epub";
    const std::string file = fileBase.toStdString() + (epub ? FakeBookServer::epubPath : FakeBookServer::pdfPath).toStdString();
    // Stays within 1 to 28 and so is a day of any month: index 27 gives 28, index 28 starts again
    // at 1.
    const int day = 1 + index % 28;
    BookFakeJson record = {
        {"objectId", "book-" + std::to_string(index + 1)},
        {"title", title},
        {"description", index % 4 == 3 ? "" : "适合初学者的俄语学习资料，内容循序渐进。"},
        {"category", seed.category},
    };
    // Every third record has an empty coverUrl and the others lack the key, so a reader of the
    // answer meets both forms of "no cover".
    if (index % 3 == 0)
        record["coverUrl"] = "";
    record["fileUrl"] = file;
    record["fileType"] = seed.fileType;
    record["status"] = "approved";
    record["uploaderId"] = "user-" + std::to_string(index % 5 + 1);
    record["uploaderName"] = index % 5 == 4 ? "" : "雀言学员";
    // The two times differ in form on purpose of variety: createdAt has no zone and a day padded
    // to two digits, updatedAt ends in Z.
    record["createdAt"] = "2026-11-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T10:20:30";
    record["updatedAt"] = "2026-11-28T08:00:00Z";
    return record;
}

// Both filters must hold. One that is absent or not a string is passed over; the category must be
// equal but for case, while the keyword may stand anywhere in the title and its case counts.
bool bookMatches(int index, const BookFakeJson &request, const QString &fileBase)
{
    const BookFakeJson record = bookRecordJson(index, fileBase);
    if (request.contains("category") && request["category"].is_string()
        && QString::fromStdString(record["category"].get<std::string>()).toLower()
               != QString::fromStdString(request["category"].get<std::string>()).toLower())
        return false;
    if (request.contains("keyword") && request["keyword"].is_string()
        && record["title"].get<std::string>().find(request["keyword"].get<std::string>()) == std::string::npos)
        return false;
    return true;
}

// The CRC-32 that zip uses, bit by bit without a table; a reader checks each entry's data against
// it.
quint32 bookCrc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The cast keeps a byte above 0x7F from being sign-extended over the upper 24 bits.
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the lowest bytes first, as zip wants: 20 in 2 bytes becomes 14 00. Higher bytes that do
// not fit are dropped.
void putLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A zip of stored (uncompressed) entries, in order.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QByteArray out;
    QByteArray directory;
    for (const auto &[name, data] : entries) {
        // Must be read before the entry is appended, since the directory points at the start of
        // the local header. With the EPUB's entries the first is at 0 and the second at 30 + 8 +
        // 20 = 58.
        const quint32 offset = quint32(out.size());
        const quint32 crc = bookCrc32(data);
        // These 26 bytes stand alike in the local header and in the directory record, so they are
        // built once.
        QByteArray common;
        putLe(common, 20, 2); // version needed
        putLe(common, 0, 2);  // flags
        putLe(common, 0, 2);  // stored
        putLe(common, 0, 4);  // time and date
        putLe(common, crc, 4);
        // Compressed and plain size, equal because the data is stored as it is.
        putLe(common, quint32(data.size()), 4);
        putLe(common, quint32(data.size()), 4);
        putLe(common, quint32(name.size()), 2);
        putLe(common, 0, 2); // extra
        out += QByteArray("PK\x03\x04", 4) + common + name + data;
        directory += QByteArray("PK\x01\x02", 4);
        putLe(directory, 20, 2); // made by
        directory += common;
        putLe(directory, 0, 2); // comment
        putLe(directory, 0, 2); // disk
        putLe(directory, 0, 2); // internal attributes
        putLe(directory, 0, 4); // external attributes
        putLe(directory, offset, 4);
        directory += name;
    }
    // Taken before the directory is appended; the end record needs where it starts, not where it
    // ends.
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    out += QByteArray("PK\x05\x06", 4);
    // Two 2-byte disk numbers in one write; the entry counts for this disk and for the whole
    // archive follow.
    putLe(out, 0, 4);
    putLe(out, quint32(entries.size()), 2);
    putLe(out, quint32(entries.size()), 2);
    putLe(out, quint32(directory.size()), 4);
    putLe(out, directoryOffset, 4);
    putLe(out, 0, 2);
    return out;
}
} // namespace

FakeBookServer::FakeBookServer(FakeHttpServer &server)
{
    const QString base = server.baseUrl();
    // The responder outlives this constructor, so it holds its own copy of the base address.
    server.setResponder(queryPath, [base](const FakeHttpServer::Request &request) {
        return FakeHttpServer::Reply::json(queryBody(request.body, base));
    });
    FakeHttpServer::Reply pdf{.status = 200, .body = pdfBytes(), .contentType = "application/pdf"};
    server.setReply(pdfPath, pdf);
    FakeHttpServer::Reply epub{.status = 200, .body = epubBytes(), .contentType = "application/epub+zip"};
    server.setReply(epubPath, epub);
}

QByteArray FakeBookServer::queryBody(const QByteArray &requestBody, const QString &fileBase)
{
    // With exceptions off, a body that is no JSON parses to a discarded value. That is no object,
    // so no record matches and the answer is an empty first page with total 0.
    const BookFakeJson request = BookFakeJson::parse(requestBody.toStdString(), nullptr, false);
    // A missing, zero or negative number falls back to page 1, and below to 20 records a page.
    const int pageNum = request.is_object() && request.value("pageNum", 0) > 0 ? request.value("pageNum", 1) : 1;
    const int pageSize = request.is_object() && request.value("pageSize", 0) > 0 ? request.value("pageSize", 20) : 20;
    BookFakeJson records = BookFakeJson::array();
    int matched = 0;
    // Page 3 of 20 starts at match 40, which leaves matches 40 to 44, five records.
    const int first = (pageNum - 1) * pageSize;
    for (int i = 0; i < recordCount; ++i) {
        if (!request.is_object() || !bookMatches(i, request, fileBase))
            continue;
        if (matched >= first && matched < first + pageSize)
            records.push_back(bookRecordJson(i, fileBase));
        // Counts matches outside the page too, because total and pages are about the whole result.
        ++matched;
    }
    // Rounds up: 45 matches give (45 + 19) / 20 = 3 pages, none give 0.
    const int pages = (matched + pageSize - 1) / pageSize;
    BookFakeJson page = {{"records", records}, {"total", matched}, {"size", pageSize}, {"current", pageNum},
                         {"orders", BookFakeJson::array()}, {"pages", pages}};
    return QByteArray::fromStdString(
        BookFakeJson{{"success", true}, {"code", 2000}, {"message", "ok"}, {"data", page}}.dump());
}

QByteArray FakeBookServer::pdfBytes()
{
    const QByteArray stream = "BT /F1 24 Tf 72 720 Td (Queyan sample book) Tj ET";
    // An object's number is its place in this list plus one, and the references such as "2 0 R"
    // rely on that order.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The cross-reference table lists where each object begins, so the position is noted
        // before the object is written.
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // One more than the objects, as entry 0 heads the list of free ones: five objects give "0 6".
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry has to be exactly 20 bytes, ten digits and ten more, so the blank before the line
    // end must stay.
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

QByteArray FakeBookServer::epubBytes()
{
    const QByteArray container = R"(<?xml version="1.0"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles>
</container>
)";
    // The manifest's href is relative to this file's own folder, and one page serves as both
    // chapter and table of contents, hence the nav element in it.
    const QByteArray opf = R"(<?xml version="1.0" encoding="UTF-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="id">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
<dc:identifier id="id">queyan-sample</dc:identifier><dc:title>Queyan sample</dc:title><dc:language>zh</dc:language>
<meta property="dcterms:modified">2026-01-01T00:00:00Z</meta>
</metadata>
<manifest><item id="text" href="text.xhtml" media-type="application/xhtml+xml" properties="nav"/></manifest>
<spine><itemref idref="text"/></spine>
</package>
)";
    const QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><head><title>Queyan sample</title></head>
<body><nav epub:type="toc"><ol><li><a href="text.xhtml">Queyan sample</a></li></ol></nav><p>Queyan sample book</p></body></html>
)";
    // An EPUB needs mimetype as its first entry, uncompressed, and the path named in container.xml
    // must equal the third entry's name.
    return storedZip({{"mimetype", "application/epub+zip"},
                      {"META-INF/container.xml", container},
                      {"OEBPS/content.opf", opf},
                      {"OEBPS/text.xhtml", text}});
}
