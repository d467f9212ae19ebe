// Run under a private session bus that has no Secret Service: the keyring
// job must fail fast and the entry go to the user-only file.

#include "platform/keyring.h"
#include "test_support.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

class TestKeyringBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noSecretServiceFallsBackToTheFile()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs a session bus (dbus-run-session)");
        const QString dir = TestSupport::sandboxRoot() + u"/keyring-bus";
        QDir().mkpath(dir);
        Keyring keyring(QStringLiteral("queyan-test-bus"), dir + u"/credentials.json", std::chrono::seconds(10));
        // The line says why, not the library's "Unknown error".
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"^系统密钥环不可用.*: 会话总线上没有 Secret Service"_qs));
        QVERIFY(QCoro::waitFor(keyring.write(QStringLiteral("sessionToken"), QStringLiteral("tok-bus"))));
        QVERIFY(keyring.usesFallback());
        QCOMPARE(QFileInfo(keyring.fallbackFile()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(QCoro::waitFor(keyring.read(QStringLiteral("sessionToken"))).value, u"tok-bus"_qs);
        QVERIFY(QCoro::waitFor(keyring.remove(QStringLiteral("sessionToken"))));
        QCOMPARE(QCoro::waitFor(keyring.read(QStringLiteral("sessionToken"))).value, std::nullopt);
    }
};

QY_REGISTER_TEST(TestKeyringBus);
#include "tst_keyring_bus.moc"
