/*
 * Shows the dictionary's QML pages over a fake app server and checks what their visible items say.
 * A test sets the server's reply, starts a lookup through the controller, a click or a link, lets
 * the pages settle and then reads the items by object name. The page and the tests share one
 * DictionaryController from the registry, which must be there before the page opens. The deep-link
 * tests build their own surroundings instead and move a fake clock by hand, so that a link passes
 * through the channel and the service to the page.
 */
#include "dictionary_page_fixture.h"
#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/registry.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/word_query_sheet.h"
#include "shell/deep_link_service.h"
#include "navigation_fixture.h"
#include "platform/deep_link_channel.h"
#include "platform/paths.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <QCoroTask>

using namespace DictionaryPageFixture;

namespace {

// The fixture can return hidden items as well, so a plain size() would count rows that are not on
// show.
int visibleCount(const QList<QQuickItem *> &items)
{
    return int(std::count_if(items.begin(), items.end(), [](QQuickItem *item) { return item->isVisible(); }));
}

// Keeps the order in which the items are given, so a test can compare the rows as a list. The text
// is read as a property by name, which works for any QML item that has one.
QStringList visibleTexts(const QList<QQuickItem *> &items)
{
    QStringList texts;
    for (QQuickItem *item : items)
        if (item->isVisible())
            texts.append(item->property("text").toString());
    return texts;
}

} // namespace

// The dictionary page over the shared controller.
class TestDictionaryPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    // Reset before the server in cleanup(), so no page is left that could still use it.
    std::unique_ptr<NavigationFixture> m_fixture;
    // The registry holds the controller; the guarded pointer turns null if the controller is
    // deleted.
    QPointer<DictionaryController> m_controller;
    // Owned by the controller's morphology manager once init() has handed it over. Tests fill in
    // its answers through this pointer.
    ScriptedMorphology *m_morphology = nullptr;

    // Reads the item without a check, so the dictionary page must be open when it is called.
    QString contentView() const
    {
        return m_fixture->item(u"dictionaryPage"_qs)->property("contentView").toString();
    }
    // False for a missing item as well as for a hidden one, so a negated check does not tell the
    // two apart.
    bool visible(const QString &name) const
    {
        QQuickItem *item = m_fixture->item(name);
        return item && item->isVisible();
    }
    // Takes the path of a typed search: sets the query, runs the search, waits until the
    // controller is no longer busy and lets the page catch up. The server's reply must be set
    // beforehand.
    void search(const QString &query)
    {
        m_controller->updateSearchQuery(query);
        QCoro::waitFor(m_controller->searchDictionary());
        QVERIFY(QTest::qWaitFor([&] { return !m_controller->isSearching(); }, TestSupport::patienceMs));
        QVERIFY(NavigationFixture::settle());
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>(nextStart());
        m_clock->passEveryWait();
        m_fake = std::make_unique<FakeAppServer>();
        m_fixture = std::make_unique<NavigationFixture>();
        // The route's binding keeps the controller registered first.
        m_controller = Registry::instance().put<DictionaryController>(new DictionaryController(m_fake->http.get()),
                                                                      {.permanent = true});
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        auto morphology = std::make_unique<ScriptedMorphology>();
        m_morphology = morphology.get();
        m_controller->morphologyManager().setService(std::move(morphology));
        // Opens the page last, when the controller and its scripted morphology are both in place.
        QVERIFY(m_fixture->startAt(u"/dictionary"_qs));
    }
    void cleanup()
    {
        // The page goes first, and the event loop is drained while the server and the clock still
        // exist, so that work the page left behind can finish. Destroying the server earlier would
        // pull it from under that work.
        m_fixture.reset();
        TestSupport::drainEventLoop();
        m_fake.reset();
        m_clock.reset();
    }

    void freshPage()
    {
        QCOMPARE(contentView(), u"initial"_qs);
        QVERIFY(visible(u"dictionaryInitialView"_qs));
        QVERIFY(m_controller->dailyTip().isEmpty() == false);
        // The text is compared with the controller's tip, not with a fixed sentence, so the test
        // holds whichever tip is given.
        QCOMPARE(m_fixture->item(u"dailyTipText"_qs)->property("text").toString(), m_controller->dailyTip());
        QVERIFY(!visible(u"dictionaryBackButton"_qs));
        QVERIFY(!visible(u"dictionaryForwardButton"_qs));
    }

    // A page closed before its first frame looks nothing up afterwards and
    // says nothing about it.
    void closedBeforeFirstFrame()
    {
        // The engine of the page already open is used, so the second page is created in the same
        // QML surroundings.
        QQmlEngine *engine = qmlEngine(m_fixture->page());
        QQmlComponent component(engine, QUrl(u"qrc:/qt/qml/Queyan/Dictionary/DictionaryPage.qml"_qs));
        // The search word is set during creation, as the route would do it, and the page is
        // destroyed before the event loop has run.
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{u"searchWord"_qs, u"мама"_qs}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        page.reset();
        // Lets everything the short-lived page had queued run; a lookup that outlived it would
        // then have set the controller's query.
        QVERIFY(NavigationFixture::settle());
        QVERIFY(m_controller->searchQuery().isEmpty());
    }

    // Seven matches: five numbered rows and no entry behind them.
    void dropdownOfSeven()
    {
        const QStringList words{u"а"_qs, u"б"_qs, u"в"_qs, u"г"_qs, u"д"_qs, u"е"_qs, u"ж"_qs};
        m_fake->server.setReply(searchPath, listReply(words));
        search(u"а"_qs);
        QVERIFY(visible(u"searchDropdown"_qs));
        QCOMPARE(contentView(), u"none"_qs);
        // The seven matches are cut to the first five, both in the numbers and in the titles
        // below.
        QCOMPARE(visibleTexts(m_fixture->items(u"searchDropdownNumber"_qs)),
                 (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs}));
        QCOMPARE(visibleTexts(m_fixture->items(u"searchDropdownTitle"_qs)), words.mid(0, 5));
        QCOMPARE(visibleTexts(m_fixture->items(u"searchDropdownSubtitle"_qs)).first(), u"译а"_qs);
        m_fixture->click(m_fixture->item(u"searchDropdownClose"_qs));
        QVERIFY(NavigationFixture::settle());
        QVERIFY(!visible(u"searchDropdown"_qs));
        // The close button empties the result list too; it does not merely hide the dropdown.
        QVERIFY(m_controller->searchResultItems().isEmpty());
    }

    // Three matches: the dropdown covers the first entry, which shows once it closes.
    void dropdownOfThree()
    {
        m_fake->server.setReply(searchPath, listReply({u"дом"_qs, u"дома"_qs, u"домик"_qs}));
        search(u"дом"_qs);
        QCOMPARE(contentView(), u"none"_qs);
        QVERIFY(!visible(u"dictionaryResultWidget"_qs));
        // Closes the dropdown through the controller, without a click, and the entry behind it
        // appears without another search.
        m_controller->hideSuggestions();
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(contentView(), u"result"_qs);
        QCOMPARE(m_fixture->item(u"headwordText"_qs)->property("text").toString(), u"дом"_qs);
    }

    // The morphology card shows the controller's analysis under its entry; a
    // word looked up in the word-query sheet is that entry, on the page
    // behind the sheet as in the sheet.
    void morphologyCardFollowsTheEntry()
    {
        WordQuerySheet::install();
        // Set before the search, because the analysis is asked for as part of looking the word up.
        // The same scripted record serves both words of this test.
        m_morphology->analysis = std::make_shared<const SmartAnalysisResult>(SmartAnalysisResult::fromJson(
            Json::parse(R"({"primary_pos": "NOUN", "analysis": {"normal_forms": {"normal_forms": ["дом"]}}})")));
        m_fake->server.setReply(searchPath, listReply({u"дом"_qs}));
        search(u"дом"_qs);
        QTRY_VERIFY(visible(u"morphologyAnalysisCard"_qs));
        QCOMPARE(visibleTexts(m_fixture->items(u"morphologyPosText"_qs)), QStringList{u"名词"_qs});

        // The sheet is opened with nothing but a word, so its requests go through the shared
        // client, which has to lead to the fake server.
        m_fake->serveSharedClient();
        m_fake->server.setReply(searchPath, listReply({u"кот"_qs}));
        WordQueryBottomSheetManager::openWordQueryBottomSheet(u"кот"_qs);
        // One headword belongs to the page and one to the sheet above it; both must have left
        // "дом" behind.
        QTRY_COMPARE(visibleTexts(m_fixture->items(u"headwordText"_qs)), (QStringList{u"кот"_qs, u"кот"_qs}));
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(m_controller->dictionaryData()->query, u"кот"_qs);
        QTRY_COMPARE(visibleCount(m_fixture->items(u"morphologyAnalysisCard"_qs)), 2);
    }

    // With the root-analysis switch on, the sheet's entry shows the root
    // section the page shows; off, neither does.
    void rootSectionInTheSheetAsOnThePage_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addRow("switch on") << true;
        QTest::addRow("switch off") << false;
    }
    void rootSectionInTheSheetAsOnThePage()
    {
        QFETCH(bool, on);
        WordQuerySheet::install();
        auto *settings = Registry::instance().put<StudySettingsController>(new StudySettingsController);
        if (settings->isRootAnalysisEnabled() != on)
            settings->toggleRootAnalysis();
        m_morphology->analysis = std::make_shared<const SmartAnalysisResult>(SmartAnalysisResult::fromJson(
            Json::parse(R"({"primary_pos": "NOUN", "analysis": {"normal_forms": {"normal_forms": ["дом"]}}})")));
        // Scripted in both rows, so that the switch alone decides whether the section appears.
        m_morphology->rootAspect = std::make_shared<const RootAspectAnalysisResult>(RootAspectAnalysisResult::fromJson(
            Json::parse(R"({"input": "дом", "root_analysis": [{"word": "дом", "root": "дом"}]})")));
        m_fake->server.setReply(searchPath, listReply({u"дом"_qs}));
        search(u"дом"_qs);
        // The card must be there first: in the "off" row a missing root section would prove
        // nothing on a page that has no card yet.
        QTRY_VERIFY(visible(u"morphologyAnalysisCard"_qs));
        QTRY_COMPARE(visible(u"morphologyRootAspect"_qs), on);

        m_fake->serveSharedClient();
        WordQueryBottomSheetManager::openWordQueryBottomSheet(u"дом"_qs);
        QTRY_COMPARE(visibleCount(m_fixture->items(u"morphologyAnalysisCard"_qs)), 2);
        // With the switch on, the page and the sheet show one section each, which makes two.
        QTRY_COMPARE(visibleCount(m_fixture->items(u"morphologyRootAspect"_qs)), on ? 2 : 0);
        // This class's cleanup() does not take the settings out, so the test does it itself,
        // before the next row registers its own.
        Registry::instance().remove<StudySettingsController>();
    }

    void spellingSuggestionRows()
    {
        // The search below finds nothing, so the rows of the dropdown come from these two spelling
        // suggestions.
        m_morphology->spelling = std::make_shared<const SpellCheckResult>(SpellCheckResult{false, {u"дом"_qs, u"дым"_qs}});
        m_fake->server.setReply(searchPath, listReply({}));
        search(u"дон"_qs);
        QVERIFY(visible(u"searchDropdown"_qs));
        // Suggestions carry no number, unlike the matches in dropdownOfSeven().
        QCOMPARE(visibleTexts(m_fixture->items(u"searchDropdownNumber"_qs)), QStringList());
        QCOMPARE(visibleTexts(m_fixture->items(u"searchDropdownSubtitle"_qs)),
                 (QStringList{u"点击查询该单词"_qs, u"点击查询该单词"_qs}));
        int tags = 0;
        // Adding the bool counts one for each visible tag; two suggestions must give two.
        for (QQuickItem *tag : m_fixture->items(u"searchDropdownSpellTag"_qs))
            tags += tag->isVisible();
        QCOMPARE(tags, 2);
    }

    void noResultRepeatsSearch()
    {
        m_fake->server.setReply(searchPath, listReply({}));
        search(u"房"_qs);
        QCOMPARE(contentView(), u"noResult"_qs);
        m_fixture->click(m_fixture->item(u"retrySearchButton"_qs));
        // search() made the first request and the click must make the second, for the same word.
        QTRY_COMPARE(m_fake->server.requestsTo(searchPath).size(), 2);
    }

    void backAndForwardButtons()
    {
        // Both lookups get the same list, so each must pick its own word out of it.
        m_fake->server.setReply(searchPath, listReply({u"кот"_qs, u"дом"_qs}));
        QCoro::waitFor(m_controller->queryContent(u"кот"_qs));
        QCoro::waitFor(m_controller->queryContent(u"дом"_qs));
        QVERIFY(NavigationFixture::settle());
        QVERIFY(visible(u"dictionaryBackButton"_qs));
        QVERIFY(!visible(u"dictionaryForwardButton"_qs));
        m_controller->goBackToPreviousQuery();
        QVERIFY(NavigationFixture::settle());
        // "кот" is the oldest word, so there is nothing further back, while "дом" now lies ahead.
        QVERIFY(!visible(u"dictionaryBackButton"_qs));
        QVERIFY(visible(u"dictionaryForwardButton"_qs));
        QCOMPARE(m_fixture->item(u"headwordText"_qs)->property("text").toString(), u"кот"_qs);
    }

    // The history page filters, deletes and hands a word back for a search.
    void historyPage()
    {
        m_fake->server.setReply(searchPath, listReply({u"кот"_qs, u"дом"_qs, u"мир"_qs}));
        for (const QString &word : {u"кот"_qs, u"дом"_qs, u"мир"_qs})
            QCoro::waitFor(m_controller->queryContent(word));
        m_fixture->click(m_fixture->item(u"dictionaryHistoryButton"_qs));
        QVERIFY(NavigationFixture::settle());
        QQuickItem *page = m_fixture->item(u"dictionaryHistoryPage"_qs);
        QVERIFY(page);
        // The latest word comes first, the reverse of the order in which they were looked up.
        QCOMPARE(visibleTexts(m_fixture->items(u"historyWord"_qs)), (QStringList{u"мир"_qs, u"дом"_qs, u"кот"_qs}));
        QCOMPARE(visibleTexts(m_fixture->items(u"historyTime"_qs)).first(), u"刚刚"_qs);
        // A capital "О" is typed on purpose: the filter ignores case, keeps "дом" and "кот" and
        // drops "мир".
        page->setProperty("filterText", u"О"_qs);
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(visibleTexts(m_fixture->items(u"historyWord"_qs)), (QStringList{u"дом"_qs, u"кот"_qs}));
        // The last filtered row is "кот". Its deletion must hit that word and not the one at the
        // same place in the full list, and "мир", hidden by the filter, must stay in the history.
        m_fixture->click(m_fixture->items(u"historyDeleteButton"_qs).last());
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(m_controller->searchHistory(), (QStringList{u"мир"_qs, u"дом"_qs}));
        m_fixture->click(m_fixture->items(u"historyRequeryButton"_qs).first());
        QVERIFY(NavigationFixture::settle());
        QTRY_COMPARE(m_controller->searchQuery(), u"дом"_qs);
        // Three requests come from the lookups at the start; the search started from the history
        // adds one and the lookup of its match another, which makes five.
        QTRY_COMPARE(m_fake->server.requestsTo(searchPath).size(), 5); // the search and its match
        QVERIFY(m_fixture->item(u"dictionaryPage"_qs));
    }

    // A stored word is drawn as the text it is: markup fetches nothing and
    // links nowhere.
    void historyShowsMarkupAsText_data()
    {
        QTest::addColumn<QString>("word");
        // The "%1" is filled in with the fake server's address in the test, so that a picture
        // being loaded would show up in its request log.
        QTest::addRow("a picture") << u"мама<img src=\"%1/t.png\">"_qs;
        QTest::addRow("a link") << u"<a href=\"file:///etc/passwd\">дом</a>"_qs;
        QTest::addRow("styled") << u"<b>кот</b><font color=red>x</font>"_qs;
    }
    void historyShowsMarkupAsText()
    {
        QFETCH(QString, word);
        word.replace(u"%1"_qs, m_fake->server.baseUrl());
        m_fake->server.setReply(searchPath, listReply({word}));
        QCoro::waitFor(m_controller->queryContent(word));
        // The history keeps the word unchanged, markup included; that it is harmless on the page
        // depends on how the text is drawn.
        QCOMPARE(m_controller->searchHistory().value(0), word);
        m_fixture->click(m_fixture->item(u"dictionaryHistoryButton"_qs));
        QVERIFY(NavigationFixture::settle());
        QTRY_COMPARE(visibleTexts(m_fixture->items(u"historyWord"_qs)), QStringList{word});
        QQuickItem *shown = m_fixture->items(u"historyWord"_qs).constFirst();
        QCOMPARE(shown->property("textFormat").toInt(), int(Qt::PlainText));
        // A fetch would reach the server a moment later, so the count is taken after a wait;
        // checked at once, zero would mean little.
        QTest::qWait(100);
        QCOMPARE(m_fake->server.requestsTo(u"/t.png"_qs).size(), 0);
        QVERIFY(Navigation::instance().back());
        QVERIFY(NavigationFixture::settle());
        QTRY_VERIFY(m_fixture->item(u"dictionaryPage"_qs));
    }

    void helpPage()
    {
        m_fixture->click(m_fixture->item(u"dictionaryHelpButton"_qs));
        QVERIFY(NavigationFixture::settle());
        QVERIFY(m_fixture->item(u"dictionaryHelpPage"_qs));
        // The lists are collected before the click and the same items are looked at again after
        // it, so index 3 stays the fourth section throughout.
        QList<QQuickItem *> lists = m_fixture->items(u"helpSectionItems"_qs);
        QCOMPARE(lists.size(), 4);
        for (QQuickItem *list : lists)
            QVERIFY(!list->isVisible());
        m_fixture->click(m_fixture->items(u"helpSectionHeader"_qs).at(3));
        QVERIFY(NavigationFixture::settle());
        QVERIFY(lists.at(3)->isVisible());
        QVERIFY(!lists.at(0)->isVisible());
    }
};

namespace DictionaryDeepLinkTest {
// The home of a running program whose link channel listens.
struct ListeningHome
{
    // Members are built in this order and destroyed in reverse, so the channel and the pages are
    // gone before the server and the clock.
    FakeClock clock{nextStart()};
    FakeAppServer fake;
    NavigationFixture fixture;
    DeepLinkChannel channel;

    ListeningHome()
    {
        fake.serveSharedClient();
        // With no arguments there is no link to hand over, so the call returns false and the
        // channel stays to listen.
        QVERIFY(!channel.handOverOrListen({}, Paths::deepLinkSocket()));
        QVERIFY(fixture.startAt(u"/home"_qs));
        Registry::instance().put<DeepLinkService>(new DeepLinkService({.channel = &channel}));
    }
    // Virtual time in small steps, the pages settling between them.
    void pass(int ms)
    {
        // Steps are a fixed 50 ms, so a time that is not a multiple is rounded up: pass(120) moves
        // the clock by 150.
        for (int done = 0; done < ms; done += 50) {
            clock.advance(50);
            NavigationFixture::settle();
        }
    }
};
} // namespace DictionaryDeepLinkTest

// A start with a dictionary link shows that word's entry.
class TestDictionaryDeepLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshStartShowsEntry()
    {
        FakeClock clock(nextStart());
        FakeAppServer fake;
        fake.serveSharedClient();
        fake.server.setReply(searchPath, listReply({u"мама"_qs}));
        NavigationFixture fixture;
        // What the program does with its command line before anything else.
        DeepLinkChannel channel;
        // The first argument stands for the program's name and the second is the link. False means
        // that nobody else took the link over, so this start goes on and shows it itself.
        QVERIFY(!channel.handOverOrListen({u"queyan"_qs, u"queyan://dictionary?q=мама"_qs}, Paths::deepLinkSocket()));
        QVERIFY(fixture.startAt(u"/home"_qs));
        // The service is registered after the home page is open; the link given at the start has
        // waited in the channel until then.
        Registry::instance().put<DeepLinkService>(new DeepLinkService({.channel = &channel}));
        // Waits up to 100 steps of 50 ms, five seconds of virtual time, and stops as soon as an
        // entry's headword exists.
        for (int i = 0; i < 100 && !fixture.item(u"headwordText"_qs); ++i) {
            clock.advance(50);
            NavigationFixture::settle();
        }
        QQuickItem *headword = fixture.item(u"headwordText"_qs);
        QVERIFY(headword);
        QCOMPARE(headword->property("text").toString(), u"мама"_qs);
        QCOMPARE(Navigation::instance().currentRoute(), u"/dictionary"_qs);
    }

    // Links that keep coming while the dictionary is on top are looked up
    // there, as a typed word would be: one page, its own back stack.
    void linksOnTopReuseThePage()
    {
        DictionaryDeepLinkTest::ListeningHome home;
        QStringList words;
        // Makes 50 different words from two added letters. The first runs through the 32 letters
        // from а to я and the second moves on after each round: 0 gives "словоаа", 31 "словояа"
        // and 32 "словоаб".
        for (int i = 0; i < 50; ++i)
            words << u"слово" + QChar(u'а' + i % 32) + QChar(u'а' + i / 32);
        home.fake.server.setReply(searchPath, listReply(words));
        home.pass(500);
        // A burst, then links a while apart, each found before the next.
        for (qsizetype i = 0; i < words.size(); ++i) {
            home.channel.deliver(QStringLiteral("onDeepLink"), QString(u"queyan://dictionary?q=" + words.at(i)));
            // The first 45 links come 100 ms apart, so a new one may arrive while the last is
            // still being looked up. The final five get 800 ms each and must be found before the
            // next is sent.
            home.pass(i < 45 ? 100 : 800);
            if (i >= 45) {
                // Fetched from the registry each time instead of once before the loop, because the
                // controller is not there until the first link has opened the dictionary.
                auto *controller = Registry::instance().find<DictionaryController>();
                QTRY_VERIFY(controller && controller->searchQuery() == words.at(i) && !controller->isSearching());
            }
        }
        // Home and one dictionary page: fifty links must not have pushed fifty pages.
        QCOMPARE(Navigation::instance().stack().size(), 2);
        QCOMPARE(Navigation::instance().current()->pattern(), u"/dictionary"_qs);
        auto *controller = Registry::instance().find<DictionaryController>();
        QCOMPARE(controller->searchQuery(), words.last());
        // The way back goes through the earlier words, not through pages.
        controller->goBackToPreviousQuery();
        // Index 48, the link before the last. It was one of the slow ones, so its lookup was
        // complete and stands in the back stack.
        QTRY_COMPARE(controller->searchQuery(), words.at(words.size() - 2));
    }

    // What a link carries is shown as it stands: markup stays text and fetches
    // nothing, line breaks and reordering marks are dropped.
    void linkTextShowsAsPlainText()
    {
        DictionaryDeepLinkTest::ListeningHome home;
        home.fake.server.setReply(searchPath, listReply({u"мама"_qs}));
        home.pass(500);
        const QString picture = home.fake.server.baseUrl() + u"/t.png";
        // Holds a picture on the fake server, a bold tag, a line break and a right-to-left
        // override, so one word tries everything that must be shown as text or dropped.
        const QString word = u"мама<img src=\"" + picture + u"\"><b>x</b>\nдом\u202Eмод";
        // Percent-encoding carries quotes, spaces and the line break through the link intact. Its
        // result is plain ASCII, so reading it as Latin-1 loses nothing.
        home.channel.deliver(QStringLiteral("onDeepLink"),
                             QString(u"queyan://dictionary?q=" + QString::fromLatin1(QUrl::toPercentEncoding(word))));
        QQuickItem *message = nullptr;
        // Looks at the messages after every 50 ms, for at most three seconds of virtual time, and
        // picks the lookup message by its beginning, since other messages may be on show too.
        for (int i = 0; i < 60 && !message; ++i) {
            home.pass(50);
            for (QQuickItem *item : home.fixture.items(u"toastMessage"_qs)) {
                if (item->property("text").toString().startsWith(u"正在查询"))
                    message = item;
            }
        }
        QVERIFY(message);
        // The tags stay letter for letter, while the line break before "дом" and the override
        // after it vanish, which joins the two parts to "доммод".
        const QString shown = u"正在查询: мама<img src=\"" + picture + u"\"><b>x</b>доммод";
        QCOMPARE(message->property("text").toString(), shown);
        QCOMPARE(message->property("textFormat").toInt(), int(Qt::PlainText));
        QTest::qWait(100);
        QCOMPARE(home.fake.server.requestsTo(u"/t.png"_qs).size(), 0);
    }
};

QY_REGISTER_TEST(TestDictionaryPage);
QY_REGISTER_TEST(TestDictionaryDeepLink);
#include "tst_dictionary_page.moc"
