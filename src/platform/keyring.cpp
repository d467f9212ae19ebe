/*
 * Keeps secrets in the desktop's Secret Service, or in an owner-only JSON file once that service
 * proves absent. A read, write or removal takes a ticket, waits for its turn, goes through ask()
 * under a time limit, turns the outcome into a result or a file access, and hands the turn on.
 * While it waits, either the store's answer or a timer resumes it. m_unanswered holds the call
 * that is still out, m_unsaved the writes and removals to make again. The keyring may be destroyed
 * during a wait, so its members are touched only after a check that it still exists.
 */
#include "keyring.h"

#include "framework/clock.h"
#include "framework/json_bounds.h"
#include "platform/paths.h"

#include <QLoggingCategory>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>
#include <qt6keychain/keychain.h>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcKeyring, "queyan.Keyring")

namespace {
const QString keyringTag = QStringLiteral("Keyring");
using Json = nlohmann::ordered_json;

// The fallback file as written, or a discarded value when it is none of
// ours: too big, too deep to build safely, or no JSON.
Json readEntries(QFile &file)
{
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > JsonBounds::maxStoredBytes)
        return Json(Json::value_t::discarded);
    const QByteArray text = file.readAll();
    if (!jsonDepthWithin(text.constData(), text.constData() + text.size(), JsonBounds::maxDepth))
        return Json(Json::value_t::discarded);
    // The last argument turns exceptions off: text that is no JSON gives a discarded value, which
    // callers catch with is_object().
    return Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    // A write may take only part of the bytes: if 60 of 100 go out, the next round starts at
    // offset 60 and asks for 40. An interrupted call is repeated, and a result of 0 counts as a
    // failure so that the loop cannot spin.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

const QString secretServiceName = QStringLiteral("org.freedesktop.secrets");

// What a bus without the Secret Service makes QtKeychain call "Unknown error",
// said as it is; empty when the service is there (the error lies elsewhere).
QString secretServiceAbsence()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return QStringLiteral("没有 D-Bus 会话总线");
    if (bus->isServiceRegistered(secretServiceName))
        return {};
    // A service that is not running may still be one the bus can start on demand, so the
    // activatable names separate "not installed" from "did not start".
    const QDBusReply<QStringList> activatable = bus->call(QStringLiteral("ListActivatableNames"));
    if (!activatable.isValid() || !activatable.value().contains(secretServiceName))
        return u"会话总线上没有 Secret Service（" + secretServiceName + u" 未运行，也无法自动启动）";
    return u"Secret Service（" + secretServiceName + u"）未能启动";
}

// The desktop's Secret Service through QtKeychain.
class QtKeychainStore : public SecretStore
{
public:
    explicit QtKeychainStore(QString service) : m_service(std::move(service)) {}

    void start(Op op, const QString &key, const QString &value, std::function<void(Answer)> done) override
    {
        // Without a session bus no Secret Service can answer: no job to wait for.
        if (!QDBusConnection::sessionBus().isConnected()) {
            // The answer comes before start() returns, so a caller must be ready for `done` to run
            // inside the call.
            done({Answer::Kind::NoService, {}, QStringLiteral("没有 D-Bus 会话总线")});
            return;
        }
        QKeychain::Job *job = nullptr;
        switch (op) {
        case Op::Read:
            job = new QKeychain::ReadPasswordJob(m_service);
            break;
        case Op::Write: {
            auto *write = new QKeychain::WritePasswordJob(m_service);
            write->setTextData(value);
            job = write;
            break;
        }
        case Op::Remove:
            job = new QKeychain::DeletePasswordJob(m_service);
            break;
        }
        job->setAutoDelete(true); // also when nobody waits any more: it goes once it finishes
        // QtKeychain must not fall back to its own plain-text storage: the only fallback is the
        // keyring's file with its owner-only rights.
        job->setInsecureFallback(false);
        job->setKey(key);
        // The handler captures no `this`, so an answer that arrives after the store is gone
        // touches nothing of it.
        QObject::connect(job, &QKeychain::Job::finished, job, [op, done = std::move(done)](QKeychain::Job *finished) {
            Answer answer;
            answer.error = finished->errorString();
            switch (finished->error()) {
            case QKeychain::NoError:
                answer.kind = Answer::Kind::Ok;
                answer.error.clear();
                if (op == Op::Read)
                    answer.value = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
                break;
            case QKeychain::EntryNotFound:
                answer.kind = Answer::Kind::NotFound;
                break;
            case QKeychain::NoBackendAvailable:
            case QKeychain::NotImplemented:
            case QKeychain::OtherError: // what a bus without the service gives
                answer.kind = Answer::Kind::NoService;
                // Only the message depends on this check. With the service present the job's own
                // error text stays, but the kind is still NoService, which moves the keyring to
                // its file.
                if (const QString absence = secretServiceAbsence(); !absence.isEmpty())
                    answer.error = absence;
                break;
            default:
                // Other errors, such as a refused access, come from a service that exists: the
                // operation fails and the keyring does not switch to the file.
                answer.kind = Answer::Kind::Failed;
                break;
            }
            done(answer);
        });
        job->start();
    }

private:
    QString m_service;
};
} // namespace

// Shared by the asking coroutine, the store's callback, the timer and m_unanswered, so a late
// answer still has a place to land after the time limit. The answer is set once, and since
// operations take turns, at most one coroutine waits here.
struct Keyring::Call
{
    std::optional<SecretStore::Answer> answer;
    std::coroutine_handle<> waiting;

    void resume()
    {
        // The handle is taken out before resuming, so of the timer and the answer only the first
        // to come resumes the coroutine; the other finds it empty. Resuming one handle twice would
        // be undefined behaviour.
        if (const std::coroutine_handle<> handle = std::exchange(waiting, {}))
            handle.resume();
    }
};

Keyring::Keyring(QString service, QString fallbackFile, std::chrono::milliseconds jobTimeout, QObject *parent)
    : Keyring(std::make_unique<QtKeychainStore>(std::move(service)), std::move(fallbackFile), jobTimeout, parent)
{
}

Keyring::Keyring(std::unique_ptr<SecretStore> store, QString fallbackFile, std::chrono::milliseconds jobTimeout,
                 QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_fallbackFile(std::move(fallbackFile)), m_jobTimeout(jobTimeout)
{
}

Keyring::~Keyring() = default;

Keyring *Keyring::instance()
{
    // Created at the first call and never deleted. The application name is read only then, so it
    // must be set before anyone asks for the keyring.
    static Keyring *shared = new Keyring(
        QCoreApplication::applicationName().isEmpty() ? QStringLiteral("queyan") : QCoreApplication::applicationName(),
        Paths::credentialsFile());
    return shared;
}

void Keyring::releaseTurn()
{
    // Tickets count up from 0, and the one equal to m_serving runs. With operation 0 running and 1
    // suspended in m_waiting, this step makes m_serving 1 and wakes it; a newcomer gets ticket 2
    // and cannot slip in between. Each operation must get here exactly once while the keyring
    // lives, or all later ones wait for ever.
    ++m_serving;
    const auto next = m_waiting.find(m_serving);
    // Nobody is suspended: the next ticket drawn equals m_serving and passes without waiting.
    if (next == m_waiting.end())
        return;
    const std::coroutine_handle<> waiting = next.value();
    m_waiting.erase(next);
    // On the next turn of the loop, not inside the finishing operation; never
    // once the keyring is gone.
    Timers::nextTurn(this, [waiting] { waiting.resume(); });
}

void Keyring::fallBack(const QString &reason)
{
    if (m_backend == Backend::File)
        return;
    // The switch lasts as long as this object, because ask() returns early from now on and no
    // longer tries the service. The early return above keeps the log to one line.
    m_backend = Backend::File;
    qCInfo(lcKeyring).noquote() << (u"系统密钥环不可用，凭据改存于仅当前用户可读的文件 " + m_fallbackFile + u": " + reason);
}

QCoro::Task<> Keyring::waitForAnswer(std::shared_ptr<Call> call)
{
    // Holds no owning copy: GCC 12 may destroy a co_await operand twice.
    struct Answered
    {
        Call *call;
        bool await_ready() const noexcept { return call->answer.has_value(); }
        void await_suspend(std::coroutine_handle<> waiting) { call->waiting = waiting; }
        void await_resume() const noexcept {}
    };
    // The store may have answered inside start(); then there is neither a timer nor a suspension.
    if (call->answer)
        co_return;
    // Real time, as the service's own answer is. A timer left over from a wait
    // that was answered finds nobody waiting.
    QTimer::singleShot(m_jobTimeout, this, [call] { call->resume(); });
    // The raw pointer stays good because the `call` parameter lives in this coroutine's frame.
    co_await Answered{call.get()};
}

QCoro::Task<Keyring::Outcome> Keyring::ask(SecretStore::Op op, QString key, QString value)
{
    // Returned as it is, with no answer and no time-out, this tells the caller to use the file.
    Outcome outcome;
    if (m_backend == Backend::File)
        co_return outcome;
    QPointer self = this;
    if (m_unanswered && !m_unanswered->answer) {
        // Nothing overtakes the call that is still out. A read does not wait
        // for it: its caller asks again on its next need.
        if (op != SecretStore::Op::Read)
            co_await waitForAnswer(m_unanswered);
        if (!self)
            co_return outcome;
        // Still out after a further time limit: this operation is not even started. With the
        // default of 5 s, a second write behind a stuck one gives up after its own 5 s and is kept
        // as unsaved.
        if (!m_unanswered->answer) {
            outcome.timedOut = true;
            co_return outcome;
        }
    }
    m_unanswered.reset();

    auto call = std::make_shared<Call>();
    m_store->start(op, key, value, [call, self](SecretStore::Answer answer) {
        // Only the first answer counts.
        if (call->answer)
            return;
        call->answer = std::move(answer);
        if (!self)
            return;
        // Resuming on the next turn keeps the coroutine from running inside the store's own
        // callback. If the time limit has already ended the wait, nobody is waiting, and the kept
        // writes and removals are tried again instead.
        if (call->waiting)
            Timers::nextTurn(self, [call] { call->resume(); });
        else if (!self->m_unsaved.isEmpty()) // a late answer: the service is back
            Timers::nextTurn(self, [self] { self->saveUnsaved(); });
    });
    co_await waitForAnswer(call);
    if (!self)
        co_return outcome;
    if (!call->answer) {
        // The next operation finds this call and lets nothing overtake it until its answer is in.
        m_unanswered = call;
        qCInfo(lcKeyring).noquote() << QStringLiteral("系统密钥环未在时限内响应，下次再试");
        outcome.timedOut = true;
        co_return outcome;
    }
    if (call->answer->kind == SecretStore::Answer::Kind::NoService) {
        fallBack(call->answer->error);
        co_return outcome;
    }
    // Even an answer of NotFound or Failed proves that the service is there.
    m_backend = Backend::SecretService;
    outcome.answer = call->answer;
    co_return outcome;
}

void Keyring::keepUnsaved(const QString &key, std::optional<QString> value)
{
    // One entry per key, so the latest wish replaces an earlier one: a value stands for a write,
    // nullopt for a removal.
    m_unsaved.insert(key, std::move(value));
}

QCoro::Task<> Keyring::saveUnsaved()
{
    QPointer self = this;
    // A copy, because write() and remove() change m_unsaved while this loop is suspended. If the
    // copy holds "1" for a key and a later write has left "2" there, the "1" is skipped.
    const QHash<QString, std::optional<QString>> unsaved = m_unsaved;
    for (auto it = unsaved.begin(); it != unsaved.end(); ++it) {
        // A later call for the key has settled it meanwhile.
        if (!self || !m_unsaved.contains(it.key()) || m_unsaved.value(it.key()) != it.value())
            continue;
        if (it.value())
            co_await write(it.key(), *it.value());
        else
            co_await remove(it.key());
    }
}

QCoro::Task<KeyringEntry> Keyring::read(QString key)
{
    QPointer self = this;
    co_await waitTurn();
    if (!self)
        co_return KeyringEntry{};
    if (m_unsaved.contains(key)) { // written or removed, but not yet saved
        // A kept removal reads as no entry, with `answered` still true.
        const KeyringEntry pending{m_unsaved.value(key)};
        releaseTurn();
        co_return pending;
    }
    const Outcome outcome = co_await ask(SecretStore::Op::Read, key, {});
    if (!self)
        co_return KeyringEntry{};
    // A time-out leaves the file alone and asks the caller to try again. A failed read gives no
    // value but counts as answered, so the caller cannot tell it from a missing entry.
    KeyringEntry entry;
    if (outcome.timedOut)
        entry.answered = false;
    else if (!outcome.answer || outcome.answer->kind == SecretStore::Answer::Kind::NotFound)
        entry.value = fileRead(key); // no keyring, or an entry left by a run that had none
    else if (outcome.answer->kind == SecretStore::Answer::Kind::Ok)
        entry.value = outcome.answer->value;
    else
        qCInfo(lcKeyring).noquote() << (u"读取凭据失败: " + outcome.answer->error);
    releaseTurn();
    co_return entry;
}

QCoro::Task<bool> Keyring::write(QString key, QString value)
{
    QPointer self = this;
    co_await waitTurn();
    if (!self)
        co_return false;
    const Outcome outcome = co_await ask(SecretStore::Op::Write, key, value);
    if (!self)
        co_return false;
    bool ok = false;
    if (outcome.timedOut) {
        // The result is false, yet the value is not lost: read() returns it from now on, and
        // saveUnsaved() sends it again.
        keepUnsaved(key, value);
    } else if (!outcome.answer) {
        m_unsaved.remove(key);
        ok = fileWrite(key, value);
    } else if (outcome.answer->kind == SecretStore::Answer::Kind::Ok) {
        m_unsaved.remove(key);
        // read() turns to the file when the service has no entry, so an old copy left there could
        // come back later. Failing to erase it makes the whole write fail.
        ok = !fileRead(key) || fileWrite(key, std::nullopt); // no copy left once the keyring holds it
    } else {
        m_unsaved.remove(key);
        qCInfo(lcKeyring).noquote() << (u"保存凭据失败: " + outcome.answer->error);
    }
    releaseTurn();
    co_return ok;
}

QCoro::Task<bool> Keyring::remove(QString key)
{
    QPointer self = this;
    co_await waitTurn();
    if (!self)
        co_return false;
    const Outcome outcome = co_await ask(SecretStore::Op::Remove, key, {});
    if (!self)
        co_return false;
    bool ok = false;
    if (outcome.timedOut) {
        keepUnsaved(key, std::nullopt);
    } else {
        m_unsaved.remove(key);
        // An entry that was not there counts as removed. Without an answer the file serves, and
        // the step below decides the result.
        ok = !outcome.answer || outcome.answer->kind == SecretStore::Answer::Kind::Ok
             || outcome.answer->kind == SecretStore::Answer::Kind::NotFound;
    }
    // A copy in the file goes in any case.
    if (fileRead(key))
        ok = fileWrite(key, std::nullopt) && ok;
    releaseTurn();
    co_return ok;
}

std::optional<QString> Keyring::fileRead(const QString &key)
{
    QFile file(m_fallbackFile);
    if (!file.exists())
        return std::nullopt;
    // Qt reports the current user's rights as well as the owner's, so both are masked out. A file
    // with mode 0600 leaves nothing over; one with 0644 leaves the group and other read bits and
    // is narrowed before it is read.
    const auto userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if ((file.permissions() & ~(userOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        file.setPermissions(userOnly);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcKeyring).noquote() << (u"凭据文件无法读取: " + file.errorString());
        return std::nullopt;
    }
    const Json entries = readEntries(file);
    if (!entries.is_object()) {
        qCInfo(lcKeyring).noquote() << (QStringLiteral("凭据文件已损坏，按空处理"));
        return std::nullopt;
    }
    const auto it = entries.find(key.toStdString());
    // A value that is no string counts as missing, since get<std::string>() would throw on it.
    if (it == entries.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool Keyring::fileWrite(const QString &key, const std::optional<QString> &value)
{
    // The whole file is rewritten, so the other entries are loaded first. If it cannot be opened
    // or holds no JSON object, the new file starts empty.
    Json entries = Json::object();
    {
        QFile file(m_fallbackFile);
        if (file.open(QIODevice::ReadOnly)) {
            Json stored = readEntries(file);
            if (stored.is_object())
                entries = std::move(stored);
        }
    }
    if (value)
        entries[key.toStdString()] = value->toStdString();
    else
        entries.erase(key.toStdString());

    if (!Paths::ensureDirectory(QFileInfo(m_fallbackFile).absolutePath()))
        return false;
    // Written beside the file with owner-only rights from the first byte, then moved over it.
    const QByteArray target = QFile::encodeName(m_fallbackFile);
    // In the same directory, so the rename stays on one file system and swaps the file in one
    // step: a reader sees the old content or the new, never a part.
    const QByteArray temp = target + ".tmp";
    // O_TRUNC empties a leftover from an interrupted run, and O_NOFOLLOW refuses a symbolic link
    // at this name.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qCInfo(lcKeyring).noquote() << (u"凭据文件无法写入: " + QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // The mode given to open() counts only for a new file, so fchmod() narrows a leftover one
    // before any secret is written. fsync() comes before the rename, or a crash could leave the
    // final name on incomplete content.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, QByteArray::fromStdString(entries.dump()))
                         && ::fsync(fd) == 0;
    ::close(fd);
    // On failure the previous file stays as it was.
    if (!written || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        qCInfo(lcKeyring).noquote() << (QStringLiteral("凭据文件写入失败"));
        return false;
    }
    return true;
}
