/*
 * Normalises locale codes and looks up texts through a chain of tables. Locales pass through the
 * legacy maps when built from codes, so keys compare in current form only. Each stage moves on
 * when its table lacks the key, which lets a partial table be completed by later ones.
 */
#include "translation_service.h"

namespace {
QString currentLanguage(const QString &code)
{
    static const QHash<QString, QString> legacy{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    return legacy.value(code, code);
}

QString currentCountry(const QString &code)
{
    static const QHash<QString, QString> legacy{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return legacy.value(code, code);
}
} // namespace

AppLocale::AppLocale(const QString &language, const QString &country)
    : language(currentLanguage(language)), country(currentCountry(country))
{
}

AppLocale AppLocale::fromQLocale(const QLocale &locale)
{
    // Without a territory the country stays empty, and key() is then the language alone.
    const QString country =
        locale.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale.territory());
    return AppLocale(QLocale::languageToCode(locale.language()), country);
}

TranslationService &TranslationService::instance()
{
    static TranslationService service;
    return service;
}

const TranslationService::Table *TranslationService::table(const QString &localeKey) const
{
    // The first of duplicate keys wins; the pointer is valid only until the tables are replaced.
    for (const auto &[key, table] : m_tables) {
        if (key == localeKey)
            return &table;
    }
    return nullptr;
}

QString TranslationService::tr(const QString &key) const
{
    if (!m_locale)
        return key;
    if (const Table *exact = table(m_locale->key()); exact && exact->contains(key))
        return exact->value(key);
    // For "zh_TW", a "zh_CN" table matches because its part before "_" is "zh"; one lacking the
    // key is passed over.
    for (const auto &[localeKey, table] : m_tables) {
        if (localeKey.section(u'_', 0, 0) == m_locale->language && table.contains(key))
            return table.value(key);
    }
    // A fallback without a country yields the same key twice, and the second lookup merely repeats
    // the first.
    for (const QString &fallbackKey : {m_fallback.key(), m_fallback.language}) {
        if (const Table *fallback = table(fallbackKey); fallback && fallback->contains(key))
            return fallback->value(key);
    }
    return key;
}
