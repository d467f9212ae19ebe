#pragma once

#include "base/http_utils.h"
#include "base/session/device_info_utils.h"
#include "base/session/user_client_session.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "platform/keyring.h"
#include "test_paths.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <QCoroTimer>

#include <memory>

namespace NetworkFixture {

// The tests never talk to a desktop keyring: with no session bus QtKeychain
// fails fast and entries go to the fallback file. Call before any D-Bus use.
inline void withoutSecretService()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/queyan-test-bus");
}

inline QString freshDirectory(const QString &name)
{
    const QString dir = TestSupport::sandboxRoot() + u"/net-" + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// One user's stored state on its own files: key-value store and keyring.
struct Session
{
    explicit Session(const QString &name) : dir(freshDirectory(name)) { open(); }

    void open()
    {
        sp = std::make_unique<SpService>(dir + u"/preferences.sqlite");
        QVERIFY(sp->init());
        keyring = std::make_unique<Keyring>(u"queyan-test-"_qs + QFileInfo(dir).fileName(), dir + u"/credentials.json",
                                            std::chrono::seconds(2));
        users = std::make_unique<UserManager>(sp.get(), keyring.get());
    }
    // As a new process would find it, once the keyring's pending writes are done.
    void restart()
    {
        QCoro::waitFor(keyring->read(QStringLiteral("drain")));
        users.reset();
        keyring.reset();
        sp.reset();
        open();
    }
    std::optional<QString> storedToken()
    {
        const KeyringEntry read = QCoro::waitFor(keyring->read(QStringLiteral("sessionToken")));
        return read.answered ? read.value : std::optional<QString>(u"(no answer)"_qs);
    }
    // Every byte the key-value store has on disk (the database and its journal).
    QByteArray storeBytes() const
    {
        QByteArray all;
        for (const QString &suffix : {u""_qs, u"-wal"_qs, u"-shm"_qs, u"-journal"_qs}) {
            QFile file(sp->databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

    QString dir;
    std::unique_ptr<SpService> sp;
    std::unique_ptr<Keyring> keyring;
    std::unique_ptr<UserManager> users;
};

// The retry waits, on virtual time: each one is recorded and passes on the
// next turn of the event loop.
struct Waits
{
    QList<qint64> delaysMs;
    QList<qsizetype> requestsBefore; // requests the server had seen when each wait began
    const FakeHttpServer *server = nullptr;
    FakeClock clock;

    Waits()
    {
        clock.passEveryWait();
        clock.onArm = [this](qint64 delayMs) {
            delaysMs.append(delayMs);
            requestsBefore.append(server ? server->requests().size() : -1);
        };
    }
};

struct NetworkState
{
    bool up = true;
    int checks = 0;

    HttpUtils::NetworkCheck check()
    {
        return [this]() -> QCoro::Task<bool> {
            ++checks;
            co_return up;
        };
    }
};

inline std::optional<PlatformDeviceInfo> testMachine()
{
    return PlatformDeviceInfo{QStringLiteral("Tom's Mac (家)"), QStringLiteral("Model 1,2"),
                              QStringLiteral("Debian 12 Ü")};
}

// A client of `server` with everything slow or global replaced.
struct Client
{
    Client(FakeHttpServer &server, UserManager *users, DeviceInfoUtils::Source machine = &testMachine,
           std::chrono::milliseconds timeout = HttpUtils::defaultTimeout)
        : device(std::move(machine))
    {
        waits.server = &server;
        HttpUtils::Options options;
        options.applicationServer = server.baseUrl();
        options.session = std::make_shared<UserClientSession>(users, &device);
        options.networkCheck = network.check();
        options.timeout = timeout;
        http = std::make_unique<HttpUtils>(std::move(options));
    }

    DeviceInfoUtils device;
    Waits waits;
    NetworkState network;
    std::unique_ptr<HttpUtils> http;
};

// A Secret Service the test answers by hand: present or not, answering at
// once or holding every call until answerHeld().
class FakeSecretStore : public SecretStore
{
public:
    QHash<QString, QString> entries;
    bool present = true;
    bool answering = true;
    int calls = 0;

    void start(Op op, const QString &key, const QString &value, std::function<void(Answer)> done) override
    {
        ++calls;
        if (!present)
            done({Answer::Kind::NoService, {}, QStringLiteral("没有密钥环服务")});
        else if (answering)
            done(apply(op, key, value));
        else
            m_held.append({op, key, value, std::move(done)});
    }
    // Answers every held call, in order.
    void answerHeld()
    {
        const QList<Held> held = std::exchange(m_held, {});
        for (const Held &call : held)
            call.done(apply(call.op, call.key, call.value));
    }
    int heldCount() const { return int(m_held.size()); }

private:
    struct Held
    {
        Op op;
        QString key;
        QString value;
        std::function<void(Answer)> done;
    };
    Answer apply(Op op, const QString &key, const QString &value)
    {
        switch (op) {
        case Op::Read:
            if (!entries.contains(key))
                return {Answer::Kind::NotFound, {}, {}};
            return {Answer::Kind::Ok, entries.value(key), {}};
        case Op::Write:
            entries.insert(key, value);
            return {Answer::Kind::Ok, {}, {}};
        case Op::Remove:
            return {entries.remove(key) ? Answer::Kind::Ok : Answer::Kind::NotFound, {}, {}};
        }
        return {};
    }
    QList<Held> m_held;
};

inline QByteArray fixtureFile()
{
    return QByteArrayLiteral(QUEYAN_DEV_FIXTURES);
}

} // namespace NetworkFixture
