/*
 * Shows the book list and the book form in a real window over the fake server, works them with
 * clicks and keys, and checks what appears and what is sent. openBooks prepares the answers,
 * starts the window on the list route and waits until the page is idle; the helpers then find
 * items by object name, open card actions and answer dialogs. The fixture and the window are
 * members shared by the helpers, and cleanup drops them after every test. Items are looked up
 * again when needed, since pages and cards come and go with navigation and reloads. The column
 * rule is tested as a plain function, without a window.
 */
#include "custom_wordbooks_fixture.h"
#include "framework/navigation.h"
#include "modules/custom_wordbooks/custom_wordbook_flows.h"
#include "modules/custom_wordbooks/custom_wordbook_views.h"
#include "navigation_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace CustomBooks;

namespace {
// One book as the list answer holds it. isPublic is a number and not a bool because values other
// than 0 and 1 are tested too: 2 has to read as private. There is no description key, so the card
// has none to show.
Json pageBook(const char *id, const char *title, int words, int isPublic, const char *category = "用户分享",
              const char *difficulty = "初级")
{
    return Json{{"wordbookId", id},   {"title", title},       {"difficulty", difficulty}, {"category", category},
                {"isPublic", isPublic}, {"userId", "u-1"}, {"wordCount", words}};
}

QString textOf(QQuickItem *item)
{
    // A missing item gives an empty text, so the comparison with an expected text fails with a
    // readable message instead of a crash.
    return item ? item->property("text").toString() : QString();
}

QQuickItem *part(QQuickItem *root, const char *name)
{
    // Passes null on, so lookups can be nested without a check at each level. The search goes
    // through all QObject descendants, not just direct children.
    return root ? root->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
}

QString chipLabel(QQuickItem *card, const char *chip)
{
    // The chips of a card use the same name for their label, so the chip is found first and the
    // label inside it.
    return textOf(part(part(card, chip), "chipLabel"));
}
} // namespace

// The my-word-books page and the form page on the real window over the fake
// server: the cards, the layouts, the publish and plan flows, the form.
class TestCustomWordbookPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fx;
    // Declared after the fixture, so it is destroyed before it: the window goes while the server
    // and the client it uses still exist.
    std::unique_ptr<NavigationFixture> m_nav;

    // "/my-vocabulary" at `width` listing `list`; the fake's own books when null.
    bool openBooks(const Json &list, int width)
    {
        // The order matters: the shared client and the answers are ready before the window starts,
        // because the page asks for its list as soon as it opens.
        m_fx = std::make_unique<Fixture>();
        m_fx->fake.serveSharedClient();
        // Null and empty differ here: Json() keeps the fake's own two books, while Json::array()
        // is served as a real list without books.
        if (!list.is_null())
            m_fx->books.replaceAnswer(Server::listPath, envelope(list));
        // Updates succeed by default. A test that wants another answer has to replace it after
        // openBooks, or this line would overwrite it.
        m_fx->books.replaceAnswer(Server::updatePath, envelope(nullptr));
        m_nav = std::make_unique<NavigationFixture>();
        m_nav->window()->resize(width, 900);
        if (!m_nav->startAt(QStringLiteral("/my-vocabulary")))
            return false;
        // The controller and the flows come into being with the page, so each is tested for null
        // before it is asked whether it is loading. On a timeout the result is false, which the
        // callers turn into a failure.
        return QTest::qWaitFor([&] { return controller() && !controller()->isLoading() && flows() && !flows()->isLoading(); },
                               TestSupport::patienceMs);
    }
    CustomWordbookController *controller() { return Registry::instance().find<CustomWordbookController>(); }
    CustomWordbookFlows *flows()
    {
        // Looked up through the page on every call; without the page the result is null and no old
        // pointer is kept.
        QQuickItem *page = m_nav->item(QStringLiteral("myVocabularyPage"));
        return page ? page->findChild<CustomWordbookFlows *>() : nullptr;
    }
    QQuickItem *card(int index) { return m_nav->item(u"bookCard"_qs + QString::number(index)); }
    void choose(int index, const QString &key)
    {
        QQuickItem *shown = nullptr;
        // The assignment sits inside the macro on purpose: QTRY_VERIFY evaluates it again until
        // the card exists, and the last value is the one used below.
        QTRY_VERIFY((shown = card(index)));
        // Calls the card's own function with the action key, which skips opening a menu. An
        // untyped QML parameter is a QVariant to the meta-object system, hence the argument type.
        QVERIFY(QMetaObject::invokeMethod(shown, "choose", Q_ARG(QVariant, key)));
    }
    QString dialogTitle()
    {
        // Empty while no popup is open, so a QTRY_COMPARE with a title also waits for the dialog
        // to come up.
        return Navigation::instance().popupCount() > 0 ? textOf(m_nav->item(QStringLiteral("confirmDialogTitle")))
                                                       : QString();
    }
    void answerDialog(bool confirm)
    {
        // Waits for the dialog before the click and for its end afterwards, so the caller's next
        // click cannot land on a dialog that is still closing.
        QTRY_VERIFY(Navigation::instance().popupCount() > 0);
        m_nav->click(m_nav->item(confirm ? QStringLiteral("confirmDialogConfirm") : QStringLiteral("confirmDialogCancel")));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
    }
    std::string lastBody(const QString &path) const { return m_fx->fake.lastBody(path).dump(); }
    void type(const char *text)
    {
        // The keys go to the window and reach whichever field has the focus, so the field must be
        // clicked first. This overload takes single chars, which is enough for the Latin text
        // typed here.
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_nav->window(), *c);
    }
    QQuickItem *formPage() { return m_nav->item(QStringLiteral("customWordbookCreatePage")); }
    // The form for the first listed book (edit) or for a new one.
    void openForm(bool edit)
    {
        // An edit starts from the first card's action, a new book from the button in the header;
        // both end on the same page.
        if (edit)
            choose(0, QStringLiteral("edit"));
        else
            m_nav->click(m_nav->item(QStringLiteral("headerAddButton")));
        QTRY_VERIFY(formPage());
        QVERIFY(m_nav->settle());
    }

private Q_SLOTS:
    // Runs before each function and data row, ahead of openBooks, so that warnings from building
    // the page are covered as well.
    void init() { failOnAnyWarning(); }
    void cleanup()
    {
        // The test object lives on through all tests, so both are dropped here, the window first.
        // Qt Test calls cleanup after a failed test too.
        m_nav.reset();
        m_fx.reset();
    }

    void cards_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<int>("isPublic");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("shortTitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("difficultyColor");
        QTest::addColumn<QString>("visibility");
        QTest::addColumn<QString>("share");
        // The cover shows the first four characters: 商务俄语口语 becomes 商务俄语. 专家 is not one of the
        // three usual levels and gets the grey colour, and this category gets the book icon
        // although it also speaks of business.
        QTest::addRow("expert, business phrases, private 0")
            << u"商务俄语口语"_qs << u"商务用语"_qs << u"专家"_qs << 0 << 0 << u"商务俄语"_qs << u"auto_stories"_qs
            << QColor(0x95, 0xA5, 0xA6) << u"私有"_qs << u"设为公开"_qs;
        // A visibility of 2 is private like 0, with the lock and the offer to make the book
        // public. A title shorter than four characters or exactly four stays whole.
        QTest::addRow("Business, private 2") << u"Work"_qs << u"Business"_qs << u"中级"_qs << 2 << 31 << u"Work"_qs
                                             << u"business"_qs << QColor(0xE6, 0x7E, 0x22) << u"私有"_qs
                                             << u"设为公开"_qs;
        // The thumb with its skin tone is two code points and four UTF-16 units but counts as one
        // character: with three more after it the cover holds four. A cut by units would leave the
        // emoji alone.
        QTest::addRow("shared, public") << u"👍🏽旅行愉快"_qs << u"用户分享"_qs << u"初级"_qs << 1 << 45 << u"👍🏽旅行愉"_qs
                                        << u"people"_qs << QColor(0x27, 0xAE, 0x60) << u"公开"_qs << u"设为私有"_qs;
    }
    void cards()
    {
        QFETCH(QString, title);
        QFETCH(QString, category);
        QFETCH(QString, difficulty);
        QFETCH(int, isPublic);
        QFETCH(int, words);
        QFETCH(QString, shortTitle);
        QFETCH(QString, icon);
        QFETCH(QColor, difficultyColor);
        QFETCH(QString, visibility);
        QFETCH(QString, share);
        // The pointers come from temporary byte arrays that live until the end of this statement;
        // by then pageBook has copied the texts into the Json value.
        const Json book = pageBook("b1", title.toUtf8().constData(), words, isPublic,
                                   category.toUtf8().constData(), difficulty.toUtf8().constData());
        QVERIFY(openBooks(Json::array({book}), 420));
        QQuickItem *shown = nullptr;
        QTRY_VERIFY((shown = card(0)));
        QCOMPARE(textOf(part(shown, "coverTitle")), shortTitle);
        QCOMPARE(part(shown, "coverIcon")->property("name").toString(), icon);
        QCOMPARE(part(shown, "difficultyChip")->property("color").value<QColor>(), difficultyColor);
        QCOMPARE(chipLabel(shown, "visibilityChip"), visibility);
        QCOMPARE(part(part(shown, "visibilityChip"), "chipIcon")->property("name").toString(),
                 isPublic == 1 ? u"public"_qs : u"lock"_qs);
        QCOMPARE(shown->property("shareLabel").toString(), share);
        QCOMPARE(chipLabel(shown, "wordCountChip"), QString::number(words) + u"个单词"_qs);
        // The book came without a description, so the line for it must take no part in the card.
        QVERIFY(!part(shown, "bookDescription")->isVisible());
    }

    // The strip's second line, the layout and the cards' size follow the window.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("columns");
        // 600 is the last phone width and 601 the first tablet width. The 0 columns are a filler,
        // since the phone layout has no grid to ask. The widths 840 and 1300 stay clear of the
        // limits at 800 and 1200, which gridColumns tests exactly.
        QTest::addRow("600 phone") << 600 << false << 0;
        QTest::addRow("601 tablet") << 601 << true << 1;
        QTest::addRow("840 two columns") << 840 << true << 2;
        QTest::addRow("1300 three columns") << 1300 << true << 3;
    }
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(bool, tablet);
        QFETCH(int, columns);
        QVERIFY(openBooks(Json(), width));
        QQuickItem *shown = nullptr;
        QTRY_VERIFY((shown = card(0)));
        // Exactly one of the two layouts may exist: the other must be absent from the page, not
        // just hidden.
        QCOMPARE(m_nav->item(QStringLiteral("myVocabularyGrid")) != nullptr, tablet);
        QCOMPARE(m_nav->item(QStringLiteral("myVocabularyList")) != nullptr, !tablet);
        QCOMPARE(part(shown, "stripHint")->isVisible(), tablet);
        QCOMPARE(part(shown, "bookCover")->width(), tablet ? 100.0 : 80.0);
        if (tablet)
            QCOMPARE(m_nav->item(QStringLiteral("myVocabularyGrid"))->property("columns").toInt(),
                     columns);
        QCOMPARE(textOf(m_nav->item(QStringLiteral("bookCountPill"))), u"2"_qs);
    }

    void gridColumns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        // The pairs 799 and 800, 1199 and 1200 stand on both sides of a step. 2400 shows that
        // three columns are the most, however wide the grid is.
        QTest::addRow("399") << 399.0 << 1;
        QTest::addRow("799") << 799.0 << 1;
        QTest::addRow("800") << 800.0 << 2;
        QTest::addRow("1199") << 1199.0 << 2;
        QTest::addRow("1200") << 1200.0 << 3;
        QTest::addRow("2400") << 2400.0 << 3;
    }
    void gridColumns()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QCOMPARE(CustomWordbookViews::gridColumns(width), columns);
    }

    void emptyList()
    {
        QVERIFY(openBooks(Json::array(), 420));
        QTRY_VERIFY(m_nav->item(QStringLiteral("myVocabularyEmpty")));
        // The button of the empty state leads to the same form as the one in the header.
        m_nav->click(m_nav->item(QStringLiteral("emptyCreateButton")));
        QTRY_VERIFY(formPage());
    }

    // A private book needs 30 words to go public; a public one goes private
    // with the visibility alone in the body.
    void publish()
    {
        // 29 and 30 lie on both sides of the minimum. The public book has only 12 words, which
        // must not keep it from going private.
        QVERIFY(openBooks(Json::array({pageBook("p29", "二十九", 29, 0), pageBook("p30", "三十", 30, 0),
                                       pageBook("pub12", "十二", 12, 1)}),
                          420));
        // At 29 words no request is made; a dialog names the minimum and the present count, and
        // its confirm button leads on to adding words.
        choose(0, QStringLiteral("share"));
        QTRY_COMPARE(dialogTitle(), u"无法设为公开"_qs);
        QCOMPARE(textOf(m_nav->item(QStringLiteral("confirmDialogContent"))),
                 u"词书需要至少30个单词才能设为公开\n当前词书只有29个单词"_qs);
        QCOMPARE(textOf(m_nav->item(QStringLiteral("confirmDialogCancel"))), u"知道了"_qs);
        answerDialog(true);
        // Adding words: the word search for that book.
        QTRY_VERIFY(m_nav->item(QStringLiteral("wordSearchPage")));
        // The search page has to receive the book the dialog was about, so that the words found
        // are added to it.
        QCOMPARE(m_nav->page()->property("book").value<CustomWordbookRow>().id(), u"p29"_qs);
        Navigation::instance().back();
        QVERIFY(m_nav->settle());

        // Read after coming back from the search page, so only reloads caused by the updates below
        // count against it.
        const int lists = m_fx->requests(Server::listPath);
        choose(1, QStringLiteral("share"));
        QTRY_COMPARE(dialogTitle(), u"设为公开"_qs);
        answerDialog(true);
        QTRY_COMPARE(m_fx->requests(Server::updatePath), 1);
        QCOMPARE(lastBody(Server::updatePath), (Json{{"wordbookId", "p30"}, {"isPublic", 1}}).dump());
        // A change reloads the books.
        QTRY_COMPARE(m_fx->requests(Server::listPath), lists + 1);
        // The reload has to be over before the next card is used. The listed books are a fixed
        // answer that the update does not alter, so index 2 is still the public one.
        QTRY_VERIFY(!controller()->isLoading());

        choose(2, QStringLiteral("share"));
        QTRY_COMPARE(dialogTitle(), u"设为私有"_qs);
        QVERIFY(textOf(m_nav->item(QStringLiteral("confirmDialogContent"))).startsWith(u"确定要将词书\"十二\"设为私有吗？"_qs));
        answerDialog(true);
        QTRY_COMPARE(m_fx->requests(Server::updatePath), 2);
        // The body holds the id and the visibility and nothing else, so the update cannot touch
        // the title or the category.
        QCOMPARE(lastBody(Server::updatePath), (Json{{"wordbookId", "pub12"}, {"isPublic", 0}}).dump());
        QTRY_VERIFY(m_fx->toasts.messages().contains(u"词书已设为私有"_qs));
        QTRY_COMPARE(m_fx->requests(Server::listPath), lists + 2);
    }

    void publishRefusedByServer()
    {
        QVERIFY(openBooks(Json::array({pageBook("pub12", "十二", 12, 1)}), 420));
        // Set after openBooks, which puts its own success answer on this path.
        m_fx->books.replaceAnswer(Server::updatePath, envelope(nullptr, 4001, "无权操作"));
        const int lists = m_fx->requests(Server::listPath);
        choose(0, QStringLiteral("share"));
        answerDialog(true);
        QTRY_VERIFY(m_fx->toasts.messages().contains(u"无权操作"_qs));
        // A refused update changed nothing, so the list is not asked for again; the user sees the
        // server's own message.
        QCOMPARE(m_fx->requests(Server::listPath), lists);
    }

    // The plan needs 20 words; the refusal leads to managing the book's words.
    void learningPlan()
    {
        // 19 and 20 lie on both sides of the plan's minimum, which is lower than the 30 for going
        // public.
        QVERIFY(openBooks(Json::array({pageBook("p19", "十九", 19, 0), pageBook("p20", "二十", 20, 0)}), 420));
        m_fx->books.replaceAnswer(Server::planPath, envelope(nullptr));
        choose(0, QStringLiteral("add_to_learn"));
        QTRY_COMPARE(dialogTitle(), u"无法添加到学习计划"_qs);
        QCOMPARE(textOf(m_nav->item(QStringLiteral("confirmDialogContent"))),
                 u"词书需要至少20个单词才能添加到学习计划\n当前词书\"十九\"只有19个单词"_qs);
        answerDialog(true);
        QTRY_COMPARE(Navigation::instance().currentRoute(), u"/customWordbookManageWords"_qs);
        QVERIFY(m_nav->settle());
        Navigation::instance().back();
        QVERIFY(m_nav->settle());
        // The refused book must not have reached the server; only the second one may.
        QCOMPARE(m_fx->requests(Server::planPath), 0);

        choose(1, QStringLiteral("add_to_learn"));
        QTRY_COMPARE(dialogTitle(), u"添加到学习计划"_qs);
        answerDialog(true);
        QTRY_COMPARE(m_fx->requests(Server::planPath), 1);
        QCOMPARE(lastBody(Server::planPath), (Json{{"wordbookId", "p20"}}).dump());
        QTRY_VERIFY(m_fx->toasts.messages().contains(u"词书已成功添加到学习计划"_qs));
    }

    void unknownActionDoesNothing()
    {
        QVERIFY(openBooks(Json(), 420));
        choose(0, QStringLiteral("delete"));
        // Gives a dialog or a page change the time to appear, since the checks below are about
        // nothing having happened.
        QVERIFY(m_nav->settle());
        QCOMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(Navigation::instance().currentRoute(), u"/my-vocabulary"_qs);
        QVERIFY(m_nav->item(QStringLiteral("myVocabularyPage")));
    }

    // Edit mode: under 30 words the switch stays off behind the refusal.
    void formPublicSwitch_data()
    {
        // 29 and 30 words on both sides of the minimum. The dialog text checked further down names
        // 29 because only that row is refused.
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("turnsOn");
        QTest::addRow("29 words") << 29 << false;
        QTest::addRow("30 words") << 30 << true;
    }
    void formPublicSwitch()
    {
        QFETCH(int, words);
        QFETCH(bool, turnsOn);
        QVERIFY(openBooks(Json::array({pageBook("b1", "词书", words, 0)}), 420));
        openForm(true);
        QQuickItem *toggle = m_nav->item(QStringLiteral("publicSwitch"));
        QVERIFY(!toggle->property("checked").toBool());
        m_nav->click(toggle);
        if (turnsOn) {
            QTRY_VERIFY(controller()->isPublic());
            QCOMPARE(Navigation::instance().popupCount(), 0);
        } else {
            QTRY_COMPARE(dialogTitle(), u"无法设为公开"_qs);
            QVERIFY(textOf(m_nav->item(QStringLiteral("confirmDialogContent"))).endsWith(u"当前词书只有29个单词"_qs));
            // Cancelling the refusal must leave both sides off: the controller's flag, checked
            // next, and the switch itself, checked after the branch, because a click on the switch
            // could set one without the other.
            answerDialog(false);
            QVERIFY(!controller()->isPublic());
        }
        QCOMPARE(toggle->property("checked").toBool(), turnsOn);
        // Switching off needs no words.
        if (turnsOn) {
            m_nav->click(toggle);
            QTRY_VERIFY(!controller()->isPublic());
            QCOMPARE(Navigation::instance().popupCount(), 0);
        }
    }

    void formOpensWithStoredVisibility_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("on");
        // Only 1 opens the form with the switch on. 2 opens it off even though 40 words would be
        // enough, so the stored value decides and not the count.
        QTest::addRow("1") << 1 << true;
        QTest::addRow("2") << 2 << false;
    }
    void formOpensWithStoredVisibility()
    {
        QFETCH(int, stored);
        QFETCH(bool, on);
        QVERIFY(openBooks(Json::array({pageBook("b1", "词书", 40, stored)}), 420));
        openForm(true);
        QTRY_COMPARE(m_nav->item(QStringLiteral("publicSwitch"))->property("checked").toBool(), on);
    }

    // Create mode on a wide window: no words needed, the preview follows the form.
    void createWithPreview()
    {
        // 900 is wide enough for the preview beside the form.
        QVERIFY(openBooks(Json::array(), 900));
        openForm(false);
        QVERIFY(m_nav->item(QStringLiteral("formPreview"))->isVisible());
        // Before anything is typed the preview shows placeholder texts and no words.
        QCOMPARE(chipLabel(formPage(), "previewWordCount"), u"0个单词"_qs);
        QCOMPARE(textOf(m_nav->item(QStringLiteral("previewTitle"))), u"词书标题预览"_qs);
        QCOMPARE(textOf(m_nav->item(QStringLiteral("previewDescription"))), u"词书描述预览"_qs);
        // A new book has 0 words and still turns public without a dialog: the minimum of 30 that
        // edit mode enforces does not apply here.
        m_nav->click(m_nav->item(QStringLiteral("publicSwitch")));
        QTRY_VERIFY(controller()->isPublic());
        QCOMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(chipLabel(formPage(), "previewVisibility"), u"公开"_qs);
        m_nav->click(m_nav->item(QStringLiteral("titleField")));
        type("book");
        QTRY_COMPARE(textOf(m_nav->item(QStringLiteral("previewTitle"))), u"book"_qs);

        // A slow answer: the busy button takes no second tap.
        m_fx->books.replaceAnswer(Server::createPath, FakeHttpServer::Reply {
            .body = R"({"success":true,"message":"操作成功","code":2000,"data":null})", .delayMs = 400});
        QQuickItem *save = m_nav->item(QStringLiteral("saveButton"));
        m_nav->click(save);
        // The answer is 400 ms away, and the checks on the busy button have to fit into that time.
        // The second click falls on a disabled button, so the server must have seen one request in
        // the end.
        QTRY_VERIFY(controller()->isCreating());
        QCOMPARE(textOf(m_nav->item(QStringLiteral("saveButtonText"))), u"创建中..."_qs);
        QVERIFY(!save->isEnabled());
        m_nav->click(save);
        QTRY_VERIFY(!formPage());
        QCOMPARE(m_fx->requests(Server::createPath), 1);
        // The level and the category were not touched and go out with their defaults; no
        // description was typed and the body has no key for it.
        QCOMPARE(lastBody(Server::createPath), (Json{{"title", "book"}, {"difficulty", "初级"}, {"category", "用户分享"}, {"isPublic", 1}}).dump());
    }

    // Backing out of an edit leaves nothing of that book in the next new
    // book's form: it starts empty and saving creates just the new book.
    void newFormAfterAnEditStartsEmpty()
    {
        // Category, level and visibility all differ from the defaults of a new book, so any value
        // left over from the edit would show.
        QVERIFY(openBooks(Json::array({pageBook("b1", "旧词书", 40, 1, "学习", "高级")}), 900));
        openForm(true);
        // The form is filled from the book first; backing out earlier would prove nothing about
        // what is left behind.
        QTRY_COMPARE(controller()->titleText(), u"旧词书"_qs);
        QVERIFY(controller()->isPublic());
        Navigation::instance().back();
        QTRY_VERIFY(!formPage());

        openForm(false);
        QCOMPARE(textOf(m_nav->item(QStringLiteral("titleField"))), QString());
        QCOMPARE(textOf(m_nav->item(QStringLiteral("previewTitle"))), u"词书标题预览"_qs);
        // No id of the edited book may remain, because the save below has to create a book and not
        // update the old one.
        QCOMPARE(controller()->editingWordbookId(), QString());
        QVERIFY(!m_nav->item(QStringLiteral("publicSwitch"))->property("checked").toBool());
        QCOMPARE(m_nav->item(QStringLiteral("difficultyBox"))->property("displayText").toString(), u"初级"_qs);
        QCOMPARE(controller()->selectedCategory(), u"用户分享"_qs);
        m_nav->click(m_nav->item(QStringLiteral("titleField")));
        type("new");
        m_nav->click(m_nav->item(QStringLiteral("saveButton")));
        QTRY_VERIFY(!formPage());
        QCOMPARE(m_fx->requests(Server::createPath), 1);
        QCOMPARE(m_fx->requests(Server::updatePath), 0);
        QCOMPARE(lastBody(Server::createPath),
                 (Json{{"title", "new"}, {"difficulty", "初级"}, {"category", "用户分享"}, {"isPublic", 0}}).dump());
    }

    // Edit mode: a resize across 600 keeps the edited title; a difficulty
    // outside the three choices is kept and saved.
    void editKeepsWhatItHolds()
    {
        // 专家 is not among the three choices of the box, so the form has to carry a value it does
        // not offer.
        QVERIFY(openBooks(Json::array({pageBook("b1", "词书", 40, 0, "用户分享", "专家")}), 900));
        m_fx->books.replaceAnswer(Server::updatePath, envelope(nullptr));
        openForm(true);
        QCOMPARE(m_nav->item(QStringLiteral("difficultyBox"))->property("displayText").toString(), u"专家"_qs);
        QCOMPARE(chipLabel(formPage(), "previewWordCount"), u"40个单词"_qs);
        m_nav->click(m_nav->item(QStringLiteral("titleField")));
        // The click may put the cursor anywhere in the text; the End key moves it behind 词书, so
        // the typed letter gives 词书x.
        QTest::keyClick(m_nav->window(), Qt::Key_End);
        type("x");
        QTRY_COMPARE(controller()->titleText(), u"词书x"_qs);
        // 500 hides the preview and 700 brings it back. The title has not been saved yet, so it
        // must outlive both changes of layout.
        m_nav->window()->resize(500, 900);
        QTRY_VERIFY(!m_nav->item(QStringLiteral("formPreview"))->isVisible());
        QCOMPARE(textOf(m_nav->item(QStringLiteral("titleField"))), u"词书x"_qs);
        m_nav->window()->resize(700, 900);
        QTRY_VERIFY(m_nav->item(QStringLiteral("formPreview"))->isVisible());
        QCOMPARE(textOf(m_nav->item(QStringLiteral("titleField"))), u"词书x"_qs);
        m_nav->click(m_nav->item(QStringLiteral("saveButton")));
        QTRY_COMPARE(m_fx->requests(Server::updatePath), 1);
        // Saving the form sends all its fields with the id, unlike the visibility change from the
        // card, which sends two keys. The level 专家 comes back unchanged.
        QCOMPARE(lastBody(Server::updatePath), (Json{{"wordbookId", "b1"}, {"title", "词书x"}, {"difficulty", "专家"}, {"category", "用户分享"},
                       {"isPublic", 0}}).dump());
    }
};

QY_REGISTER_TEST(TestCustomWordbookPages);
#include "tst_custom_wordbook_pages.moc"
