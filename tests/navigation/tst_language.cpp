/*
 * Runs the language page against a fake server and checks that a choice reaches the controller,
 * the stored "locale" value, the translation service and the visible title together. Tests set the
 * starting language first where it matters, because the translation service and the cached strings
 * are shared between rows. They then open /switchLanguage, wait for it to settle and act by click,
 * key or direct call. Leaving the page is part of the behaviour too: the app configuration is
 * requested again only if the language really changed.
 */
#include "app/app.h"
#include "base/services/app_config_service.h"
#include "base/sp_service.h"
#include "fake_app_server.h"
#include "framework/app_strings.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "framework/translation_service.h"
#include "modules/switch_language/language_controller.h"
#include "navigation_fixture.h"
#include "test_support.h"

#include <QQuickItem>
#include <QTest>

// The language page switches the program's texts at once and keeps the choice.
class TestLanguagePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;
    // Declared after the fake server and therefore destroyed before it, the same order that
    // cleanup() follows.
    std::unique_ptr<NavigationFixture> m_fixture;

    // Looked up afresh on each call, and used only once the language page is open.
    LanguageController *controller() { return Registry::instance().find<LanguageController>(); }
    // Reads the title from the page's header object, so it shows what the user sees and not just
    // what the service holds. Without a page it gives an empty string.
    QString shownTitle() const
    {
        QQuickItem *page = m_fixture->page();
        return page ? page->property("header").value<QObject *>()->property("title").toString() : QString();
    }
    // A running total for the current fake server. A test that wants the effect of one action
    // takes the difference from an earlier reading.
    int configRequests() const
    {
        return int(m_fake->server.requestsTo(QStringLiteral("/api/app/config")).size());
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_fake = std::make_unique<FakeAppServer>();
        m_fixture = std::make_unique<NavigationFixture>();
        // Registered before the first page opens, so that whatever looks it up finds the one wired
        // to the fake server.
        Registry::instance().put<AppConfigService>(new AppConfigService(m_fake->http.get()));
        // Not the home shell: it fetches the configuration itself.
        QVERIFY(m_fixture->startAt(QStringLiteral("/about")));
    }
    void cleanup()
    {
        // The configuration service was given a raw pointer to the fake's HTTP client, so the
        // window and its pages go first and the fake after them.
        m_fixture.reset();
        m_fake.reset();
        // Drops the cached texts, which would otherwise carry this row's language into the next
        // test.
        Strings::reset();
    }

    // The stored choice, applied as the root applies it at start, whatever
    // the desktop's locale: Chinese unless English was chosen.
    void opensOnTheStoredChoice_data()
    {
        // English needs an exact "en". A missing value and an unknown one such as "zh" both end in
        // Chinese, and the desktop locale is varied to show that it has no say.
        QTest::addColumn<QString>("stored"); // "" : none
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("title");
        QTest::addRow("nothing, French desktop") << ""
                                                 << "fr_FR" << int(LanguageType::cn) << "语言切换";
        QTest::addRow("nothing, English desktop") << ""
                                                  << "en_US" << int(LanguageType::cn) << "语言切换";
        QTest::addRow("cn") << "cn"
                            << "en_US" << int(LanguageType::cn) << "语言切换";
        QTest::addRow("something else") << "zh"
                                        << "de_DE" << int(LanguageType::cn) << "语言切换";
        QTest::addRow("en, Chinese desktop") << "en"
                                             << "zh_CN" << int(LanguageType::en) << "SwitchLanguage";
    }
    void opensOnTheStoredChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, desktop);
        QFETCH(int, selected);
        QFETCH(QString, title);
        // An empty column means that the key is not written at all, which is the state of a first
        // start.
        if (!stored.isEmpty())
            m_fixture->store()->setString(QStringLiteral("locale"), stored);
        // The default locale stands in for the desktop only while App::getLanguage() runs. It is
        // put back before the first check, so a failure cannot leave it set for later tests.
        QLocale::setDefault(QLocale(desktop));
        TranslationService::instance().setLocale(App::getLanguage());
        QLocale::setDefault(QLocale::c());
        Strings::reset();
        m_fixture->open(QStringLiteral("/switchLanguage"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(controller()->selectedLanguageIndex(), selected);
        const QString radio = selected == int(LanguageType::cn) ? u"languageRadioCn"_qs : u"languageRadioEn"_qs;
        QVERIFY(m_fixture->item(radio)->property("checked").toBool());
        QCOMPARE(shownTitle(), title);
    }

    // Each row is a Tab stop with its ring; Space and Enter choose it.
    void keysChoose()
    {
        // Nothing is stored here, so this gives Chinese and choosing the English row is a real
        // change.
        TranslationService::instance().setLocale(App::getLanguage());
        m_fixture->open(QStringLiteral("/switchLanguage"));
        QVERIFY(m_fixture->settle());
        // Other controls may be among the first four stops, so only the row names are kept. What
        // remains proves that both rows can be reached and in which order.
        QStringList stops = m_fixture->tabStops(4);
        stops.removeIf([](const QString &stop) { return !stop.startsWith(u"languageRowTap"); });
        QCOMPARE(stops, (QStringList {u"languageRowTapEn"_qs, u"languageRowTapCn"_qs}));
        // Does not assume where the previous walk left the focus. The loop ends because the
        // comparison above has shown that Tab reaches this row.
        while (m_fixture->focused() != u"languageRowTapEn")
            m_fixture->key(Qt::Key_Tab);
        m_fixture->key(Qt::Key_Space);
        QCOMPARE(controller()->selectedLanguage(), LanguageType::en);
        m_fixture->key(Qt::Key_Tab);
        QCOMPARE(m_fixture->focused(), u"languageRowTapCn"_qs);
        m_fixture->key(Qt::Key_Return);
        QCOMPARE(controller()->selectedLanguage(), LanguageType::cn);
        QCOMPARE(m_fixture->store()->getString(QStringLiteral("locale")), u"cn"_qs);
    }

    // The last column follows the net change: English and then Chinese again ends where it began
    // and expects 0 requests, while English alone expects 1.
    void choosing_data()
    {
        QTest::addColumn<QStringList>("rows"); // tapped in turn
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("configRequests"); // after the page closed
        QTest::addRow("English") << QStringList{"languageRowEn"} << "en" << "SwitchLanguage" << 1;
        QTest::addRow("English, then Chinese again") << QStringList{"languageRowEn", "languageRowCn"} << "cn"
                                                     << "语言切换" << 0;
        QTest::addRow("Chinese as it was") << QStringList{"languageRowCn"} << "cn" << "语言切换" << 0;
    }
    void choosing()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, stored);
        QFETCH(QString, title);
        QFETCH(int, configRequests);
        // Set explicitly, because the row before may have left the service in English.
        TranslationService::instance().setLocale(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        Strings::reset();
        m_fixture->open(QStringLiteral("/switchLanguage"));
        QVERIFY(m_fixture->settle());
        QCOMPARE(shownTitle(), u"语言切换"_qs);
        // The method is called through this-> since the fetched column has the same name and hides
        // it.
        const int before = this->configRequests();
        for (const QString &row : rows) {
            m_fixture->click(m_fixture->item(row));
            // Lets the page finish updating, so that the next tap meets the rows in their new
            // state.
            QVERIFY(m_fixture->settle());
        }
        const bool english = stored == u"en";
        QCOMPARE(m_fixture->store()->getString(QStringLiteral("locale")), stored);
        // Storage and service use different spellings: Chinese is stored as "cn" but has the
        // locale key "zh_CN", while English is "en" in both.
        QCOMPARE(TranslationService::instance().locale()->key(), english ? u"en"_qs : u"zh_CN"_qs);
        // Built anew in the new language.
        QCOMPARE(Strings::s().setting, english ? u"setting"_qs : u"设置"_qs);
        QCOMPARE(shownTitle(), title);
        QVERIFY(m_fixture->item(english ? u"languageRadioEn"_qs : u"languageRadioCn"_qs)->property("checked").toBool());
        // The other radio is checked as well, since two marked rows would satisfy the line above.
        QVERIFY(!m_fixture->item(english ? u"languageRadioCn"_qs : u"languageRadioEn"_qs)->property("checked").toBool());

        // The page has to be closed before counting, as the expected requests are those made by
        // then.
        QVERIFY(Navigation::instance().back());
        QVERIFY(m_fixture->settle());
        QTRY_COMPARE(this->configRequests() - before, configRequests);
    }

    void noValueChoosesEnglish()
    {
        m_fixture->open(QStringLiteral("/switchLanguage"));
        QVERIFY(m_fixture->settle());
        // An invalid QVariant selects English and is stored like a normal choice. This is the
        // opposite of reading the stored value, where anything unknown falls back to Chinese.
        controller()->changeLanguage(QVariant());
        QCOMPARE(controller()->selectedLanguage(), LanguageType::en);
        QCOMPARE(m_fixture->store()->getString(QStringLiteral("locale")), u"en"_qs);
    }
};

QY_REGISTER_TEST(TestLanguagePage);
#include "tst_language.moc"
