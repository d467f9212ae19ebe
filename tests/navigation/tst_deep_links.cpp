/*
 * Checks the way of a link or a shared text from outside into the program: how it is read, which
 * page stack it leads to, and how a second start passes it on. The parsing tests call static
 * functions with tables of input. The hand-over tests deliver calls through a scripted channel,
 * let virtual time pass and compare the page stack. The socket and lock tests cover the rule of
 * one receiver and one program per data folder. The last class plays the running program while it
 * starts the real executable as a child process. A fake clock is made before the pages and the
 * service, whose waits run on it.
 */
#include "base/sp_service.h"
#include "fake_clock.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "shell/deep_link_service.h"
#include "navigation_fixture.h"
#include "platform/deep_link_channel.h"
#include "platform/paths.h"
#include "domain/dictionary/query_input.h"
#include "platform/program_lock.h"
#include "platform/single_instance.h"
#include "test_paths.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QProcess>
#include <QQuickItem>
#include <QThread>
#include <QSignalSpy>
#include <QTest>

using Kind = DeepLinkService::Target::Kind;
// Lets the enum travel in a QVariant, which QFETCH needs to read the "kind" column back. The macro
// has to stand outside any namespace, before the first use of the type in a test table.
Q_DECLARE_METATYPE(DeepLinkService::Target::Kind)

namespace {
// The stack as "name" or "name(searchWord)".
QStringList stackNow()
{
    QStringList names;
    for (RouteInstance *route : Navigation::instance().stack()) {
        // An empty word gives the bare name, so a dictionary page opened without a word and one
        // opened with an empty word read the same here: "/dictionary", not "/dictionary()".
        const QString word = route->argumentText(QStringLiteral("searchWord"));
        names << (word.isEmpty() ? route->name() : route->name() + u'(' + word + u')');
    }
    return names;
}

// Opened by its URL and not by a route name, it puts a page without a name on the stack, as the ""
// entries in byRoute() ask for.
const QUrl placeholder(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/PlaceholderPage.qml"));

// A channel whose "getInitialLink" answers as told, counting the calls.
class ScriptedChannel : public DeepLinkChannel
{
public:
    // An empty string is different from nothing: it is a successful answer that there is no link,
    // while nothing makes the call fail, which is what brings on the retries.
    std::optional<QString> link; // nothing: the call fails
    QList<qint64> callTimes;

    Result<QString> getInitialLink() override
    {
        // Read from the current clock, which is the fake one in these tests, so the times can be
        // compared exactly with a start time plus a delay.
        callTimes << Clock::current().nowMs();
        return link ? Result<QString>(*link) : Result<QString>::failure(QStringLiteral("未实现 getInitialLink"));
    }
};
} // namespace

// What a link asks for.
class TestDeepLinkParsing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("word");
        // The page may be named by the host, as here, or by the path, as in the next row. Both
        // scheme names are matched without regard to case.
        QTest::addRow("host form") << "queyan://dictionary?q=привет" << Kind::Dictionary << "привет";
        QTest::addRow("path form, upper-case scheme, encoded")
            << "RUSSIAN:///query?word=%D0%BC%D0%B8%D1%80" << Kind::Dictionary << "мир";
        QTest::addRow("mixed-case scheme") << "QueYan://dictionary?q=дом" << Kind::Dictionary << "дом";
        QTest::addRow("plus is a space") << "queyan://dictionary?q=добрый+день" << Kind::Dictionary << "добрый день";
        QTest::addRow("query key") << "russian://x/query?query=книга" << Kind::Dictionary << "книга";
        QTest::addRow("text key") << "queyan://?text=%E4%BD%A0%E5%A5%BD" << Kind::Dictionary << "你好";
        // The keys have an order of preference that does not follow their order in the link: q is
        // taken although word comes first.
        QTest::addRow("q before word") << "queyan://dictionary?word=a&q=b" << Kind::Dictionary << "b";
        // A key that is present but empty still decides: the word stays empty and "дом" under the
        // next key is not taken.
        QTest::addRow("empty q stops the search") << "queyan://dictionary?q=&word=дом" << Kind::Dictionary << "";
        QTest::addRow("no query") << "queyan://dictionary" << Kind::Dictionary << "";
        // %25 is an encoded percent sign, so the first decoding gives %D0%BC%D0%B8%D1%80 and only
        // a second one gives "мир".
        QTest::addRow("twice encoded") << "queyan://dictionary?q=%25D0%25BC%25D0%25B8%25D1%2580" << Kind::Dictionary
                                       << "мир";
        // The first decoding gives "100%". Its percent sign has no two hex digits after it, so a
        // second decoding is not possible and the result of the first one has to stay.
        QTest::addRow("second decoding fails: kept") << "queyan://dictionary?q=100%25" << Kind::Dictionary << "100%";
        QTest::addRow("unknown host is ignored") << "queyan://anything/dictionary?q=x" << Kind::Dictionary << "x";
        // Unlike the row before, where the path ends in a known page name, neither part names one
        // here. The word stays empty for such a target, although the link has a q.
        QTest::addRow("unknown path") << "queyan://app/settings?q=a" << Kind::UnknownPath << "";
        QTest::addRow("web address") << "https://example.com/dictionary?q=a" << Kind::UnsupportedScheme << "";
        QTest::addRow("no scheme") << "мама" << Kind::UnsupportedScheme << "";
    }
    void parse()
    {
        QFETCH(QString, link);
        QFETCH(Kind, kind);
        QFETCH(QString, word);
        const DeepLinkService::Target target = DeepLinkService::parse(link);
        QCOMPARE(target.kind, kind);
        // Compared for refused links too: their word must be empty, so nobody who forgets to look
        // at the kind gets text to search for.
        QCOMPARE(target.word, word);
    }

    // What a link or shared text brings is made fit to show before anything shows it.
    void wordsFromOutside_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addRow("trimmed") << " дом " << "дом";
        // Control characters are taken out, not turned into spaces, so the words on both sides of
        // a line break or tab run together.
        QTest::addRow("line break and tab") << "дом\nмир\tлес" << "доммирлес";
        QTest::addRow("right-to-left override") << u"дом\u202Eмод"_qs << "доммод";
        // Direction marks show nothing themselves but change the order in which the text around
        // them is drawn; four kinds go here and just the two letters remain.
        QTest::addRow("isolates and marks") << u"\u2066а\u2069\u200Fб\u061C"_qs << "аб";
        // Angle brackets are ordinary text to this function, so whatever shows the word must show
        // it as plain text.
        QTest::addRow("markup stays") << "<b>кот</b>" << "<b>кот</b>";
        QTest::addRow("cut to the limit") << QString(150, u'я') << QString(QueryInput::maxLength, u'я');
        // The emoji takes two UTF-16 units, so the text is 99 + 2 = 101 units long. A cut after
        // 100 would keep the first half of the pair alone; that half goes too, which leaves 99.
        QTest::addRow("no half surrogate pair") << QString(QString(99, u'я') + u"😀") << QString(99, u'я');
        QTest::addRow("only controls") << "\n\r\u0007" << "";
    }
    void wordsFromOutside()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QCOMPARE(QueryInput::fromOutside(text), word);
    }

    void launchArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("text");
        QTest::addRow("nothing") << QStringList{"queyan"} << "" << "";
        QTest::addRow("a link") << QStringList{"queyan", "queyan://dictionary?q=мама"} << "queyan://dictionary?q=мама"
                                << "";
        // The link is found by its scheme and not by its position: the option before it is passed
        // over and the "b" after it is ignored.
        QTest::addRow("options are no link") << QStringList{"queyan", "--verbose", "russian:///query?word=a", "b"}
                                             << "russian:///query?word=a" << "";
        // The spaces are kept at this stage. Cleaning is left to QueryInput::fromOutside(), so
        // that there is one place for it.
        QTest::addRow("shared text") << QStringList{"queyan", "--shared-text", " дом "} << "" << " дом ";
        QTest::addRow("shared text, one argument") << QStringList{"queyan", "--shared-text=кот"} << "" << "кот";
        // The option is the last argument, so there is no value to read after it; the result is an
        // empty text, the same as without the option.
        QTest::addRow("shared text without a value") << QStringList{"queyan", "--shared-text"} << "" << "";
    }
    void launchArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, link);
        QFETCH(QString, text);
        const DeepLinkChannel::Launch launch = DeepLinkChannel::Launch::fromArguments(arguments);
        QCOMPARE(launch.link, link);
        QCOMPARE(launch.sharedText, text);
    }

    void channelMessages()
    {
        // A message on the socket is one line, so a line break within the argument must be escaped
        // on the way out and come back unchanged from decode().
        const QByteArray line = DeepLinkChannel::encode(QStringLiteral("onDeepLink"), u"queyan://dictionary?q=\nx"_qs);
        QVERIFY(!line.contains('\n'));
        const auto call = DeepLinkChannel::decode(line);
        QVERIFY(call);
        QCOMPARE(call->first, u"onDeepLink"_qs);
        QCOMPARE(call->second.toString(), u"queyan://dictionary?q=\nx"_qs);
        QVERIFY(!DeepLinkChannel::decode("not json"));
        // Valid JSON is not enough: without a method name there is no call to make, and decode()
        // returns nothing.
        QVERIFY(!DeepLinkChannel::decode(R"({"argument":"x"})"));
    }
};

// Where a lookup goes, by the page the user is on, on virtual time.
class TestDeepLinkHandOver : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<ScriptedChannel> m_channel;
    // The registry holds the service, and this pointer only watches it: it turns null when the
    // service is deleted, which serviceGoneBeforeItsTimers() relies on.
    QPointer<DeepLinkService> m_service;

    // Time passes in small steps, the pages settling in between.
    void passTime(qint64 ms)
    {
        // Time is rounded up to whole steps of 50 ms. One large jump would let timers that a page
        // starts while settling miss the time that should pass for them; with small steps they get
        // the rest of it.
        for (qint64 passed = 0; passed < ms; passed += 50) {
            m_clock->advance(50);
            NavigationFixture::settle();
        }
    }
    void startService()
    {
        // The service gets a bare pointer to the channel, so the channel has to exist before this
        // call. Tests set the channel's link first as well, since the service asks for it by
        // itself after a short wait.
        m_service = Registry::instance().put<DeepLinkService>(new DeepLinkService({.channel = m_channel.get()}));
    }

private Q_SLOTS:
    void init()
    {
        // Makes a warning fail the test that caused it, so it comes before the pages are built,
        // whose QML may already warn.
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>();
        m_fixture = std::make_unique<NavigationFixture>();
        m_channel = std::make_unique<ScriptedChannel>();
        // The default is a channel that answers "no link", so that tests about delivered links are
        // not mixed up with retries or with a link from the start.
        m_channel->link = QString();
    }
    void cleanup()
    {
        // The clock goes last, because the pages and the channel are built under it and read it,
        // and must not outlive it.
        m_fixture.reset();
        m_channel.reset();
        m_clock.reset();
    }

    void byRoute_data()
    {
        QTest::addColumn<QStringList>("opened"); // the pages before, bottom first; "" has no name
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("pending"); // "*": the home shell may have cleared it
        const QString link = QStringLiteral("queyan://dictionary?q=мама");
        const QStringList lookedUp{"/home", "/dictionary(мама)"};
        // A page already on the home shell stays where it is and the dictionary is pushed on top.
        // The link is still pending afterwards, although its lookup has run.
        QTest::addRow("on the home shell: on top") << QStringList{"/home"} << "onDeepLink" << link << lookedUp << link;
        QTest::addRow("on another page: home first")
            << QStringList{"/home", "/grammar"} << "onDeepLink" << link << lookedUp << "*";
        QTest::addRow("alone on another page") << QStringList{"/about"} << "onDeepLink" << link << lookedUp << "*";
        QTest::addRow("on a page without a name (the web view)")
            << QStringList{"/home", ""} << "onDeepLink" << link << lookedUp << "*";
        // Shared text is a word and no link, so it is cleaned and looked up without ever becoming
        // the pending link.
        QTest::addRow("shared text, trimmed") << QStringList{"/home"} << "onSharedText" << "  мама \n" << lookedUp
                                              << "";
        QTest::addRow("no word: the page alone")
            << QStringList{"/grammar"} << "onDeepLink" << "russian:///query" << QStringList{"/home", "/dictionary"}
            << "*";
        // A link that cannot be opened is still kept as the pending link; only the page stack is
        // left as it was. Compare the WeChat rows below, which leave no pending link either.
        QTest::addRow("unknown path: nothing opens") << QStringList{"/grammar"} << "onDeepLink"
                                                     << "queyan://app/settings?q=a" << QStringList{"/grammar"}
                                                     << "queyan://app/settings?q=a";
        QTest::addRow("web address: nothing opens") << QStringList{"/grammar"} << "onDeepLink"
                                                    << "https://example.com/?q=a" << QStringList{"/grammar"}
                                                    << "https://example.com/?q=a";
        QTest::addRow("WeChat callback: left alone") << QStringList{"/grammar"} << "onDeepLink"
                                                     << "weixin://oauth?code=1" << QStringList{"/grammar"} << "";
        // The link has the form of an ordinary lookup, and it is the address within its word that
        // keeps it from being opened.
        QTest::addRow("WeChat help site") << QStringList{"/grammar"} << "onDeepLink"
                                          << "queyan://dictionary?q=help.wechat.com" << QStringList{"/grammar"} << "";
        QTest::addRow("empty link") << QStringList{"/grammar"} << "onDeepLink" << "" << QStringList{"/grammar"} << "";
        QTest::addRow("unknown method") << QStringList{"/grammar"} << "onSomething" << link << QStringList{"/grammar"}
                                        << "";
    }
    void byRoute()
    {
        QFETCH(QStringList, opened);
        QFETCH(QString, method);
        QFETCH(QString, argument);
        QFETCH(QStringList, stack);
        QFETCH(QString, pending);
        // The first page replaces the whole stack, and taking it off the list leaves the pages to
        // be pushed over it, in order, by the loop.
        m_fixture->replaceAll(opened.takeFirst());
        for (const QString &route : opened) {
            if (route.isEmpty())
                Navigation::instance().openPage(placeholder, {}, PageTransition::None);
            else
                m_fixture->open(route);
        }
        QVERIFY(m_fixture->settle());
        // Started only when the pages have settled, so the service decides by the finished stack
        // and not by a page still on its way in.
        startService();
        // A call before the listener is installed waits for it.
        m_channel->deliver(method, argument);
        passTime(2000);
        QCOMPARE(stackNow(), stack);
        // "*" is compared with nothing: whether the home shell has cleared the link by now is not
        // part of what this test promises.
        if (pending != u"*")
            QCOMPARE(m_service->pendingLink(), pending);
        QVERIFY(!m_service->hasDeferredLookup());
    }

    void linkAsRouteName()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        startService();
        QStringList seen;
        // Connected before the route is opened, because the link is set and cleared again while
        // the page settles; reading pendingLink() afterwards would show just the empty end state.
        connect(m_service, &DeepLinkService::pendingLinkChanged, this, [&] { seen << m_service->pendingLink(); });
        const QString link = QStringLiteral("queyan://dictionary?q=мама");
        m_fixture->open(link);
        QVERIFY(m_fixture->settle());
        QQuickItem *redirecting = m_fixture->item(QStringLiteral("redirectingText"));
        QVERIFY(redirecting && redirecting->isVisible());
        QCOMPARE(seen, (QStringList{link, QString()})); // handed over, then cleared
        passTime(1500);
        QCOMPARE(stackNow(), (QStringList{"/home", "/dictionary(мама)"}));
        // The dictionary page is given the word.
        QCOMPARE(m_fixture->item(QStringLiteral("dictionaryPage"))->property("searchWord").toString(), u"мама"_qs);
    }

    // Before the home shell is there, a lookup waits for it and runs once.
    void waitsForHome_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("word");
        QTest::addRow("splash, then home") << true << "кошка";
        QTest::addRow("splash, terms, then home") << false << "собака";
    }
    void waitsForHome()
    {
        QFETCH(bool, agreed);
        QFETCH(QString, word);
        // The splash page chooses its next page by this stored value, so it has to be written
        // before the splash opens.
        m_fixture->store()->setBool(QStringLiteral("hasAgreedToTerms"), agreed);
        m_fixture->replaceAll(QStringLiteral("/splash"));
        QVERIFY(m_fixture->settle());
        startService();
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        m_channel->deliver(QStringLiteral("onDeepLink"), QString(u"queyan://dictionary?q=" + word));
        passTime(700);
        QCOMPARE(Navigation::instance().currentRoute(), u"/splash"_qs);
        // After 700 ms the splash is still there and the lookup is held back. Without this check
        // the test would also pass if the lookup ran at once and the splash were merely slow.
        QVERIFY(m_service->hasDeferredLookup());
        passTime(5000);
        if (!agreed) {
            QCOMPARE(stackNow(), (QStringList{"/terms-agreement"}));
            m_fixture->replaceAll(QStringLiteral("/home")); // the user agreed
            passTime(1000);
        }
        QCOMPARE(stackNow(), (QStringList{"/home", u"/dictionary(" + word + u')'}));
        QVERIFY(!m_service->hasDeferredLookup());
        // One toast in the whole run proves that the lookup ran once; the stack alone would not
        // show a second run that ended on the same pages.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(0).toMap().value(QStringLiteral("message")).toString(), u"正在查询: " + word);
        // Back on the home shell, nothing opens again.
        QVERIFY(Navigation::instance().back());
        // Coming back to the home shell is the moment at which a deferred lookup that was not
        // cleared would run again, so time has to pass here.
        passTime(2000);
        QCOMPARE(stackNow(), (QStringList{"/home"}));
    }

    void initialLink()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        m_channel->link = QStringLiteral("queyan://dictionary?q=книга");
        const qint64 start = m_clock->nowMs();
        startService();
        passTime(1400);
        // The channel is asked once, 400 ms after the start. A successful answer ends the asking:
        // 1400 ms would have left no room for doubt about a quick second call.
        QCOMPARE(m_channel->callTimes, (QList<qint64>{start + 400}));
        QCOMPARE(stackNow(), (QStringList{"/home"})); // 500 ms later, then the lookup
        passTime(1000);
        QCOMPARE(stackNow(), (QStringList{"/home", "/dictionary(книга)"}));
    }

    // A channel that cannot answer is asked every 1.3 s, a few times only.
    void initialLinkRetriesEnd()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        m_channel->link.reset();
        const qint64 start = m_clock->nowMs();
        startService();
        passTime(9000);
        QList<qint64> expected;
        for (int i = 0; i < DeepLinkService::initialLinkAttempts; ++i)
            expected << start + 400 + i * 1300;
        QCOMPARE(m_channel->callTimes, expected);
        // Links still arrive.
        m_channel->deliver(QStringLiteral("onDeepLink"), u"queyan://dictionary?q=сон"_qs);
        passTime(1000);
        QCOMPARE(stackNow(), (QStringList{"/home", "/dictionary(сон)"}));
    }

    void serviceGoneBeforeItsTimers()
    {
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        startService();
        // Short of the 400 ms wait for the initial link, so that wait is still running when the
        // service is removed.
        passTime(200);
        m_channel->deliver(QStringLiteral("onDeepLink"), u"queyan://dictionary?q=лес"_qs);
        Registry::instance().remove<DeepLinkService>();
        // The service is deleted through the event loop, so it would still be alive at the next
        // line if the deferred deletes were not run here.
        TestSupport::flushDeferredDeletes();
        QVERIFY(!m_service);
        // Its waits and its handler on the channel go with it.
        m_channel->deliver(QStringLiteral("onDeepLink"), u"queyan://dictionary?q=лес"_qs);
        passTime(2000);
        QCOMPARE(stackNow(), (QStringList{"/home"}));
    }
};

// The local socket that one program listens on.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneReceiver()
    {
        FakeClock clock; // the idle sender's time-out stays far off
        const QString path = TestSupport::sandboxRoot() + u"/single-instance-socket";
        auto first = std::make_unique<SingleInstance>(path);
        QVERIFY(first->listen());
        SingleInstance second(path);
        QVERIFY(!second.listen());

        QSignalSpy received(first.get(), &SingleInstance::messageReceived);
        // A blocking sender and the receiver share this thread in a test:
        // send from another turn of the loop would deadlock, so the sender
        // runs in a thread of its own.
        bool confirmed = false;
        // QTRY_VERIFY below keeps this thread's event loop turning, which lets the receiver
        // answer. The flag is written by the other thread and read only after that thread has
        // finished.
        std::unique_ptr<QThread> sender(QThread::create([&] { confirmed = SingleInstance::send(path, "hello"); }));
        sender->start();
        QTRY_VERIFY(sender->isFinished());
        QVERIFY(confirmed);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("hello"));
        // A line break would end the message early and make two of it, so send() refuses such a
        // text.
        QVERIFY(!SingleInstance::send(path, "two\nlines"));

        // Too long for one message: dropped, nothing received.
        std::unique_ptr<QThread> flood(QThread::create([&] {
            confirmed = SingleInstance::send(path, QByteArray(SingleInstance::maxMessageBytes + 1, 'x'));
        }));
        flood->start();
        QTRY_VERIFY(flood->isFinished());
        // The flag was true from the first message, so this also shows that the second send() came
        // back and reported its failure.
        QVERIFY(!confirmed);
        QCOMPARE(received.size(), 1);

        // A socket left behind is taken over.
        first.reset();
        QVERIFY(!SingleInstance::isReceiving(path));
        // The same object that was refused above may try again: a failed listen() does not make it
        // useless.
        QVERIFY(second.listen());
    }

    void oneProgramPerDataFolder()
    {
        const QString path = TestSupport::sandboxRoot() + u"/lock-folder/.lock";
        auto first = std::make_unique<ProgramLock>(path);
        QVERIFY(first->tryLock());
        // Both holders are in one process and still exclude each other, so the lock has to belong
        // to its holder and not to the process.
        ProgramLock second(path);
        QVERIFY(!second.tryLock());
        QVERIFY(second.heldElsewhere());
        // Read and write for the owner and nothing for group or others. Qt reports the rights of
        // the current user beside those of the owner, hence four flags for two rights.
        QCOMPARE(QFileInfo(path).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadUser | QFileDevice::WriteUser);
        // Released with its holder, as the kernel does when a program ends.
        first.reset();
        QVERIFY(second.tryLock());
    }
};

// A second start of the program hands its link to the running one and ends.
class TestSecondStart : public QObject
{
    Q_OBJECT

    // Its own clock: the receiver's idle time-out must not pass while the
    // second start runs.
    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<DeepLinkChannel> m_channel;

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>();
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        m_channel = std::make_unique<DeepLinkChannel>();
        // With no arguments there is nothing to hand over, and false means that no other program
        // took the start: this channel now listens. It has to do so before a test starts the
        // second program.
        QVERIFY(!m_channel->handOverOrListen({}, Paths::deepLinkSocket()));
        Registry::instance().put<DeepLinkService>(new DeepLinkService({.channel = m_channel.get()}));
    }
    void cleanup()
    {
        m_fixture.reset();
        m_channel.reset();
        m_clock.reset();
    }

    void handsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("word");
        QTest::addRow("a link") << QStringList{"queyan://dictionary?q=мама"} << "мама";
        QTest::addRow("shared text") << QStringList{"--shared-text", "  дом "} << "дом";
    }
    void handsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, word);
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The second start ends before its web engine is used; its leaks are the engine's.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(QStringLiteral(QUEYAN_PROGRAM), arguments);
        QVERIFY(second.waitForStarted());
        // This loop keeps the test's events running while it waits. A blocking waitForFinished()
        // would stop the receiver in this thread from answering the second start, which waits for
        // that answer.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 60'000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        const QStringList expected{"/home", u"/dictionary(" + word + u')'};
        // The second start may end before its word has led to a page, so virtual time passes in
        // steps, up to 50 × 100 ms = 5 s, and stops as soon as the stack is right.
        for (int i = 0; i < 50 && stackNow() != expected; ++i) {
            m_clock->advance(100);
            NavigationFixture::settle();
        }
        QCOMPARE(stackNow(), expected);
    }

    // A start that cannot hand its link over ends, saying why, and never runs
    // as a second program on the same store.
    void endsWhenItCannotHandOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("receiving");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        // Far past the socket's 64 KiB, within what one argument may hold.
        const QString longLink = u"queyan://dictionary?q=" + QString(100 * 1024, u'a');
        QTest::addRow("a 100 KiB link") << QStringList{longLink} << true << 1 << "链接过长";
        QTest::addRow("no link: the running one comes forward") << QStringList{} << true << 0 << "";
        // The lock is held but nobody listens on the socket: the start can neither hand over nor
        // open the store, so it has to end with an error.
        QTest::addRow("store in use, nobody receiving") << QStringList{} << false << 1 << "另一个雀言坊正在使用数据目录";
    }
    void endsWhenItCannotHandOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, receiving);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        // This test stands for the running program: it holds the data folder.
        ProgramLock lock(ProgramLock::dataFolderLock());
        QVERIFY(lock.tryLock());
        // Closes the socket while the lock stays held, which gives the state of a program that
        // uses the store but does not receive.
        if (!receiving)
            m_channel.reset();
        QStringList delivered;
        // Takes the calls in place of the service, so that a link cut short or passed on by
        // mistake is seen by its method name, even if it would open no page.
        if (m_channel)
            m_channel->setMethodCallHandler([&delivered](const QString &method, const QVariant &) { delivered << method; });
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(QUEYAN_PROGRAM), arguments);
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 60'000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), exitCode);
        const QString error = QString::fromLocal8Bit(second.readAllStandardError());
        if (!said.isEmpty())
            QVERIFY2(error.contains(said), qPrintable(error));
        // Real time, not the fake clock: a message still on its way through the socket gets a
        // chance to arrive before the list is expected to be empty.
        QTest::qWait(50);
        QCOMPARE(delivered, QStringList());
        QCOMPARE(stackNow(), QStringList{"/home"});
    }

    // A data folder that cannot be locked (a folder where the lock file goes:
    // the tests run as root, whom a read-only folder does not stop) shows the
    // store's window with the reason, until the user quits.
    void unlockableFolderShowsTheStoreWindow()
    {
        const QString lockPath = ProgramLock::dataFolderLock();
        // A lock file left by an earlier test has to go first, since mkpath() cannot make a folder
        // where a file of that name stands.
        QVERIFY(!QFileInfo::exists(lockPath) || QFile::remove(lockPath));
        QVERIFY(QDir().mkpath(lockPath));
        // Runs on a failed check too, as those return early; a folder left here would keep later
        // tests from locking the data folder.
        const auto removeLock = qScopeGuard([lockPath] { QDir(lockPath).removeRecursively(); });
        m_channel.reset(); // no running program to hand the start to
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(QUEYAN_PROGRAM), {});
        QVERIFY(second.waitForStarted());
        QString error;
        const auto reasonLine = [&second, &error] {
            // Each read empties the process's buffer, so the pieces are gathered in one string.
            // The line counts as there only when its line break has come, so the check below never
            // sees half a message.
            error += QString::fromLocal8Bit(second.readAllStandardError());
            const qsizetype at = error.indexOf(u"无法锁定数据目录");
            return at >= 0 && error.indexOf(u'\n', at) > at;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reasonLine(), 60'000);
        QVERIFY2(error.contains(u"无法打开数据存储") && error.contains(u"无法锁定数据目录"), qPrintable(error));
        // Before, it ended here at once; the window keeps it running.
        QVERIFY(!second.waitForFinished(1000));
        second.terminate();
        QVERIFY(second.waitForFinished(60'000));
        // A process killed by the signal would be reported as a crash. A normal exit with code 1
        // shows that the program took the request, closed by itself and still reported the
        // failure.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
    }
};

QY_REGISTER_TEST(TestDeepLinkParsing);
QY_REGISTER_TEST(TestDeepLinkHandOver);
QY_REGISTER_TEST(TestSingleInstance);
QY_REGISTER_TEST(TestSecondStart);
#include "tst_deep_links.moc"
