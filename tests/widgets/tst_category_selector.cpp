#include "../design/qml_window.h"
#include "framework/registry.h"
#include "global/services/favorite_word_api.h"
#include "global/services/favorite_word_service.h"
#include "root_fixture.h"
#include "test_support.h"
#include "widgets/favorite_category_selector.h"

#include <QTest>

Q_DECLARE_METATYPE(FakeHttpServer::Reply)

namespace {
using Answer = Awaited<std::optional<qint64>>;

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
    FavoriteCategoryList m_categories;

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
        const QList<FavoriteCategoryResponse> three{category(3, u"考试"_qs), category(1, u"默认收藏"_qs, true),
                                                    category(5, u"旅行"_qs, false, u"出行"_qs)};
        QTest::addRow("one category, confirmed at once")
            << QList<FavoriteCategoryResponse>{category(7, u"唯一"_qs)} << -1 << "favoriteCategoryConfirm"
            << std::optional<qint64>(7);
        QTest::addRow("the first is chosen, not the default") << three << -1 << "favoriteCategoryConfirm"
                                                              << std::optional<qint64>(3);
        QTest::addRow("a tapped one") << three << 2 << "favoriteCategoryConfirm" << std::optional<qint64>(5);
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
        QTRY_COMPARE(items().size(), categories.size());
        const auto marked = [this] {
            QList<bool> selected;
            for (QQuickItem *item : items())
                selected.append(item->property("selected").toBool());
            return selected;
        };
        QCOMPARE(marked().indexOf(true), 0);
        if (tap >= 0) {
            m_fixture->root->click(items().at(tap));
            QCOMPARE(marked().indexOf(true), tap);
            QCOMPARE(marked().count(true), 1);
        }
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
        const Answer second = resultOf(FavoriteCategorySelector::show(&m_categories));
        QTRY_VERIFY(second->has_value());
        QCOMPARE(**second, std::optional<qint64>());
        QCOMPARE(Navigation::instance().popupCount(), 1);
        m_fixture->root->clickAt(QPointF(3, 3));
        QTest::qWait(50);
        QCOMPARE(Navigation::instance().popupCount(), 1);
        QVERIFY(!first->has_value());
        m_fixture->click("favoriteCategoryCancel");
        QTRY_VERIFY(first->has_value());
        // Closed, it opens again.
        const Answer third = resultOf(FavoriteCategorySelector::show(&m_categories));
        QVERIFY(RootFixture::popupOpen());
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(third->has_value());
    }

    // Names come from the server: shown as plain text, markup and all.
    void itemsShowTheirKind()
    {
        const QString markup = u"<b>动词</b><img src=\"http://127.0.0.1:9/x.png\">"_qs;
        m_categories.setItems({category(1, u"默认收藏"_qs, true), category(2, markup, false, u"常用动词"_qs)});
        const Answer chosen = resultOf(FavoriteCategorySelector::show(&m_categories));
        QVERIFY(RootFixture::popupOpen());
        QTRY_COMPARE(items().size(), 2);
        const QList<QQuickItem *> both = items();
        const auto part = [](QQuickItem *item, const char *name) {
            const QList<QQuickItem *> found = QmlWindow::itemsNamed(item, QString::fromLatin1(name));
            return found.isEmpty() ? nullptr : found.first();
        };
        QVERIFY(part(both.at(0), "favoriteCategoryDefault")->isVisible());
        QVERIFY(!part(both.at(0), "favoriteCategoryDescription")->isVisible());
        QVERIFY(!part(both.at(1), "favoriteCategoryDefault")->isVisible());
        QCOMPARE(part(both.at(1), "favoriteCategoryDescription")->property("text").toString(), u"常用动词"_qs);
        QQuickItem *name = part(both.at(1), "favoriteCategoryName");
        QCOMPARE(name->property("text").toString(), markup);
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(Navigation::instance().back());
        QTRY_VERIFY(chosen->has_value());
    }
};
QY_REGISTER_TEST(TestFavoriteCategorySelector);

// The categories the selector shows come from the favourites service.
class TestFavoriteCategories : public QObject
{
    Q_OBJECT

    QString m_previousBase;

private Q_SLOTS:
    void init() { m_previousBase = Api::baseUrl; }
    void cleanup()
    {
        TestSupport::resetRegistry();
        Api::baseUrl = m_previousBase;
    }

    void refill_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QStringList>("names");
        using Reply = FakeHttpServer::Reply;
        const QStringList before{u"旧分类"_qs};
        QTest::addRow("a bare list") << Reply::json(R"([{"id":1,"categoryName":"默认"},{"id":2,"categoryName":"动词"}])")
                                     << QStringList{u"默认"_qs, u"动词"_qs};
        QTest::addRow("envelope, success") << Reply::json(R"({"success":true,"data":[{"id":4,"categoryName":"名词"}]})")
                                           << QStringList{u"名词"_qs};
        QTest::addRow("envelope, code 0") << Reply::json(R"({"code":0,"data":[{"id":4,"categoryName":"名词"}]})")
                                          << QStringList{u"名词"_qs};
        QTest::addRow("refused: kept as it was") << Reply::json(R"({"success":false,"code":500,"data":[]})") << before;
        QTest::addRow("server error: kept as it was") << Reply::json("{}", 500) << before;
        QTest::addRow("not JSON: kept as it was") << Reply::json("oops") << before;
    }
    void refill()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QStringList, names);
        FakeClock clock;
        clock.passEveryWait();
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setReply(u"/api/favorites/categories/list"_qs, reply);
        HttpUtils::Options options;
        options.applicationServer = server.baseUrl();
        options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
        HttpUtils http(std::move(options));
        Registry::instance().put<FavoriteWordApi>(new FavoriteWordApi(&http));
        FavoriteWordService service;
        service.favoriteCategories()->setItems({category(9, u"旧分类"_qs)});
        FavoriteCategoryList *list = QCoro::waitFor(service.getFavoriteCategories());
        QCOMPARE(list, service.favoriteCategories());
        QStringList shown;
        for (const FavoriteCategoryResponse &c : list->items())
            shown.append(c.categoryName);
        QCOMPARE(shown, names);
        const QList<FakeHttpServer::Request> sent = server.requestsTo(u"/api/favorites/categories/list"_qs);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, QByteArray("{}"));
    }
};
QY_REGISTER_TEST(TestFavoriteCategories);

#include "tst_category_selector.moc"
