/*
 * Runs three sets of tests: the input classifier on plain strings, the word search and batch
 * results pages, and the page that manages a book's words. The page tests drive a real window
 * against a fake server. WordBooksWindow builds the fixture and the window, and each test opens
 * its own page from the 45-word book and closes it in cleanup(). A typical test types or clicks,
 * moves the virtual clock past the search delay, waits for the controller, then compares both the
 * texts on screen and the request bodies the fake received. Typed keys go to whatever holds the
 * focus, so the order of focusing, typing and moving the clock matters.
 */
#include "custom_wordbooks_fixture.h"
#include "design/theme_service.h"
#include "domain/wordbook/wordbook_input_validator.h"
#include "framework/navigation.h"
#include "modules/custom_wordbooks/batch_search_results.h"
#include "modules/custom_wordbooks/custom_wordbook_flows.h"
#include "navigation_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>

using namespace CustomBooks;

namespace {
// A null item reads as empty text, so waiting comparisons can poll before the item exists. For the
// same reason a match with an empty string does not prove that the item is there.
QString wordSearchText(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// Looks below one given item, for parts that repeat in every card or pill, where a search by name
// over the whole window would not tell whose part it found.
QQuickItem *wordSearchPart(QQuickItem *root, const char *name)
{
    return root ? root->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
}

// A null item counts as not shown, so a negated check passes both for a hidden item and for one
// that was never created. Tests that need the item gone check the pointer instead.
bool wordSearchShown(QQuickItem *item)
{
    return item && item->isVisible();
}

// Clicks `name` once it shows inside the window and stood still for a frame:
// an app bar action is placed in the frame after it appears, and until then
// it may stand where another one does.
bool wordSearchClickPlaced(const NavigationFixture &nav, const QString &name)
{
    // Starts as an empty rectangle, so an item with a size differs on the first pass and needs at
    // least two passes to count as still.
    QRectF before;
    const bool placed = QTest::qWaitFor([&] {
        QQuickItem *target = nav.item(name);
        if (!wordSearchShown(target))
            return false;
        // Scene coordinates also change when a parent moves, which the item's own x and y would
        // not show.
        const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        const bool still = box == before;
        before = box;
        if (!still) {
            // The spy exists before the frame is asked for, so the swap cannot slip by between the
            // two. update() is needed because an idle window may draw no further frame by itself.
            QSignalSpy frame(nav.window(), &QQuickWindow::frameSwapped);
            nav.window()->update();
            frame.wait(TestSupport::patienceMs);
            return false;
        }
        // An item that stands still but lies partly outside the window keeps the poll going until
        // patience runs out, and then nothing is clicked.
        return QRectF(0, 0, nav.window()->width(), nav.window()->height()).contains(box);
    }, TestSupport::patienceMs);
    // The item is looked up again by name, because the wait hands out no pointer.
    if (placed)
        nav.click(nav.item(name));
    return placed;
}

// Keeps the order and the duplicates of the requests, so comparing the result with a list also
// checks how many were sent. A body without a keyword gives an empty entry.
QStringList keywordsOf(const QList<Json> &bodies)
{
    QStringList keywords;
    for (const Json &body : bodies)
        keywords << QString::fromStdString(body.value("keyword", std::string()));
    return keywords;
}
} // namespace

// What the word search input holds, on the whole text as typed.
class TestWordbookInputValidator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The columns are independent: Latin letters set the english flag without spoiling the type,
    // so "дом a" is english, russian and valid all at once, while "hello" is english with an
    // invalid type.
    void classify_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("valid");
        QTest::addRow("Ruzezon") << u"привет"_qs << false << u"russian"_qs << true;
        // Ё is encoded outside the contiguous run from А to я, so a check of that run alone would
        // miss it.
        QTest::addRow("Ё alone") << u"Ё"_qs << false << u"russian"_qs << true;
        QTest::addRow("Chinese") << u"你好"_qs << false << u"chinese"_qs << true;
        QTest::addRow("mixed") << u"привет 你好"_qs << false << u"mixed"_qs << true;
        QTest::addRow("English") << u"hello"_qs << true << u"invalid"_qs << false;
        QTest::addRow("English with Ruzezon") << u"дом a"_qs << true << u"russian"_qs << true;
        // A Cyrillic letter that Russian does not use: belonging to the Cyrillic script is not
        // enough to be valid.
        QTest::addRow("Ukrainian ї") << u"ї"_qs << false << u"invalid"_qs << false;
        QTest::addRow("space and hyphen") << u" -"_qs << false << u"invalid"_qs << false;
        QTest::addRow("blank") << u" \t"_qs << false << u"invalid"_qs << false;
        QTest::addRow("empty") << QString() << false << u"invalid"_qs << false;
        // Only the basic block of ideographs counts as Chinese.
        QTest::addRow("extension A") << u"㐀"_qs << false << u"invalid"_qs << false;
        QTest::addRow("digits") << u"123"_qs << false << u"invalid"_qs << false;
    }
    // The three functions are asked separately about the same text. In every row the input is
    // valid exactly when its type is not "invalid", and a change to the types has to keep the two
    // in step.
    void classify()
    {
        QFETCH(QString, text);
        QFETCH(bool, english);
        QFETCH(QString, type);
        QFETCH(bool, valid);
        QCOMPARE(WordbookInputValidator::containsEnglish(text), english);
        QCOMPARE(WordbookInputValidator::getInputType(text), type);
        QCOMPARE(WordbookInputValidator::isValidInput(text), valid);
    }
};

// 我的词书 on the real window over the fake server, on virtual time, each
// window an hour later than the one before, so that a toast repeated from
// it is not taken for a repeat within 5 s.
struct WordBooksWindow
{
    // Declared before nav, so that even without close() the window is destroyed first and the
    // fixture after it.
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<NavigationFixture> nav;

    // The 45-word book once 我的词书 listed it; nothing when it did not.
    std::optional<CustomWordbookRow> open(int width)
    {
        // close() should have run since the last open(): make_unique builds the new Fixture before
        // the assignment destroys the one still held.
        fx = std::make_unique<Fixture>();
        // Shared by all windows of both page test classes, and raised before use: the first window
        // starts 3,600,000 ms on, the third 10,800,000 ms.
        static qint64 hoursOn = 0;
        fx->clock.set(fx->clock.nowMs() + ++hoursOn * 3'600'000);
        fx->fake.serveSharedClient();
        nav = std::make_unique<NavigationFixture>();
        // Sized before the start page loads, so the page is laid out at the tested width from the
        // beginning.
        nav->window()->resize(width, 900);
        if (!nav->startAt(QStringLiteral("/my-vocabulary")))
            return std::nullopt;
        // The controller is looked up only after startAt() has opened the page. Its list arrives
        // later, hence the wait for both books.
        auto *books = Registry::instance().find<CustomWordbookController>();
        if (!books || !QTest::qWaitFor([&] { return books->myCustomWordbooks().size() == 2; }, TestSupport::patienceMs))
            return std::nullopt;
        // Relies on the fake listing the 45-word book first; the request bodies checked later
        // expect the id cb-45. The row is returned by value, so callers hold no reference into the
        // controller's list.
        return books->myCustomWordbooks().constFirst();
    }
    // Takes things down in the reverse order of open(): the window goes while the fixture under it
    // still stands.
    void close()
    {
        nav.reset();
        fx.reset();
    }
    QQuickItem *item(const char *name) const { return nav->item(QLatin1String(name)); }
    // Toasts last 3 s of real time; until they go they stand over the page.
    bool toastsGone() const
    {
        // With no toast at all none_of is true and the wait ends at once. Moving the virtual clock
        // would not shorten it.
        return QTest::qWaitFor([&] {
            const QList<QQuickItem *> toasts = nav->items(u"toastBar"_qs);
            return std::none_of(toasts.cbegin(), toasts.cend(), [](QQuickItem *t) { return t->isVisible(); });
        }, TestSupport::patienceMs);
    }
    // The page's texts and icons under their contrast, light then dark.
    QStringList lowContrast() const
    {
        // Problems come back as lines of text, just like contrast faults, so a caller only has to
        // check for an empty list and can print whatever is in it.
        if (!toastsGone())
            return {u"toasts stay"_qs};
        ThemeService *theme = ThemeService::to();
        if (!theme)
            return {u"no theme"_qs};
        QStringList found;
        for (const bool dark : {false, true}) {
            // Toggles only when the current mode is not the wanted one, so the loop works from
            // either starting theme.
            if (dark != theme->isDarkMode())
                theme->toggleTheme();
            // Colours that follow the theme may still be on their way.
            QStringList low;
            // Each theme gets up to 3 s to come out without faults. The list from the last try is
            // the one reported, so a real fault costs the full 3 s in each theme where it occurs.
            QDeadlineTimer settled(3000);
            while (!(low = NavigationFixture::lowContrast(nav->window())).isEmpty() && !settled.hasExpired())
                QTest::qWait(50);
            for (const QString &line : std::as_const(low))
                found << (dark ? u"dark: "_qs : u"light: "_qs) + line;
        }
        // The loop ends in dark mode, so this toggle leaves the light theme, whichever one was on
        // before.
        theme->toggleTheme();
        return found;
    }
    bool clickPlaced(const char *name) const { return wordSearchClickPlaced(*nav, QLatin1String(name)); }
};

// The word search page and the batch results page on the real window over
// the fake server, on virtual time: reached from 我的词书 for the 45-word book.
class TestWordSearchPage : public QObject
{
    Q_OBJECT

    WordBooksWindow m_w;
    // References to the pointers themselves, not to the objects, so they stay right when open()
    // and close() replace them. They must be declared after m_w, which they bind to.
    std::unique_ptr<Fixture> &m_fx = m_w.fx;
    std::unique_ptr<NavigationFixture> &m_nav = m_w.nav;

    // The default of 420 is on the phone side of the layout limit, which lies at 600. True means
    // that the page exists and the window has settled.
    bool openSearch(int width = 420)
    {
        const std::optional<CustomWordbookRow> book = m_w.open(width);
        if (!book)
            return false;
        CustomWordbookFlows::openWordSearch(*book);
        return QTest::qWaitFor([&] { return page() != nullptr; }, TestSupport::patienceMs) && m_nav->settle();
    }
    // Looked up on every call and not kept, as controllers come and go with the windows.
    CustomWordbookController *controller() { return Registry::instance().find<CustomWordbookController>(); }
    QQuickItem *page() { return m_nav->item(QStringLiteral("wordSearchPage")); }
    QQuickItem *item(const char *name) const { return m_w.item(name); }
    // Each character travels as the text of a key event with an unknown key code, since Cyrillic
    // and Chinese characters have no Qt key of their own. The window passes it to the focused
    // item, so the search field must hold the focus first.
    void keys(const QString &text) const
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, m_nav->window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    int searches() const { return m_fx->requests(Server::searchPath); }
    bool clickPlaced(const char *name) const { return m_w.clickPlaced(name); }
    // Shown toasts are recorded with their kind in front of the message, so filtering by this
    // prefix leaves the warnings, still with the prefix on.
    QStringList warnings() const
    {
        return m_fx->toasts.shown().filter(QStringLiteral("警告:"));
    }
    // The label is read from the button's contentItem, which is what is drawn, rather than from
    // the button itself. A missing button gives empty text.
    QString buttonText(const char *name)
    {
        auto *content = item(name) ? item(name)->property("contentItem").value<QQuickItem *>() : nullptr;
        return wordSearchText(content);
    }

    // The batch results page for `input`, once its search ended.
    BatchSearchResults *openBatch(const QString &input)
    {
        // The wait asks for the mode, not for a change of it, so a second call works too when
        // batch mode is already on.
        m_nav->click(item("batchModeButton"));
        if (!QTest::qWaitFor([&] { return controller()->isBatchMode() && item("batchSearchButton"); }))
            return nullptr;
        // Handed straight to the controller rather than typed, so line breaks and blanks need no
        // key events.
        controller()->setBatchInput(input);
        m_nav->click(item("batchSearchButton"));
        BatchSearchResults *found = nullptr;
        // The page can be up while its search still runs, so both the page's loading flag and the
        // controller's searching flag have to be down.
        const bool ended = QTest::qWaitFor([&] {
            QQuickItem *results = item("batchSearchResultsPage");
            found = results ? results->findChild<BatchSearchResults *>() : nullptr;
            return found && !found->isLoading() && !controller()->isSearching();
        }, TestSupport::patienceMs);
        // The search's toasts go, so that none stands over the buttons.
        const bool clear = m_w.toastsGone();
        // Null stands for any failure on the way. The returned object is a child of the results
        // page and goes with it, so after leaving the page a test must fetch a new one.
        return ended && clear ? found : nullptr;
    }

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    // Qt Test calls this after a failed test as well, so a check that returns early leaves no
    // window behind for the next test.
    void cleanup() { m_w.close(); }

    // Text → the hint under the input, whether a search runs after the
    // second, and what submitting it says.
    void input_data()
    {
        // The hint, the search and the toast do not follow from each other: mixed text is searched
        // without a hint, "ї" gets no hint but a warning on submit, and a single space gets
        // nothing at all.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("toast");
        QTest::addRow("Ruzezon") << u"привет"_qs << u"俄语搜索"_qs << true << QString();
        QTest::addRow("Chinese") << u"你好"_qs << u"中文搜索"_qs << true << QString();
        QTest::addRow("mixed") << u"привет 你好"_qs << QString() << true << QString();
        QTest::addRow("English") << u"hello"_qs << u"不支持英文搜索，请输入俄语或中文"_qs << false
                                 << u"不支持英文搜索，请输入俄语或中文"_qs;
        QTest::addRow("a space") << u" "_qs << QString() << false << QString();
        QTest::addRow("Ukrainian ї") << u"ї"_qs << QString() << false << u"请输入有效的俄语或中文内容"_qs;
        QTest::addRow("space, hyphen") << u" -"_qs << QString() << false << u"请输入有效的俄语或中文内容"_qs;
    }
    void input()
    {
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(bool, searched);
        QFETCH(QString, toast);
        QVERIFY(openSearch());
        // A precondition of keys(): without the focus in the field the letters would go elsewhere.
        QCOMPARE(m_nav->focused(), u"searchField"_qs);
        keys(text);
        QTRY_COMPARE(wordSearchText(item("searchField")), text);
        // The notice about English is read first, then the type label. Neither being shown gives
        // an empty hint, which is what the rows without one expect.
        const QString shownHint = wordSearchShown(item("englishNoticeText")) ? wordSearchText(item("englishNoticeText"))
                                  : wordSearchShown(item("inputTypeLabel"))  ? wordSearchText(item("inputTypeLabel"))
                                                                             : QString();
        QCOMPARE(shownHint, hint);
        // Checked before the clock moves: the controller counts as searching from the moment a
        // search is waiting, not only once a request is out.
        QCOMPARE(controller()->isSearching(), searched);
        QCOMPARE(wordSearchShown(item("searchingIndicator")), searched);
        m_fx->clock.advance(CustomWordbookController::searchDebounceMs);
        if (searched) {
            QTRY_VERIFY(!controller()->isSearching());
            // One keyword in the list also means one request for the whole text, not one for each
            // letter. It is sent trimmed, while the field keeps the text as typed.
            QCOMPARE(keywordsOf(m_fx->bodies(Server::searchPath)), QStringList{text.trimmed()});
        } else {
            // There is no event to wait for when nothing should happen, so the window is left to
            // settle first and a stray request gets its chance to show up.
            QVERIFY(m_nav->settle());
            QVERIFY(!controller()->isSearching());
            QCOMPARE(searches(), 0);
        }
        QCOMPARE(wordSearchText(item("searchField")), text);

        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(warnings(), toast.isEmpty() ? QStringList() : QStringList{u"警告:"_qs + toast});
        // Submitting text that was already searched sends no second request: the count stays at 1,
        // or at 0 where no search ran.
        QCOMPARE(searches(), searched ? 1 : 0);
    }

    // A Latin letter typed within the second drops the search still waiting.
    void latinLetterDropsWaitingSearch()
    {
        QVERIFY(openSearch());
        keys(u"привет"_qs);
        QTRY_VERIFY(controller()->isSearching());
        // Stops halfway through the delay, so the first search is still waiting when the Latin
        // letter arrives.
        m_fx->clock.advance(500);
        keys(u"a"_qs);
        QTRY_COMPARE(wordSearchText(item("searchField")), u"приветa"_qs);
        QVERIFY(!controller()->isSearching());
        // A full delay on top of the 500 passes the old deadline and also that of any search the
        // new letter might have started.
        m_fx->clock.advance(CustomWordbookController::searchDebounceMs);
        QVERIFY(m_nav->settle());
        QVERIFY(!controller()->isSearching());
        QVERIFY(wordSearchShown(item("englishNoticeText")));
        QCOMPARE(controller()->results()->count(), 0);
        QCOMPARE(searches(), 0);
    }

    // Clearing in the second, or while the answer is on its way, leaves no results.
    void clearLeavesNoLateResults()
    {
        QVERIFY(openSearch());
        keys(u"привет"_qs);
        QTRY_VERIFY(item("searchClearButton") && item("searchClearButton")->isVisible());
        m_nav->click(item("searchClearButton"));
        QTRY_COMPARE(wordSearchText(item("searchField")), QString());
        m_fx->clock.advance(CustomWordbookController::searchDebounceMs);
        QVERIFY(m_nav->settle());
        QVERIFY(!controller()->isSearching());
        QCOMPARE(searches(), 0);

        // Holding the answer back opens a gap between request and answer in which the field can be
        // cleared. It is set before the typing, so that the request already meets it.
        m_fx->books.delayKeyword(u"спасибо"_qs, 300);
        // The click on the clear button must give the focus back to the field, or the next word
        // would be typed into nothing.
        QTRY_COMPARE(m_nav->focused(), u"searchField"_qs);
        keys(u"спасибо"_qs);

        m_fx->clock.advance(CustomWordbookController::searchDebounceMs);
        QTRY_COMPARE(searches(), 1);
        // Marked before the click, so that only answers logged from here on are counted.
        const TestSupport::LogMark mark;
        m_nav->click(item("searchClearButton"));
        // Waits until the late answer has really arrived. Without this, the empty results below
        // would pass simply because nothing had come yet.
        QTRY_COMPARE(answersLogged(mark, Server::searchPath), 1);
        QVERIFY(m_nav->settle());
        QCOMPARE(controller()->results()->count(), 0);
        QVERIFY(!controller()->isSearching());
        QCOMPARE(wordSearchText(item("emptyTitle")), u"输入关键词开始搜索，推荐输入俄语"_qs);
    }

    // Select all and back; three ticked words in every count; an add keeps the results.
    void selectAndAdd()
    {
        QVERIFY(openSearch());
        keys(u"до"_qs);
        m_fx->clock.advance(CustomWordbookController::searchDebounceMs);
        QTRY_COMPARE(controller()->results()->count(), 4);
        QCOMPARE(wordSearchText(item("foundCount")), u"找到 4 个单词"_qs);
        QCOMPARE(wordSearchText(item("selectAllText")), u"全选"_qs);
        m_nav->click(item("selectAllTap"));
        QTRY_COMPARE(wordSearchText(item("selectAllText")), u"取消全选"_qs);
        QCOMPARE(controller()->selection()->count(), 4);
        m_nav->click(item("selectAllTap"));
        QTRY_COMPARE(wordSearchText(item("selectAllText")), u"全选"_qs);
        QCOMPARE(controller()->selection()->count(), 0);
        QVERIFY(!wordSearchShown(item("wordSearchBottomBar")));

        // Three of the four results are ticked, so the fourth card can show that selection does
        // not spill over.
        for (const char *card : {"resultCard0", "resultCard1", "resultCard2"})
            m_nav->click(item(card));
        QTRY_COMPARE(controller()->selection()->count(), 3);
        QCOMPARE(wordSearchText(wordSearchPart(item("appBarPill"), "pillText")), u"已选 3"_qs);
        QCOMPARE(wordSearchText(wordSearchPart(item("headerSelectedPill"), "pillText")), u"已选 3"_qs);
        QCOMPARE(buttonText("clearSelectionButton"), u"清空 (3)"_qs);
        QCOMPARE(buttonText("addSelectionButton"), u"添加到词书 (3)"_qs);
        QVERIFY(item("resultCard0")->property("selected").toBool());
        QVERIFY(!item("resultCard3")->property("selected").toBool());
        // Measured while the pills, the bottom bar and the ticked cards are all on screen, so the
        // colours of the selected state are covered too.
        const QStringList low = m_w.lowContrast();
        QVERIFY2(low.isEmpty(), qPrintable(low.join(u"; ")));

        m_nav->click(item("addSelectionButton"));
        QTRY_COMPARE(m_fx->requests(Server::addWordsPath), 1);
        Json ids = Json::array();
        // The expected ids come from the first three rows of the results, which are the cards
        // clicked above. first(3) needs at least three rows, and the count of 4 was checked
        // earlier.
        for (const RuzezonWordRow &row : controller()->searchResults().first(3))
            ids.push_back(row.id().toStdString());
        QCOMPARE(m_fx->fake.lastBody(Server::addWordsPath).dump(), (Json{{"wordbookId", "cb-45"}, {"wordIds", ids}}).dump());
        QTRY_VERIFY(!wordSearchShown(item("wordSearchBottomBar")));
        QVERIFY(!wordSearchShown(item("appBarSelectedPill")));
        QVERIFY(!wordSearchShown(item("headerSelectedPill")));
        // Adding clears the selection and hides its bar and pills, but the four results must stay
        // for further picking.
        QCOMPARE(controller()->results()->count(), 4);
        QVERIFY(m_fx->toasts.messages().contains(u"单词添加成功！"_qs));
    }

    // Keyboard alone: typed and searched with Enter, all selected and added by Tab, left by Esc.
    void keyboard()
    {
        QVERIFY(openSearch());
        keys(u"до"_qs);
        // Enter comes while the search is still waiting for its delay. The clock is moved
        // afterwards, so the results must appear whether or not Enter started the search itself.
        m_nav->key(Qt::Key_Return);
        m_fx->clock.advance(CustomWordbookController::searchDebounceMs);
        QTRY_COMPARE(controller()->results()->count(), 4);
        QVERIFY(m_nav->tabTo(u"selectAllTap"_qs));
        m_nav->key(Qt::Key_Space);
        QTRY_COMPARE(controller()->selection()->count(), 4);
        QVERIFY(m_nav->tabTo(u"addSelectionButton"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(m_fx->requests(Server::addWordsPath), 1);
        // Waits for the add to finish and clear the selection before Esc leaves the page.
        QTRY_COMPARE(controller()->selection()->count(), 0);
        m_nav->key(Qt::Key_Escape);
        QTRY_VERIFY(!page());
        QVERIFY(m_nav->item(QStringLiteral("myVocabularyPage")));
    }

    // Batch mode: no results panel on a phone; the tablet's right side waits for input.
    void batchLayouts_data()
    {
        // The two widths sit on either side of the limit: 600 still gets the phone layout, 601 the
        // tablet one.
        QTest::addColumn<int>("width");
        QTest::addRow("600 phone") << 600;
        QTest::addRow("601 tablet") << 601;
    }
    void batchLayouts()
    {
        QFETCH(int, width);
        QVERIFY(openSearch(width));
        m_nav->click(item("batchModeButton"));
        QTRY_VERIFY(item("batchInputField"));
        // The modes replace each other's input: the other one's field must not exist, not merely
        // be hidden. The results panel below may exist as long as it is not shown.
        QVERIFY(!item("wordSearchBar"));
        if (width > 600) {
            QCOMPARE(wordSearchText(item("resultsHeading")), u"批量搜索结果"_qs);
            QCOMPARE(wordSearchText(item("emptyTitle")), u"输入单词进行批量搜索"_qs);
        } else {
            QVERIFY(!wordSearchShown(item("resultsPanel")));
        }
        m_nav->click(item("singleModeButton"));
        QTRY_VERIFY(item("wordSearchBar"));
        QVERIFY(!item("batchInputField"));
    }

    // 50 lines go as they are; the 51st is cut with one notice naming the total.
    void batchLimit_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addRow("50") << 50;
        QTest::addRow("51") << 51;
    }
    void batchLimit()
    {
        QFETCH(int, lines);
        QVERIFY(openSearch());
        QStringList input;
        // Numbered from 1, so that the 51st word is the one to be cut.
        for (int n = 1; n <= lines; ++n)
            input << Server::wordText(n);
        BatchSearchResults *found = openBatch(input.join(u'\n'));
        QVERIFY(found);
        QCOMPARE(found->searchWords().size(), 50);
        // One request per line, in the order of the lines. For 51 lines first(50) drops the last,
        // for 50 it is the whole input.
        QCOMPARE(keywordsOf(m_fx->bodies(Server::searchPath)), input.first(50));
        const QStringList limits = m_fx->toasts.messages().filter(u"单次批量搜索最多支持"_qs);
        if (lines > 50)
            QCOMPARE(limits, QStringList{CustomWordbookController::batchLimitMessage(51)});
        else
            QVERIFY(limits.isEmpty());
        // Pins the total in the words of the notice itself, apart from the function that builds
        // it. With 50 lines the list is empty and the check passes by its first half.
        QVERIFY(limits.isEmpty() || limits.constFirst().endsWith(u"共 51 个"_qs));
    }

    // The lines are listed as typed and searched trimmed; nothing found shows the empty state.
    void batchLines()
    {
        QVERIFY(openSearch());
        BatchSearchResults *found = openBatch(u"  дом\n\n  книга  \n щщ"_qs);
        QVERIFY(found);
        // The blank line is dropped and the rest joined with a comma and a space. The first line
        // has lost its leading blanks, while the inner ones keep theirs: after "дом," come three
        // spaces, one from the joint and two typed before "книга".
        QCOMPARE(wordSearchText(item("infoWords")), u"搜索词: дом,   книга  ,  щщ"_qs);
        QCOMPARE(keywordsOf(m_fx->bodies(Server::searchPath)), (QStringList{u"дом"_qs, u"книга"_qs, u"щщ"_qs}));
        // Three words were searched and two found, as nothing matches "щщ".
        QCOMPARE(wordSearchText(item("infoFound")), u"找到 2 个单词"_qs);
        QCOMPARE(wordSearchText(item("infoBook")), u"词书: 日常俄语四十五词"_qs);
        // A word without pronunciation shows no brackets.
        QVERIFY(!wordSearchShown(item("batchPronunciation0")));

        // Going back must leave the search page in batch mode, since the next search presses its
        // button without choosing the mode again.
        Navigation::instance().back();
        QTRY_VERIFY(!item("batchSearchResultsPage"));
        controller()->setBatchInput(u"щщ"_qs);
        m_nav->click(item("batchSearchButton"));
        QTRY_VERIFY(item("batchNoResult") && item("batchNoResult")->isVisible());
        QCOMPARE(wordSearchText(item("infoFound")), u"找到 0 个单词"_qs);
        QVERIFY(!item("batchSelectAll")->isEnabled());
        QVERIFY(m_fx->toasts.messages().contains(u"未找到匹配的单词，请检查输入内容"_qs));
    }

    // Select all, one, none; a refused add keeps everything; three added go back.
    void batchSelectAndAdd()
    {
        QVERIFY(openSearch());
        BatchSearchResults *found = openBatch(u"дом\nкнига"_qs);
        QVERIFY(found);
        QCOMPARE(found->resultRows().size(), 2);
        m_nav->click(item("batchSelectAll"));
        QTRY_VERIFY(wordSearchShown(item("batchAddButton")));
        QCOMPARE(wordSearchText(item("batchAddLabel")), u"添加 (2)"_qs);
        QCOMPARE(wordSearchText(item("batchSelectAllText")), u"取消全选"_qs);
        m_nav->click(item("batchSelectAll"));
        QTRY_VERIFY(!wordSearchShown(item("batchAddButton")));
        // The second card belongs to the second line, "книга", whose id w11 is expected in the
        // request below.
        m_nav->click(item("batchCard1"));
        QTRY_COMPARE(wordSearchText(item("batchSelectedChipText")), u"已选择 1 个"_qs);
        QCOMPARE(wordSearchText(item("batchSelectAllText")), u"全选"_qs);
        const QStringList low = m_w.lowContrast();
        QVERIFY2(low.isEmpty(), qPrintable(low.join(u"; ")));
        // The controller's own selection is not touched until the adding.
        QCOMPARE(controller()->selection()->count(), 0);

        // The refusal stays in place until restoreAnswer() lifts it, so the second half of the
        // test has to do that before adding again.
        m_fx->books.replaceAnswer(Server::addWordsPath, envelope(nullptr, 4001, "无权操作"));
        QVERIFY(clickPlaced("batchAddButton"));
        QTRY_VERIFY(m_fx->toasts.messages().contains(u"无权操作"_qs));
        // The toast can come before loading has ended, so the state that must survive is compared
        // only after both.
        QTRY_VERIFY(!found->isLoading());
        QVERIFY(item("batchSearchResultsPage"));
        QCOMPARE(wordSearchText(item("batchSelectedChipText")), u"已选择 1 个"_qs);
        QCOMPARE(m_fx->toasts.messages().filter(u"已添加"_qs), QStringList());
        QCOMPARE(m_fx->fake.lastBody(Server::addWordsPath).dump(),
                 (Json{{"wordbookId", "cb-45"}, {"wordIds", {"w11"}}}).dump());

        m_fx->books.restoreAnswer(Server::addWordsPath);
        Navigation::instance().back();
        QTRY_VERIFY(!item("batchSearchResultsPage"));
        // The earlier results object went with its page, so the pointer is fetched anew here.
        found = openBatch(u"дом\nкнига\nвода"_qs);
        QVERIFY(found);
        m_nav->click(item("batchSelectAll"));
        QTRY_COMPARE(wordSearchText(item("batchAddLabel")), u"添加 (3)"_qs);
        QVERIFY(clickPlaced("batchAddButton"));
        QTRY_VERIFY(m_fx->toasts.messages().contains(u"已添加 3 个单词到词书"_qs));
        QTRY_VERIFY(!item("batchSearchResultsPage"));
        QVERIFY(page());
        // The ids follow the order of the typed lines: дом is w1, книга w11 and вода w13.
        QCOMPARE(m_fx->fake.lastBody(Server::addWordsPath).dump(),
                 (Json{{"wordbookId", "cb-45"}, {"wordIds", {"w1", "w11", "w13"}}}).dump());
    }
};

// The manage-words page of the 45-word book, opened from 我的词书.
class TestManageWordsPage : public QObject
{
    Q_OBJECT

    WordBooksWindow m_w;
    std::unique_ptr<Fixture> &m_fx = m_w.fx;
    std::unique_ptr<NavigationFixture> &m_nav = m_w.nav;

    // Ready means that the first page of 20 words has loaded and the first card has been created,
    // so tests can click cards right away.
    bool openManage(int width = 420)
    {
        const std::optional<CustomWordbookRow> book = m_w.open(width);
        if (!book)
            return false;
        CustomWordbookFlows::openManageWords(*book);
        return QTest::qWaitFor([&] { return controller() && controller()->words()->count() == 20 && item("manageCard0"); },
                               TestSupport::patienceMs)
            && m_nav->settle();
    }
    // Null until the page is open and again once it has closed, which is why openManage() tests
    // the pointer before using it.
    CustomWordbookManageWordsController *controller()
    {
        return Registry::instance().find<CustomWordbookManageWordsController>();
    }
    QQuickItem *item(const char *name) const { return m_w.item(name); }
    bool clickPlaced(const char *name) const { return m_w.clickPlaced(name); }
    QString title() { return item("manageWordsAppBar")->property("title").toString(); }
    // Title and content are joined with a bar, so one comparison covers both. Empty text means
    // that no dialog is open, which lets callers poll for one.
    QString dialog()
    {
        if (Navigation::instance().popupCount() == 0)
            return QString();
        return wordSearchText(item("confirmDialogTitle")) + u'|' + wordSearchText(item("confirmDialogContent"));
    }
    // A failed check in here returns only from this helper: the test is marked as failed, but its
    // caller runs on.
    void answerDialog(bool confirm)
    {
        QTRY_VERIFY(Navigation::instance().popupCount() > 0);
        m_nav->click(item(confirm ? "confirmDialogConfirm" : "confirmDialogCancel"));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
    }
    void scrollToEnd()
    {
        QQuickItem *list = item("manageWordList");
        // The furthest contentY, worked out anew on each call because every load makes the content
        // longer. Content 2000 high with origin 0, bottom margin 80 and a list height of 700 gives
        // 1380. originY is added because a ListView may shift where its content begins.
        const qreal end = list->property("contentHeight").toReal() + list->property("originY").toReal()
                          + list->property("bottomMargin").toReal() - list->height();
        list->setProperty("contentY", end);
    }

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    void cleanup() { m_w.close(); }

    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tablet");
        QTest::addRow("600 phone") << 600 << false;
        QTest::addRow("601 tablet") << 601 << true;
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(bool, tablet);
        QVERIFY(openManage(width));
        QCOMPARE(wordSearchShown(item("statisticsCard")), tablet);
        QCOMPARE(wordSearchText(item("manageBookCount")), u"共 45 个单词"_qs);
        QCOMPARE(wordSearchText(item("manageBookTitle")), u"日常俄语四十五词"_qs);
        QCOMPARE(m_nav->focused(), u"manageSearchField"_qs);
        if (tablet) {
            // Loaded against total: only the first page of 20 is there, although the book counts
            // 45.
            QCOMPARE(wordSearchText(item("loadedChip")), u"20 / 45"_qs);
            QVERIFY(!wordSearchShown(item("statSelected")));
        }
        QVERIFY(!wordSearchShown(item("manageSearchClear")));
    }

    // Selection mode trades the add button and the menus for the marks.
    void selectionMode()
    {
        // Wide enough for the tablet layout, because the statistics card with its count of
        // selected words is not shown on a phone.
        QVERIFY(openManage(700));
        QVERIFY(wordSearchShown(item("manageAddButton")));
        QVERIFY(wordSearchShown(wordSearchPart(item("manageCard0"), "wordMenuButton")));
        QVERIFY(!wordSearchShown(wordSearchPart(item("manageCard0"), "selectionMark")));
        QVERIFY(clickPlaced("enterSelectionButton"));
        QTRY_VERIFY(controller()->isSelectionMode());
        QCOMPARE(title(), u"已选择 0 个单词"_qs);
        QVERIFY(!wordSearchShown(item("manageAddButton")));
        QVERIFY(!wordSearchShown(wordSearchPart(item("manageCard0"), "wordMenuButton")));
        QVERIFY(wordSearchShown(wordSearchPart(item("manageCard0"), "selectionMark")));
        QVERIFY(wordSearchShown(item("statSelected")));
        m_nav->click(item("manageCard1"));
        QTRY_COMPARE(title(), u"已选择 1 个单词"_qs);
        QVERIFY(item("manageCard1")->property("selected").toBool());
        const QStringList low = m_w.lowContrast();
        QVERIFY2(low.isEmpty(), qPrintable(low.join(u"; ")));
        QVERIFY(clickPlaced("selectAllButton"));
        // Select all takes the 20 loaded words, not all 45, and the card ticked before is not
        // counted twice.
        QTRY_COMPARE(title(), u"已选择 20 个单词"_qs);
        // In selection mode the leading button ends the mode and drops the ticks, but the page
        // stays open.
        m_nav->click(item("appBarLeading"));
        QTRY_VERIFY(!controller()->isSelectionMode());
        QVERIFY(item("manageWordsPage"));
        QVERIFY(!item("manageCard1")->property("selected").toBool());
        QVERIFY(wordSearchShown(item("manageAddButton")));
    }

    // Nothing selected: the one-word dialog, then the controller's notice.
    void deleteNothingSelected()
    {
        QVERIFY(openManage());
        QVERIFY(clickPlaced("enterSelectionButton"));
        QVERIFY(clickPlaced("batchDeleteButton"));
        // The dialog opens even with nothing ticked. The selection is checked only after it is
        // confirmed, so the notice follows and no request is sent.
        QTRY_COMPARE(dialog(), u"确认删除|确定要删除单词吗？\n删除后无法恢复。"_qs);
        answerDialog(true);
        QTRY_VERIFY(m_fx->toasts.messages().contains(u"请先选择要删除的单词"_qs));
        QCOMPARE(m_fx->requests(Server::removeWordsPath), 0);
    }

    // Cancels once and then confirms, to show that cancelling sends nothing and keeps both ticks:
    // the request after the second dialog still names w1 and w2.
    void batchRemoval()
    {
        QVERIFY(openManage());
        QVERIFY(clickPlaced("enterSelectionButton"));
        m_nav->click(item("manageCard0"));
        m_nav->click(item("manageCard1"));
        QTRY_COMPARE(title(), u"已选择 2 个单词"_qs);
        QVERIFY(clickPlaced("batchDeleteButton"));
        QTRY_COMPARE(dialog(), u"批量删除|确定要删除选中的 2 个单词吗？\n删除后无法恢复。"_qs);
        answerDialog(false);
        QCOMPARE(m_fx->requests(Server::removeWordsPath), 0);
        QVERIFY(clickPlaced("batchDeleteButton"));
        answerDialog(true);
        QTRY_COMPARE(m_fx->requests(Server::removeWordsPath), 1);
        QCOMPARE(m_fx->fake.lastBody(Server::removeWordsPath).dump(),
                 (Json{{"wordbookId", "cb-45"}, {"wordIds", {"w1", "w2"}}}).dump());
        QTRY_COMPARE(title(), u"已选择 0 个单词"_qs);
        // Removal empties the selection without leaving the mode, so more words can be ticked at
        // once.
        QVERIFY(controller()->isSelectionMode());
        QCOMPARE(wordSearchText(item("manageBookCount")), u"共 43 个单词"_qs);
        // With 45 - 2 = 43 words left, the rows have moved up and the third word now stands in the
        // first card.
        QCOMPARE(wordSearchText(wordSearchPart(item("manageCard0"), "cardWord")), Server::wordText(3));
    }

    void singleRemoval()
    {
        QVERIFY(openManage());
        // Sends the card's menuChosen by name in place of opening the menu. invokeMethod returns
        // false when the card has no such signal or method, so a renamed one fails here.
        QVERIFY(QMetaObject::invokeMethod(item("manageCard0"), "menuChosen", Q_ARG(QString, u"delete"_qs)));
        QTRY_COMPARE(dialog(), u"确认删除|确定要删除单词 \"дом\"吗？\n删除后无法恢复。"_qs);
        answerDialog(true);
        QTRY_COMPARE(m_fx->requests(Server::removeWordsPath), 1);
        QCOMPARE(m_fx->fake.lastBody(Server::removeWordsPath).dump(),
                 (Json{{"wordbookId", "cb-45"}, {"wordIds", {"w1"}}}).dump());
        QTRY_VERIFY(m_fx->toasts.messages().contains(u"已删除单词 \"дом\""_qs));
    }

    // Relies on the search field having the focus when the page opens. A search that matches
    // nothing shows the same title as an empty book, and clearing it brings back the first 20
    // words.
    void searchWithoutResults()
    {
        QVERIFY(openManage());
        QTest::sendKeyEvent(QTest::Click, m_nav->window(), Qt::Key_unknown, u"щ"_qs, Qt::NoModifier);
        QTRY_VERIFY(wordSearchShown(item("manageEmptyTitle")));
        QCOMPARE(wordSearchText(item("manageEmptyTitle")), u"词书为空"_qs);
        QVERIFY(wordSearchShown(item("manageSearchClear")));
        m_nav->click(item("manageSearchClear"));
        QTRY_COMPARE(controller()->words()->count(), 20);
        QCOMPARE(wordSearchText(item("manageSearchField")), QString());
    }

    // 45 words page by page: near the end one request per load, then none.
    void paging()
    {
        QVERIFY(openManage());
        QVERIFY(wordSearchShown(item("loadMoreItem")));
        // Held-back answers keep the loading state up long enough for the waits below to see it.
        m_fx->books.delayKeyword(QString(), 300);
        scrollToEnd();
        QTRY_VERIFY(controller()->isLoadingMore());
        QTRY_VERIFY(wordSearchShown(item("loadMoreText")));
        // Scrolls again while the page is still loading. This must not send a second request,
        // which the count of 2 below confirms: the first page and one load.
        scrollToEnd();
        QTRY_COMPARE(controller()->words()->count(), 40);
        QCOMPARE(m_fx->requests(Server::wordsPath), 2);
        QVERIFY(m_nav->settle());
        scrollToEnd();
        // The last page brings only 5 words, 40 + 5 = 45, and after it the loading row goes away.
        QTRY_COMPARE(controller()->words()->count(), 45);
        QTRY_VERIFY(!wordSearchShown(item("loadMoreItem")));
        scrollToEnd();
        QVERIFY(m_nav->settle());
        // A further scroll to the end leaves the total at three requests: 20, 20 and 5 words.
        QCOMPARE(m_fx->requests(Server::wordsPath), 3);
    }

    // The add button closes the page and opens the word search over 我的词书.
    void addLeadsToSearch()
    {
        QVERIFY(openManage());
        m_nav->click(item("manageAddButton"));
        QTRY_VERIFY(item("wordSearchPage"));
        QVERIFY(m_nav->settle());
        QVERIFY(!item("manageWordsPage"));
        // The controller may leave the registry a little after its page has gone, hence the wait.
        QTRY_VERIFY(!controller());
        const QList<RouteInstance *> stack = Navigation::instance().stack();
        // Two routes mean that the search took the place of the manage page and does not lie on
        // top of it, so a single Esc leads back to the list of books.
        QCOMPARE(stack.size(), 2);
        QCOMPARE(stack.constFirst()->name(), u"/my-vocabulary"_qs);
        m_nav->key(Qt::Key_Escape);
        QTRY_VERIFY(item("myVocabularyPage") && !item("wordSearchPage"));
    }
};

QY_REGISTER_TEST(TestWordbookInputValidator);
QY_REGISTER_TEST(TestWordSearchPage);
QY_REGISTER_TEST(TestManageWordsPage);

#include "tst_word_search_pages.moc"
