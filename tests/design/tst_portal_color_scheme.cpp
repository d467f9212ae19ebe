#include "design/system_color_scheme.h"
#include "test_support.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

// The fake portal speaks over a connection of its own, as a separate process would.
QDBusConnection portalBus()
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
}

// The settings interface of the desktop portal, as much as the program reads.
class FakePortalSettings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 1;
    int reads = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        ++reads;
        // The portal wraps the value in one more variant than the change signal.
        const QVariant value = group == u"org.freedesktop.appearance" && key == u"color-scheme"
            ? QVariant::fromValue(QDBusVariant(scheme))
            : QVariant::fromValue(QDBusVariant(QString()));
        return QDBusVariant(value);
    }

public:
    void change(const QString &group, uint value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(u"/org/freedesktop/portal/desktop"_qs,
                                                         u"org.freedesktop.portal.Settings"_qs, u"SettingChanged"_qs);
        signal << group << u"color-scheme"_qs << QVariant::fromValue(QDBusVariant(value));
        portalBus().send(signal);
    }
};

class TestPortalColorScheme : public QObject
{
    Q_OBJECT

    FakePortalSettings m_portal;

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs a private session bus (run under dbus-run-session)");
        QDBusConnection bus = portalBus();
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerObject(u"/org/freedesktop/portal/desktop"_qs, &m_portal, QDBusConnection::ExportAllSlots));
    }

    void absentPortalFallsBackToThePalette()
    {
        PortalColorScheme scheme;
        QSignalSpy changed(&scheme, &SystemColorScheme::changed);
        scheme.start();
        QTest::qWait(200);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!scheme.isDark()); // the offscreen palette is light
    }

    void readsThePreferenceAndFollowsChanges()
    {
        QVERIFY(portalBus().registerService(u"org.freedesktop.portal.Desktop"_qs));
        m_portal.scheme = 1;
        PortalColorScheme scheme;
        QSignalSpy changed(&scheme, &SystemColorScheme::changed);
        scheme.start();
        QTRY_VERIFY(scheme.isDark());
        QCOMPARE(m_portal.reads, 1);
        QCOMPARE(changed.size(), 1);

        m_portal.change(u"org.freedesktop.appearance"_qs, 2);
        QTRY_VERIFY(!scheme.isDark());
        // Another group's key of the same name is not the colour scheme.
        m_portal.change(u"org.example.other"_qs, 1);
        QTest::qWait(100);
        QVERIFY(!scheme.isDark());
        // No preference: the palette decides.
        m_portal.change(u"org.freedesktop.appearance"_qs, 1);
        QTRY_VERIFY(scheme.isDark());
        m_portal.change(u"org.freedesktop.appearance"_qs, 0);
        QTRY_VERIFY(!scheme.isDark());
        QCOMPARE(changed.size(), 4);
    }

    void destroyedBeforeTheAnswerArrives()
    {
        auto *scheme = new PortalColorScheme;
        scheme->start();
        delete scheme;
        QTest::qWait(200);
    }
};

QY_REGISTER_TEST(TestPortalColorScheme);
#include "tst_portal_color_scheme.moc"
