#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the dictionary accepts as a query, and the texts that go with it.
namespace DictionaryInputRules {

// Holds a letter of а–я, А–Я, ё, Ё (no other Cyrillic letter counts).
bool isRuzezonText(const QString &text);
// Holds a character of U+4E00–U+9FFF.
bool isChineseText(const QString &text);
// The search field's hint for what it holds (untrimmed).
QString searchHint(const QString &text);

QString initialSearchHint();
const QStringList &dailyTips();
// The tip of the millisecond of `now`.
QString dailyTipFor(const QDateTime &now);

} // namespace DictionaryInputRules
