/*
 * Checks which language the app picks from the stored "locale" value and the device locale, and
 * what text then comes out. Before each test or data row, init() registers a preferences store and
 * loads the tables into the shared TranslationService. The tests then pass the result of
 * App::getLanguage() to setLocale() and read texts through tr() or through Strings, which keeps
 * its texts until reset. Since these objects are shared across the process, cleanup() resets
 * Strings and the Registry.
 */
#include "app/app.h"
#include "framework/app_strings.h"
#include "app/app_translations.h"
#include "base/sp_service.h"
#include "framework/registry.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The store that init() creates and puts in the Registry. Tests use it only between init() and
    // cleanup().
    SpService *m_store = nullptr;

private Q_SLOTS:
    void init()
    {
        m_store = new SpService(m_dir.filePath(QStringLiteral("preferences.sqlite")));
        // The store is opened before it is registered, so whoever looks it up in the Registry gets
        // one that is ready.
        QVERIFY(m_store->init());
        Registry::instance().put<SpService>(m_store);
        TranslationService &translations = TranslationService::instance();
        translations.setTables(AppTranslations::keys());
        translations.setFallbackLocale(AppLocale(QStringLiteral("en")));
    }
    void cleanup()
    {
        // Strings built in one test would otherwise still hold that test's language in the next.
        Strings::reset();
        TestSupport::resetRegistry();
    }

    void tables()
    {
        QCOMPARE(AppTranslations::chinese().size(), 204);
        QCOMPARE(AppTranslations::english().size(), 16);
        const QList<QPair<QString, QString>> shown{{"appName", "雀言坊"}, {"edit profile", "编辑信息"},
                                                  {"log out", "登出"},    {"sign in", "登录"},
                                                  {"setting", "设置"},    {"switchLanguage", "语言切换"}};
        // value() gives an empty string for a key that is gone, so a removed key fails here just
        // as a changed text does.
        for (const auto &[key, text] : shown)
            QCOMPARE(AppTranslations::chinese().value(key), text);
        QCOMPARE(AppTranslations::english().value("rankingTitle"), u"Regional Popularity Ranking"_qs);
    }

    void fallback_data()
    {
        QTest::addColumn<QVariant>("stored"); // an invalid value: no key "locale"
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("editProfile"); // missing from the English table
        QTest::addColumn<QString>("ranking");     // English text differs from its key

        QTest::addRow("absent, Chinese device") << QVariant() << "zh_CN" << "编辑信息" << "地区热度排行";
        QTest::addRow("empty, Chinese device") << QVariant("") << "zh_CN" << "编辑信息" << "地区热度排行";
        // Neither "cn" nor "en", or nothing stored: Chinese, whatever the desktop says.
        QTest::addRow("zh, French device") << QVariant("zh") << "fr_FR"
                                           << "编辑信息"
                                           << "地区热度排行";
        QTest::addRow("absent, zh-TW device") << QVariant() << "zh_TW"
                                              << "编辑信息"
                                              << "地区热度排行";
        QTest::addRow("absent, French device") << QVariant() << "fr_FR"
                                               << "编辑信息"
                                               << "地区热度排行";
        QTest::addRow("absent, English device") << QVariant() << "en_US"
                                                << "编辑信息"
                                                << "地区热度排行";
        // Shows both outcomes under English: "edit profile" has no English entry and comes back as
        // its key, while "rankingTitle" has one and comes back translated.
        QTest::addRow("en, Chinese device: English as written") << QVariant("en") << "zh_CN" << "edit profile"
                                                                << "Regional Popularity Ranking";
        QTest::addRow("cn, French device") << QVariant("cn") << "fr_FR" << "编辑信息" << "地区热度排行";
    }

    void fallback()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, device);
        QFETCH(QString, editProfile);
        QFETCH(QString, ranking);
        if (stored.isValid())
            m_store->setString(QStringLiteral("locale"), stored.toString());
        TranslationService &translations = TranslationService::instance();
        QLocale::setDefault(QLocale(device));
        translations.setLocale(App::getLanguage());
        // Restored before the comparisons, because a failing QCOMPARE leaves the function at once
        // and the device locale would carry over into later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Strings::s().editProfile, editProfile);
        QCOMPARE(translations.tr(QStringLiteral("rankingTitle")), ranking);
        QCOMPARE(translations.tr(QStringLiteral("no such key")), u"no such key"_qs);
    }

    void stringsUnderEnglish()
    {
        m_store->setString(QStringLiteral("locale"), QStringLiteral("en"));
        TranslationService::instance().setLocale(App::getLanguage());
        // This reference is read only before Strings::reset(); the checks after the language
        // change call Strings::s() again.
        const Strings &s = Strings::s();
        QCOMPARE((QStringList{s.editProfile, s.logOut, s.signIn, s.setting, s.switchLanguage}),
                 (QStringList{"edit profile", "log out", "sign in", "setting", "switchLanguage"}));
        // Kept until the language changes, then built anew.
        TranslationService::instance().setLocale(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        // The service is already on zh_CN here, yet the text is still the English run's key; only
        // the reset below brings the Chinese one.
        QCOMPARE(Strings::s().setting, u"setting"_qs);
        Strings::reset();
        QCOMPARE(Strings::s().setting, u"设置"_qs);
    }

    void noLocaleAndLegacyCodes()
    {
        TranslationService &translations = TranslationService::instance();
        // With no locale set, tr() returns the key itself, although the Chinese table has a text
        // for "appName".
        translations.setLocale(std::nullopt);
        QCOMPARE(translations.tr(QStringLiteral("appName")), u"appName"_qs);
        // Old codes are replaced when the locale is built: language iw becomes he and region BU
        // becomes MM, joined as "he_MM".
        QCOMPARE(AppLocale(QStringLiteral("iw"), QStringLiteral("BU")).key(), u"he_MM"_qs);
        QCOMPARE(AppLocale::fromQLocale(QLocale(QStringLiteral("zh_TW"))).key(), u"zh_TW"_qs);
    }
};

QY_REGISTER_TEST(TestTranslations);
#include "tst_translations.moc"
