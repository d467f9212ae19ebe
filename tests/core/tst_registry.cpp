/*
 * Exercises the registry through a controller that writes down its own life: each constructor and
 * hook call appends a line to one shared list, and the tests compare that list with the expected
 * order. Creation and init show at once, ready comes with the event loop, and deletion waits for
 * deferred deletes, so the places where a test lets the loop run matter as much as the calls. The
 * list and the registry outlive a single test, and init() empties both before each one.
 */
#include "framework/controller.h"
#include "framework/registry.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

namespace {
QStringList events;

class Probe : public Controller
{
    Q_OBJECT
public:
    // The event is built from m_name, because name has already been moved from by the time the
    // body runs.
    explicit Probe(QString name = {}) : m_name(std::move(name)) { events << u"create " + m_name; }
    QString m_name;

protected:
    void onInit() override { events << u"init " + m_name; }
    void onReady() override { events << u"ready " + m_name; }
    void onClose() override { events << u"close " + m_name; }
};
} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The list is cleared after
    // the reset, so events from controllers closed by the reset do not leak into the next case.
    void init()
    {
        TestSupport::resetRegistry();
        events.clear();
    }

    // The "put" row holds "create b" because the caller builds the second probe before the
    // registry can turn it down; it is never initialised. With putOrFind the second factory is not
    // run, and the lazy kinds run none before the first find.
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("afterRegister");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<bool>("foundAfterRemoval");

        // A second registration of the same type: the first one always wins.
        QTest::addRow("put") << "put" << QStringList{"create a", "init a", "create b"} << "a" << false;
        QTest::addRow("putOrFind") << "putOrFind" << QStringList{"create a", "init a"} << "a" << false;
        QTest::addRow("lazy") << "lazy" << QStringList{} << "a" << false;
        QTest::addRow("lazy recreatable") << "recreatable" << QStringList{} << "a" << true;
    }

    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, afterRegister);
        QFETCH(QString, winner);
        QFETCH(bool, foundAfterRemoval);
        Registry &r = Registry::instance();
        auto registerNamed = [&](const QString &name) {
            if (kind == u"put")
                r.put<Probe>(new Probe(name));
            else if (kind == u"putOrFind")
                r.putOrFind<Probe>([name] { return new Probe(name); });
            else
                r.lazyPut<Probe>([name] { return new Probe(name); }, {.recreatable = kind == u"recreatable"});
        };
        registerNamed(QStringLiteral("a"));
        registerNamed(QStringLiteral("b"));
        QCOMPARE(events, afterRegister);
        QVERIFY(r.isRegistered<Probe>());

        // For the lazy kinds this call creates and initialises the probe; for the others it
        // returns the one already there.
        Probe *found = r.find<Probe>();
        QVERIFY(found);
        QCOMPARE(found->m_name, winner);
        QVERIFY(found->isInitialized());
        // Ready is not set within put or find but in a later turn of the event loop, hence the
        // retry.
        QTRY_VERIFY(found->isReady());

        QVERIFY(r.remove<Probe>());
        QCOMPARE(events.count(u"close a"_qs), 1);
        // The removed probe is really destroyed before the next lookup, so that a result can only
        // be a new instance.
        TestSupport::flushDeferredDeletes();
        Probe *again = r.find<Probe>();
        // Just the recreatable registration keeps its factory past a removal; its second "create
        // a" shows that the first factory is still the one in force.
        QCOMPARE(again != nullptr, foundAfterRemoval);
        if (again) {
            QCOMPARE(events.count(u"create a"_qs), 2); // a fresh instance
            QVERIFY(again->isInitialized());
        }
    }

    void hookOrderAndCloseOnce()
    {
        Registry &r = Registry::instance();
        auto *probe = r.put<Probe>(new Probe(QStringLiteral("p")));
        QCOMPARE(events, (QStringList{"create p", "init p"}));
        QTRY_COMPARE(events, (QStringList{"create p", "init p", "ready p"}));
        QVERIFY(r.remove<Probe>());
        QVERIFY(!r.remove<Probe>());
        // The pointer is still good because removal leaves the deletion to the event loop, which
        // has not run since. A flush before this line would leave it dangling.
        probe->close(); // a second close is a no-op
        QCOMPARE(events.count(u"close p"_qs), 1);
    }

    void readyNeverRunsAfterClose()
    {
        Registry &r = Registry::instance();
        r.put<Probe>(new Probe(QStringLiteral("p")));
        r.remove<Probe>();
        TestSupport::flushDeferredDeletes();
        // Lets the loop run, so that a ready call still queued at the removal would have its
        // chance to appear in the list.
        QTest::qWait(10);
        QCOMPARE(events, (QStringList{"create p", "init p", "close p"}));
    }

    void tagsAreSeparate()
    {
        Registry &r = Registry::instance();
        auto *plain = r.put<Probe>(new Probe(QStringLiteral("plain")));
        auto *tagged = r.put<Probe>(new Probe(QStringLiteral("t")), {.tag = QStringLiteral("x")});
        QCOMPARE(r.find<Probe>(), plain);
        QCOMPARE(r.find<Probe>(QStringLiteral("x")), tagged);
        QCOMPARE(r.find<Probe>(QStringLiteral("y")), nullptr);
        // The lookup by text takes the bare class name, without a namespace, and has to reach the
        // same object as the typed one.
        QCOMPARE(r.find(QStringLiteral("Probe"), QStringLiteral("x")), tagged);
        QVERIFY(!r.isRegistered(QStringLiteral("Nothing")));
    }

    void ownedRegistrationsGoWithTheirOwner()
    {
        Registry &r = Registry::instance();
        const quint64 route = Registry::newOwner();
        {
            // Registrations made while the scope lives belong to route. The block ends before the
            // "app" probe is put, so that one has no tie to route and outlasts it.
            Registry::OwnerScope scope(route);
            r.lazyPut<Probe>([] { return new Probe(QStringLiteral("owned")); });
            r.put<Controller>(new Controller, {.permanent = true});
        }
        r.put<Probe>(new Probe(QStringLiteral("app")), {.tag = QStringLiteral("app")});
        // Creates the lazy probe; without this there would be no "close owned" to count below.
        QVERIFY(r.find<Probe>());
        r.removeOwnedBy(route);
        QVERIFY(!r.isRegistered<Probe>());
        QVERIFY(r.isRegistered<Controller>()); // permanent
        QVERIFY(r.isRegistered<Probe>(QStringLiteral("app")));
        QCOMPARE(events.count(u"close owned"_qs), 1);
        // Only a forced removal takes a permanent registration.
        QVERIFY(!r.remove<Controller>());
        QVERIFY(r.remove<Controller>({}, true));
    }

    void lazyThatWasNeverCreatedClosesNothing()
    {
        Registry &r = Registry::instance();
        r.lazyPut<Probe>([] { return new Probe(QStringLiteral("never")); });
        QVERIFY(r.remove<Probe>());
        QVERIFY(events.isEmpty());
    }
};

QY_REGISTER_TEST(TestRegistry);
#include "tst_registry.moc"
