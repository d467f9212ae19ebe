/*
 * Drives the dialog that asks for a favourite category, from opening it to the answer it gives
 * back. Each test fills a category list, calls show() and keeps the pending answer, then taps
 * items or buttons in the fixture's window and waits for the answer to arrive. Cancelling, going
 * back, an empty list and a second request while one dialog is open are covered beside the plain
 * choice. A new fixture for each run keeps popups and toasts of one test out of the next.
 */
#include "../design/qml_window.h"
#include "domain/favorites/favorite_word_service.h"
#include "framework/registry.h"
#include "root_fixture.h"
#include "test_support.h"
#include "domain/favorites/favorite_category_selector.h"

#include <QTest>

namespace {
using Answer = Awaited<std::optional<qint64>>;

// Builds a category with just the fields given here set. The word count follows from the id, so
// category 3 has 30 words and different ids show different counts.
FavoriteCategoryResponse category(qint64 id, const QString &name, bool isDefault = false,
                                  const QString &description = {})
{
    FavoriteCategoryResponse c;
    c.id = id;
    c.categoryName = name;
    c.isDefault = isDefault;
    c.description = description;
    c.wordCount = id * 10;
    return c;
}
} // namespace

class TestFavoriteCategorySelector : public QObject
{
    Q_OBJECT

    std::unique_ptr<RootFixture> m_fixture;
    // Passed to show() by address. As a member it outlives the body of each test and the fixture
    // that cleanup() destroys first.
    FavoriteCategoryList m_categories;

    // Tests index this list by a category's place in m_categories, so the items must come in the
    // same order. It is gathered anew on each call.
    QList<QQuickItem *> items() const { return m_fixture->root->items(u"favoriteCategoryItem"_qs); }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<RootFixture>(); }
    void cleanup()
    {
        m_fixture.reset();
        m_categories.clear();
    }

    void emptyListShowsNoDialog()
    {
        const Answer answer = resultOf(FavoriteCategorySelector::show(&m_categories));
        // Two optionals are nested here: the outer one is filled once show() has finished, the
        // inner one holds the chosen id. Finished with an empty inner one means that nothing was
        // chosen.
        QTRY_VERIFY(answer->has_value());
        QCOMPARE(**answer, std::optional<qint64>());
        QCOMPARE(Navigation::instance().popupCount(), 0);
        QCOMPARE(m_fixture->shownToasts(), QStringList{u"info:暂无可用的收藏分类，请先创建分类"_qs});
    }

    void choosing_data()
    {
        QTest::addColumn<QList<FavoriteCategoryResponse>>("categories");
        QTest::addColumn<int>("tap");    // the item tapped before the button, −1 for none
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<qint64>>("answer");
        // The default category stands second on purpose: confirming without a tap must answer 3,
        // the first id, and not 1.
        const QList<FavoriteCategoryResponse> three{category(3, u"考试"_qs), category(1, u"默认收藏"_qs, true),
                                                    category(5, u"旅行"_qs, false, u"出行"_qs)};
        QTest::addRow("one category, confirmed at once")
            << QList<FavoriteCategoryResponse>{category(7, u"唯一"_qs)} << -1 << "favoriteCategoryConfirm"
            << std::optional<qint64>(7);
        QTest::addRow("the first is chosen, not the default") << three << -1 << "favoriteCategoryConfirm"
                                                              << std::optional<qint64>(3);
        QTest::addRow("a tapped one") << three << 2 << "favoriteCategoryConfirm" << std::optional<qint64>(5);
        // An item is tapped before cancelling, so the empty answer shows that a selection alone is
        // not handed out.
        QTest::addRow("cancelled") << three << 2 << "favoriteCategoryCancel" << std::optional<qint64>();
    }
    void choosing()
    {
        QFETCH(QList<FavoriteCategoryResponse>, categories);
        QFETCH(int, tap);
        QFETCH(QString, button);
        QFETCH(std::optional<qint64>, answer);
        m_categories.setItems(categories);
        const Answer chosen = resultOf(FavoriteCategorySelector::show(&m_categories));
        QVERIFY(RootFixture::popupOpen());
        // The popup can be open before its items exist, so their number is waited for before any
        // is read or tapped.
        QTRY_COMPARE(items().size(), categories.size());
        const auto marked = [this] {
            QList<bool> selected;
            for (QQuickItem *item : items())
                selected.append(item->property("selected").toBool());
            return selected;
        };
        // The first item is marked before any tap, which is why confirming at once gives an
        // answer.
        QCOMPARE(marked().indexOf(true), 0);
        if (tap >= 0) {
            m_fixture->root->click(items().at(tap));
            QCOMPARE(marked().indexOf(true), tap);
            // The mark has to move: with tap 2, item 2 gains it and item 0 loses it.
            QCOMPARE(marked().count(true), 1);
        }
        // The temporary byte array lives until the end of the whole call, so the pointer into it
        // stays valid for click().
        m_fixture->click(button.toLatin1().constData());
        QTRY_VERIFY(chosen->has_value());
        QCOMPARE(**chosen, answer);
        QVERIFY(!FavoriteCategorySelector::isOpen());
    }

    // Two quick taps never stack two dialogs; a tap beside it does not close it.
    void oneDialogAtATime()
    {
        m_categories.setItems({category(1, u"默认收藏"_qs, true), category(2, u"动词"_qs)});
        const Answer first = resultOf(FavoriteCategorySelector::show(&m_categories));
        QVERIFY(RootFixture::popupOpen());
        // The second request ends by itself with no choice while the first goes on waiting.
        const Answer second = resultOf(FavoriteCategorySelector::show(&m_categories));
        QTRY_VERIFY(second->has_value());
        QCOMPARE(**second, std::optional<qint64>());
        QCOMPARE(Navigation::instance().popupCount(), 1);
        m_fixture->root->clickAt(QPointF(3, 3));
        // Waiting for something not to happen needs a fixed pause; a polling check would pass at
        // once, before a close could show.
        QTest::qWait(50);
        QCOMPARE(Navigation::instance().popupCount(), 1);
        QVERIFY(!first->has_value());
        m_fixture->click("favoriteCategoryCancel");
        QTRY_VERIFY(first->has_value());
        // Closed, it opens again.
        const Answer third = resultOf(FavoriteCategorySelector::show(&m_categories));
        QVERIFY(RootFixture::popupOpen());
        // Going back has to finish the request too. Its answer is awaited so that nothing is
        // pending when cleanup() takes the fixture down.
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(third->has_value());
    }

    // Names come from the server: shown as plain text, markup and all.
    void itemsShowTheirKind()
    {
        // Read as rich text, this name would turn bold and ask for an image.
        const QString markup = u"<b>动词</b><img src=\"http://127.0.0.1:9/x.png\">"_qs;
        m_categories.setItems({category(1, u"默认收藏"_qs, true), category(2, markup, false, u"常用动词"_qs)});
        const Answer chosen = resultOf(FavoriteCategorySelector::show(&m_categories));
        QVERIFY(RootFixture::popupOpen());
        QTRY_COMPARE(items().size(), 2);
        const QList<QQuickItem *> both = items();
        // Looks inside one item, because the same names occur in both. Gives null when the item
        // has no such part.
        const auto part = [](QQuickItem *item, const char *name) {
            const QList<QQuickItem *> found = QmlWindow::itemsNamed(item, QString::fromLatin1(name));
            return found.isEmpty() ? nullptr : found.first();
        };
        QVERIFY(part(both.at(0), "favoriteCategoryDefault")->isVisible());
        // The part exists without a description too, so its visibility is checked and not its
        // absence.
        QVERIFY(!part(both.at(0), "favoriteCategoryDescription")->isVisible());
        QVERIFY(!part(both.at(1), "favoriteCategoryDefault")->isVisible());
        QCOMPARE(part(both.at(1), "favoriteCategoryDescription")->property("text").toString(), u"常用动词"_qs);
        QQuickItem *name = part(both.at(1), "favoriteCategoryName");
        QCOMPARE(name->property("text").toString(), markup);
        // The text property returns the raw string in whatever format it is shown, so the format
        // needs a check of its own.
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(chosen->has_value());
    }
};
QY_REGISTER_TEST(TestFavoriteCategorySelector);

#include "tst_category_selector.moc"
