/*
 * Runs a child process and talks to it over its standard streams: one JSON object per line goes
 * in, and one comes back, followed by raw float samples when the answer carries audio. request()
 * lets one caller through at a time, has ensureStarted() bring the process up, writes the line and
 * waits on m_pending. Whatever ends that wait (readOutput(), processEnded(), the timeout or the
 * destructor) goes through finishPending(). m_loaded mirrors what the current process holds, so it
 * is emptied when that process goes, and packs must then be loaded again.
 */
#include "offline_speech_helper.h"

#include "framework/clock.h"
#include "framework/json_bounds.h"
#include "logging/log_utils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <nlohmann/json.hpp>

#include <cstring>

namespace {
using HelperJson = nlohmann::json;
const QString offlineSpeechHelperTag = QStringLiteral("SherpaOnnxTtsService");
// Bytes of the helper's error output kept in memory; older output is cut from the front.
constexpr qsizetype stderrKeep = 4096;
const QString helperName = QStringLiteral("queyan-tts-helper");

std::string utf8(const QString &text)
{
    return text.toStdString();
}
} // namespace

OfflineSpeechHelper::Locations OfflineSpeechHelper::defaultLocations()
{
    Locations locations;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString besideHelper = appDir + u'/' + helperName;
    const QString besideLibrary = appDir + QStringLiteral("/sherpa-onnx");
    // The two paths fall back separately, so a helper beside the program can be paired with the
    // build tree's library, or the reverse.
    locations.helper = QFileInfo::exists(besideHelper) ? besideHelper : QStringLiteral(QUEYAN_TTS_HELPER_BUILD_PATH);
    locations.libraryDir = QFileInfo::exists(besideLibrary + QStringLiteral("/libsherpa-onnx-c-api.so"))
        ? besideLibrary
        : QStringLiteral(QUEYAN_SHERPA_ONNX_BUILD_DIR);
    return locations;
}

OfflineSpeechHelper::OfflineSpeechHelper(Locations locations, QObject *parent)
    : QObject(parent), m_locations(std::move(locations))
{
}

Status OfflineSpeechHelper::checkLocations() const
{
    if (!QFileInfo(m_locations.helper).isExecutable())
        return Status::failure(u"找不到离线语音助手: " + m_locations.helper);
    const QString library = m_locations.libraryDir + QStringLiteral("/libsherpa-onnx-c-api.so");
    if (!QFileInfo(library).isFile())
        return Status::failure(u"找不到语音库: " + library);
    return Status::success();
}

OfflineSpeechHelper::~OfflineSpeechHelper()
{
    // Whoever still waits hears that the helper is gone (and touches nothing of ours).
    m_unavailable = QStringLiteral("离线语音助手已停止");
    if (m_ready && !m_ready->isDone())
        m_ready->resolve(Status::failure(*m_unavailable));
    if (m_pending)
        finishPending(Reply{false, false, *m_unavailable});
    m_turn.resolve(false);
    if (m_process) {
        // Cut the signals first, or the waits below could run processEnded() on a half-destroyed
        // object.
        m_process->disconnect(this);
        // The helper sees the end of its input and has 500 ms to leave by itself before it is
        // killed; the last wait collects a killed process and returns at once for one that has
        // already ended.
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(500))
            m_process->kill();
        m_process->waitForFinished(500);
    }
}

QString OfflineSpeechHelper::stderrTail() const
{
    // Trimming first keeps a closing newline from making the last line empty: "a\nb\n" gives "b".
    // Text without a newline is returned whole.
    const QString text = QString::fromUtf8(m_stderr).trimmed();
    const qsizetype lastLine = text.lastIndexOf(u'\n');
    return lastLine < 0 ? text : text.mid(lastLine + 1);
}

QCoro::Task<Status> OfflineSpeechHelper::ensureStarted()
{
    if (m_unavailable)
        co_return Status::failure(*m_unavailable);
    // m_ready stays set for as long as the helper runs, so callers during and after the start
    // share one answer. processEnded() and the timeout reset it, and that is what makes the next
    // call start a new process.
    if (m_ready)
        co_return co_await *m_ready;

    m_ready = Completion<Status>();
    // processEnded() resolves m_ready and then resets it, so the wait at the end goes through a
    // copy and not through the member.
    const Completion<Status> ready = *m_ready;
    // Bytes left over from an earlier process would be read as the start of this one's output.
    m_buffer.clear();
    m_stderr.clear();
    m_loaded.clear();
    auto *process = new QProcess(this);
    m_process = process;
    process->setProgram(m_locations.helper);
    process->setArguments({QStringLiteral("--lib-dir"), m_locations.libraryDir});
    connect(process, &QProcess::readyReadStandardOutput, this, &OfflineSpeechHelper::readOutput);
    connect(process, &QProcess::readyReadStandardError, this, [this, process] {
        m_stderr += process->readAllStandardError();
        if (m_stderr.size() > stderrKeep)
            m_stderr = m_stderr.right(stderrKeep);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // QProcess sends no finished signal when the program could not be started, so that case is
        // ended here; other errors are left to the finished handler. Comparing with m_process
        // keeps a late signal of a replaced process from tearing down its successor.
        if (error == QProcess::FailedToStart && process == m_process) {
            // Set before processEnded(), which fills in its general text only when no reason is
            // there yet.
            m_unavailable = u"离线语音助手无法启动: " + process->errorString();
            processEnded();
        }
    });
    connect(process, &QProcess::finished, this, [this, process] {
        if (process == m_process)
            processEnded();
    });
    process->start();
    // Success means the helper has sent its "ready" line, not merely that the process exists.
    co_return co_await ready;
}

// Cleans up after a failed start or an exit. Dying before "ready" sets m_unavailable, so later
// starts are refused; dying after it leaves m_unavailable alone, so the next request starts a new
// helper.
void OfflineSpeechHelper::processEnded()
{
    QProcess *process = m_process;
    m_process = nullptr;
    // This runs inside a signal of that same process, so it cannot be deleted on the spot.
    if (process)
        process->deleteLater();
    m_loaded.clear();
    const QString reason = stderrTail();
    if (m_ready && !m_ready->isDone()) {
        if (!m_unavailable)
            m_unavailable = u"离线语音助手启动失败" + (reason.isEmpty() ? QString() : u": " + reason);
        m_ready->resolve(Status::failure(*m_unavailable));
    }
    // Reset before the pending request is answered, so a caller that retries on a crashed reply
    // gets a fresh start and not the old answer.
    m_ready.reset();
    if (m_pending) {
        Reply reply;
        reply.crashed = true;
        reply.error = u"离线语音助手意外退出" + (reason.isEmpty() ? QString() : u": " + reason);
        finishPending(std::move(reply));
    }
}

// Splits the stream into lines and sample blocks. A read can end in the middle of either one; the
// rest then stays in m_buffer until more output arrives, and the loop also handles several
// messages that came in one read.
void OfflineSpeechHelper::readOutput()
{
    if (!m_process)
        return;
    m_buffer += m_process->readAllStandardOutput();
    for (;;) {
        // Samples are raw bytes that may contain the newline value, so an owed block has to be
        // taken whole before a line end is searched for. With 4-byte floats, "samples": 3 means
        // the next 12 bytes are audio.
        if (m_samplesOwed > 0) {
            const qsizetype bytes = m_samplesOwed * qsizetype(sizeof(float));
            if (m_buffer.size() < bytes)
                return;
            m_partial.samples.resize(size_t(m_samplesOwed));
            memcpy(m_partial.samples.data(), m_buffer.constData(), size_t(bytes));
            m_buffer.remove(0, bytes);
            m_samplesOwed = 0;
            finishPending(std::exchange(m_partial, {}));
            continue;
        }
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            return;
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        // The nesting depth is checked before the parser runs. A line that is too deep or is not
        // valid JSON becomes a discarded value, which is not an object, and is skipped without an
        // exception.
        const HelperJson message
            = jsonDepthWithin(line.constData(), line.constData() + line.size(), JsonBounds::maxDepth)
                  ? HelperJson::parse(line.constData(), line.constData() + line.size(), nullptr, false)
                  : HelperJson(HelperJson::value_t::discarded);
        if (!message.is_object())
            continue;
        const std::string event = message.value("event", std::string());
        if (event == "ready") {
            LogUtils::printLog(offlineSpeechHelperTag,
                u"离线语音助手就绪，语音库版本 " + QString::fromStdString(message.value("version", std::string())));
            if (m_ready)
                m_ready->resolve(Status::success());
            continue;
        }
        if (event == "unavailable") {
            m_unavailable = QString::fromStdString(message.value("error", std::string("语音库不可用")));
            if (m_ready)
                m_ready->resolve(Status::failure(*m_unavailable));
            continue;
        }
        if (!m_pending)
            continue;
        Reply reply;
        reply.ok = message.value("ok", false);
        reply.error = QString::fromStdString(message.value("error", std::string()));
        reply.sampleRate = message.value("sampleRate", 0);
        const qint64 owed = message.value("samples", qint64(0));
        // An answer with audio is parked in m_partial while m_pending and the timer stay in place,
        // so the timeout covers the arrival of the samples too. A failure or an answer without
        // samples, such as one with no count, finishes at once.
        if (reply.ok && owed > 0) {
            m_partial = std::move(reply);
            m_samplesOwed = qsizetype(owed);
            continue;
        }
        finishPending(std::move(reply));
    }
}

// The common end of a request: stops the timer, drops half-received audio and wakes the waiter.
// Without a pending request it only clears up.
void OfflineSpeechHelper::finishPending(Reply reply)
{
    if (m_timeout)
        m_timeout->deleteLater();
    m_timeout = nullptr;
    m_samplesOwed = 0;
    m_partial = {};
    if (!m_pending)
        return;
    // The member is emptied before the waiter is woken, so a second call finds nothing to resolve
    // and a new request can set its own.
    const Completion<Reply> pending = *m_pending;
    m_pending.reset();
    pending.resolve(std::move(reply));
}

// Arguments are taken by value because the coroutine can outlive the caller's variables. After
// each wait for the turn or the start, self tells whether this object still exists.
QCoro::Task<OfflineSpeechHelper::Reply> OfflineSpeechHelper::request(QByteArray line, qint64 timeoutMs)
{
    QPointer self(this);
    // One release can wake several waiters. The first to run takes m_busy, and the others find it
    // set and wait for the next turn.
    while (m_busy) {
        const Completion<bool> turn = m_turn;
        co_await turn;
        if (!self)
            co_return Reply{false, false, QStringLiteral("已停止")};
    }
    m_busy = true;
    const auto releaseTurn = [self] {
        if (!self)
            return;
        self->m_busy = false;
        // The new turn is in place before the old one is resolved; otherwise a woken request that
        // loses the race would wait on a turn already over.
        const Completion<bool> turn = std::exchange(self->m_turn, Completion<bool>());
        turn.resolve(true);
    };

    const Status started = co_await ensureStarted();
    if (!self)
        co_return Reply{false, false, QStringLiteral("已停止")};
    // The helper may have ended between its "ready" line and this point, so a good start alone is
    // not enough.
    if (!started || !m_process) {
        releaseTurn();
        co_return Reply{false, false, started ? QStringLiteral("离线语音助手未运行") : started.error()};
    }
    // Must be set before the line is written, since readOutput() drops answers nobody is waiting
    // for.
    m_pending = Completion<Reply>();
    const Completion<Reply> pending = *m_pending;
    // The clock starts only here, so time spent queueing or starting the helper does not count
    // against timeoutMs.
    m_timeout = Timers::after(timeoutMs, this, [this] {
        m_timeout = nullptr;
        LogUtils::printLog(offlineSpeechHelperTag, QStringLiteral("离线语音助手无响应，重新启动"));
        // Let the stuck helper go at once, so the next request starts a fresh one.
        if (QProcess *stuck = m_process) {
            // With its signals cut, processEnded() will not run for this process, so the handler
            // resets the state itself. m_unavailable is left unset, which allows the restart.
            stuck->disconnect(this);
            stuck->kill();
            stuck->waitForFinished(1000);
            stuck->deleteLater();
        }
        m_process = nullptr;
        m_ready.reset();
        m_loaded.clear();
        m_buffer.clear();
        Reply reply;
        reply.crashed = true;
        reply.error = QStringLiteral("离线语音助手响应超时");
        finishPending(std::move(reply));
    });
    m_process->write(line + '\n');
    Reply reply = co_await pending;
    releaseTurn();
    co_return reply;
}

// The JSON is dumped without indentation and newlines inside strings are escaped, so a request
// always stays on one line. Invalid UTF-8 is replaced and does not throw. The key is marked as
// loaded only after an ok answer.
QCoro::Task<OfflineSpeechHelper::Reply> OfflineSpeechHelper::load(QString key, PackFiles files)
{
    const HelperJson message {{"id", m_nextId++}, {"cmd", "load"}, {"key", utf8(key)}, {"model", utf8(files.model)},
        {"tokens", utf8(files.tokens)}, {"lexicon", utf8(files.lexicon)}, {"dataDir", utf8(files.dataDir)},
        {"threads", files.threads}};
    QPointer self(this);
    Reply reply = co_await request(
        QByteArray::fromStdString(message.dump(-1, ' ', false, HelperJson::error_handler_t::replace)), loadTimeoutMs);
    if (self && reply.ok)
        m_loaded.insert(key);
    co_return reply;
}

// Does not look at m_loaded; callers check isLoaded() and load the key first, for instance after a
// crash.
QCoro::Task<OfflineSpeechHelper::Reply> OfflineSpeechHelper::generate(QString key, QString text, int speakerId,
                                                                      double speed)
{
    const HelperJson message {{"id", m_nextId++}, {"cmd", "generate"}, {"key", utf8(key)}, {"text", utf8(text)},
        {"sid", speakerId}, {"speed", speed}};
    co_return co_await request(
        QByteArray::fromStdString(message.dump(-1, ' ', false, HelperJson::error_handler_t::replace)),
        generateTimeoutMs);
}

// Removes only the mark on this side; nothing is sent to the helper.
void OfflineSpeechHelper::forget(const QString &key)
{
    m_loaded.remove(key);
}
