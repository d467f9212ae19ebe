#include "keyring.h"

#include "framework/clock.h"

#include "platform/paths.h"

#include <QLoggingCategory>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <QCoroSignal>
#include <nlohmann/json.hpp>
#include <qt6keychain/keychain.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcKeyring, "queyan.Keyring")

namespace {
const QString tag = QStringLiteral("Keyring");
using Json = nlohmann::ordered_json;

bool writeAll(int fd, const QByteArray &bytes)
{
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
} // namespace

Keyring::Keyring(QString service, QString fallbackFile, std::chrono::milliseconds jobTimeout, QObject *parent)
    : QObject(parent), m_service(std::move(service)), m_fallbackFile(std::move(fallbackFile)), m_jobTimeout(jobTimeout)
{
}

Keyring *Keyring::instance()
{
    static Keyring *shared = new Keyring(
        QCoreApplication::applicationName().isEmpty() ? QStringLiteral("queyan") : QCoreApplication::applicationName(),
        Paths::credentialsFile());
    return shared;
}

void Keyring::releaseTurn()
{
    ++m_serving;
    const auto next = m_waiting.find(m_serving);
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
    m_backend = Backend::File;
    qCInfo(lcKeyring).noquote() << (u"系统密钥环不可用，凭据改存于仅当前用户可读的文件 " + m_fallbackFile + u": " + reason);
}

QCoro::Task<Keyring::Outcome> Keyring::runJob(Op op, QString key, QString value)
{
    // Without a session bus no Secret Service can answer: no job to wait for.
    if (m_backend == Backend::Unknown && !QDBusConnection::sessionBus().isConnected()) {
        Outcome outcome;
        outcome.backendMissing = true;
        outcome.error = QStringLiteral("没有 D-Bus 会话总线");
        co_return outcome;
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
    job->setAutoDelete(true); // also after a time-out: it goes once it finishes
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();

    Outcome outcome;
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, m_jobTimeout);
    if (!finished) {
        outcome.backendMissing = true;
        outcome.error = QStringLiteral("密钥环服务无响应");
        co_return outcome;
    }
    switch (job->error()) {
    case QKeychain::NoError:
        outcome.ok = true;
        if (op == Op::Read)
            outcome.value = static_cast<QKeychain::ReadPasswordJob *>(job)->textData();
        break;
    case QKeychain::EntryNotFound:
        outcome.notFound = true;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        outcome.backendMissing = true;
        outcome.error = job->errorString();
        break;
    default:
        outcome.error = job->errorString();
        break;
    }
    co_return outcome;
}

QCoro::Task<std::optional<Keyring::Outcome>> Keyring::askSecretService(Op op, QString key, QString value)
{
    if (m_backend == Backend::File)
        co_return std::nullopt;
    QPointer self = this;
    Outcome outcome = co_await runJob(op, key, value);
    if (self && outcome.backendMissing) {
        fallBack(outcome.error);
        co_return std::nullopt;
    }
    if (self)
        m_backend = Backend::SecretService;
    co_return outcome;
}

QCoro::Task<std::optional<QString>> Keyring::read(QString key)
{
    QPointer self = this;
    co_await waitTurn();
    const std::optional<Outcome> answer = co_await askSecretService(Op::Read, key, {});
    if (!self)
        co_return std::nullopt;
    std::optional<QString> result;
    if (!answer || answer->notFound) // no keyring, or an entry left by a run that had none
        result = fileRead(key);
    else if (answer->ok)
        result = answer->value;
    else
        qCInfo(lcKeyring).noquote() << (u"读取凭据失败: " + answer->error);
    releaseTurn();
    co_return result;
}

QCoro::Task<bool> Keyring::write(QString key, QString value)
{
    QPointer self = this;
    co_await waitTurn();
    const std::optional<Outcome> answer = co_await askSecretService(Op::Write, key, value);
    if (!self)
        co_return false;
    bool ok = false;
    if (!answer) {
        ok = fileWrite(key, value);
    } else if (answer->ok) {
        ok = !fileRead(key) || fileWrite(key, std::nullopt); // no copy left once the keyring holds it
    } else {
        qCInfo(lcKeyring).noquote() << (u"保存凭据失败: " + answer->error);
    }
    releaseTurn();
    co_return ok;
}

QCoro::Task<bool> Keyring::remove(QString key)
{
    QPointer self = this;
    co_await waitTurn();
    const std::optional<Outcome> answer = co_await askSecretService(Op::Remove, key, {});
    if (!self)
        co_return false;
    bool ok = !answer || answer->ok || answer->notFound;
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
    const auto userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if ((file.permissions() & ~(userOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        file.setPermissions(userOnly);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcKeyring).noquote() << (u"凭据文件无法读取: " + file.errorString());
        return std::nullopt;
    }
    const Json entries = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!entries.is_object()) {
        qCInfo(lcKeyring).noquote() << (QStringLiteral("凭据文件已损坏，按空处理"));
        return std::nullopt;
    }
    const auto it = entries.find(key.toStdString());
    if (it == entries.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool Keyring::fileWrite(const QString &key, const std::optional<QString> &value)
{
    Json entries = Json::object();
    {
        QFile file(m_fallbackFile);
        if (file.open(QIODevice::ReadOnly)) {
            Json stored = Json::parse(file.readAll().toStdString(), nullptr, false);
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
    const QByteArray temp = target + ".tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qCInfo(lcKeyring).noquote() << (u"凭据文件无法写入: " + QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, QByteArray::fromStdString(entries.dump()))
                         && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        qCInfo(lcKeyring).noquote() << (QStringLiteral("凭据文件写入失败"));
        return false;
    }
    return true;
}
