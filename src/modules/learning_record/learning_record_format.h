#pragma once

#include <QDateTime>
#include <QString>

// The texts the learning-record pages make from a learned word.
namespace LearningRecordFormat {
// A past date by whole 24-hour days elapsed: "今天 HH:mm", "昨天 HH:mm",
// "N天前", then the full date.
QString pageDate(const QDateTime &date, const QDateTime &now);
// A date ahead by calendar days: "今天 HH:mm", "明天 HH:mm", "N天后", then the
// full date. A date already passed is worded as a past one.
QString aheadDate(const QDateTime &date, const QDateTime &now);
// The card's short form: "刚刚", "N分钟前", "N小时前", "昨天", "N天前", "M-D";
// "" for no date.
QString cardDate(const QDateTime &date, const QDateTime &now);
// "简单", "中等", "困难", else as stored.
QString difficultyText(const QString &difficulty);
// "传统模式", "卡片模式", else as stored; the short form "传统", "卡片".
QString modeText(const QString &mode);
QString shortModeText(const QString &mode);
// Cyrillic letters and hyphens only, once trimmed.
bool isRuzezonWord(const QString &word);
} // namespace LearningRecordFormat
