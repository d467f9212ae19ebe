#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

#include <optional>

// A locale as the translation tables name it: a language code and an optional
// country code ("zh" + "CN" → "zh_CN", "en" alone → "en"). Legacy codes are
// mapped to their current ones ("iw" → "he", "BU" → "MM").
struct AppLocale
{
    AppLocale() = default;
    AppLocale(const QString &language, const QString &country = {});
    static AppLocale fromQLocale(const QLocale &locale);

    QString language;
    QString country;

    QString key() const { return country.isEmpty() ? language : language + u'_' + country; }
    bool operator==(const AppLocale &) const = default;
};

// Translation tables by locale key and the lookup of a key in them:
//   1. no current locale: the key itself;
//   2. the table of exactly language_country, when it holds the key;
//   3. the first table whose key starts with the current language before "_";
//   4. the fallback locale's table (language_country, then the language alone);
//   5. the key itself.
class TranslationService
{
public:
    using Table = QHash<QString, QString>;

    static TranslationService &instance();

    // In table order; the order decides rule 3.
    void setTables(QList<QPair<QString, Table>> tables) { m_tables = std::move(tables); }
    void setLocale(std::optional<AppLocale> locale) { m_locale = std::move(locale); }
    std::optional<AppLocale> locale() const { return m_locale; }
    void setFallbackLocale(const AppLocale &locale) { m_fallback = locale; }
    AppLocale fallbackLocale() const { return m_fallback; }

    QString tr(const QString &key) const;

private:
    const Table *table(const QString &localeKey) const;

    QList<QPair<QString, Table>> m_tables;
    std::optional<AppLocale> m_locale;
    AppLocale m_fallback{QStringLiteral("en")};
};
