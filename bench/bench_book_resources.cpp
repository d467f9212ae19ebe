// The book resources: a page of 20 records decoded (budget 1 ms), and a
// 50 MB download from a local server that sends it in 64 KiB pieces as the
// socket drains, so the server holds no copy; the counter "rss_growth_mb" is
// the most the resident memory grew from the first piece to the last (budget 2 MB).
#include "base/model/json_fields.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "modules/book_resources/book_resource_downloads.h"
#include "modules/book_resources/book_resource_files.h"
#include "modules/book_resources/book_resource_records.h"
#include "platform/file_opener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Two timings share one program: a prepared JSON page decoded into its response record, and a file
// fetched by BookResourceDownloads from a TCP server in the same process. The server is driven by
// the main thread's event loop, so the download benchmark has to pump events until its coroutine
// raises a flag. Because the memory reading covers the whole process, the server keeps little data
// queued. Its share would otherwise count against the download.
constexpr qint64 benchBookBytes = qint64(50) << 20;

Json benchBookPage()
{
    Json records = Json::array();
    for (int i = 0; i < 20; ++i) {
        records.push_back({{"objectId", "book-" + std::to_string(i)}, {"title", "俄语语法入门（" + std::to_string(i) + "）"},
                           {"description", "适合初学者的俄语学习资料，内容循序渐进。"}, {"category", "grammar"},
                           {"coverUrl", "https://books.example/covers/" + std::to_string(i) + ".jpg"},
                           {"fileUrl", "https://books.example/files/" + std::to_string(i) + ".pdf"}, {"fileType", "pdf"},
                           {"status", "approved"}, {"uploaderId", "u1"}, {"uploaderName", "雀言学员"},
                           {"createdAt", "2026-11-05T10:20:30"}, {"updatedAt", "2026-11-05T10:20:30"}});
    }
    // The paging figures agree with each other: 45 records at 20 a page make 3 pages.
    return Json{{"records", records}, {"total", 45}, {"size", 20}, {"current", 1}, {"orders", Json::array()}, {"pages", 3}};
}

void BM_BookPageDecode(benchmark::State &state)
{
    // Built once before the loop, so only the step from Json tree to records is timed, not the
    // building.
    const Json page = benchBookPage();
    for (auto _ : state) {
        Result<PageBookResourceResponse> read = PageBookResourceResponse::fromJson(page);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_BookPageDecode)->Unit(benchmark::kMicrosecond);

// The second field of statm is the count of resident pages, turned into bytes at 4096 a page:
// 12,800 pages give 52,428,800 bytes. An unreadable or short file gives 0.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
}

// Serves `benchBookBytes` zero bytes with a Content-Length, a piece whenever the socket has drained.
class BenchBookServer : public QTcpServer
{
public:
    BenchBookServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            // -1 means the response header has not been sent; from 0 on it counts body bytes
            // handed to the socket. It is shared because the slots using it outlive this handler.
            auto sent = std::make_shared<qint64>(-1);
            const auto more = [socket, sent] {
                // A piece is added only with 256 KiB or less waiting, so about 320 KiB is the most
                // that queues up.
                if (*sent >= benchBookBytes || socket->bytesToWrite() > (qint64(256) << 10))
                    return;
                // 52,428,800 bytes make exactly 800 pieces of 64 KiB; the minimum matters once the
                // size is no longer a multiple.
                const qint64 piece = std::min<qint64>(qint64(64) << 10, benchBookBytes - *sent);
                socket->write(QByteArray(int(piece), '\0'));
                *sent += piece;
            };
            connect(socket, &QTcpSocket::readyRead, socket, [socket, sent, more] {
                // The request is drained unread, so whatever path is asked for gets the same body,
                // and later input starts no second response.
                socket->readAll();
                if (*sent >= 0)
                    return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: "
                              + QByteArray::number(benchBookBytes) + "\r\n\r\n");
                *sent = 0;
                // Sends the first piece; from then on each bytesWritten signal asks for the next.
                more();
            });
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
};

void BM_BookDownload50MB(benchmark::State &state)
{
    BenchBookServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("no local server");
        return;
    }
    // For the length of the run, a launch through FileOpener does nothing and starts no outside
    // program.
    FileOpener::setLauncher([](const QString &, const QString &) { return FileOpener::Outcome{}; });
    const QString address = u"http://127.0.0.1:"_qs + QString::number(server.serverPort()) + u"/files/bench.pdf";
    double growthMb = 0;
    for (auto _ : state) {
        // Each round starts without the file of the round before.
        QDir(BookResourceFiles::folder()).removeRecursively();
        BookResourceDownloads downloads;
        // From the first piece on: the network stack's own start is not the download's.
        qint64 before = 0;
        qint64 most = 0;
        QObject::connect(&downloads, &BookResourceDownloads::changed, &downloads, [&] {
            const qint64 now = residentBytes();
            // The baseline is taken at the first change that shows progress. It also resets the
            // peak, which had followed readings from before the first piece.
            if (before == 0 && downloads.progress(address) > 0)
                before = most = now;
            most = std::max(most, now);
        });
        bool done = false;
        // The address is a parameter, not a capture: the closure is a temporary that dies after
        // this statement, while parameters live on in the coroutine. The two references stay valid
        // because the locals outlast the wait below.
        [](BookResourceDownloads &d, QString a, bool &flag) -> QCoro::Task<> {
            co_await d.download(a);
            flag = true;
        }(downloads, address, done);
        // Gives up after 120 seconds, so a stalled download ends in an error instead of a hang.
        for (QDeadlineTimer deadline(120000); !done && !deadline.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!done) {
            state.SkipWithError("the download did not end");
            return;
        }
        // Keeps the worst round: a rise from 80 MB to 81.5 MB counts as 1.5.
        growthMb = std::max(growthMb, double(most - before) / 1048576.0);
    }
    state.counters["rss_growth_mb"] = growthMb;
    FileOpener::setLauncher({});
    QDir(BookResourceFiles::folder()).removeRecursively();
}
// A fixed count of two keeps the library from choosing its own number of 50 MB rounds.
BENCHMARK(BM_BookDownload50MB)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
