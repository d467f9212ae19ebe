#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The word-book store's categories; `all` is the store's unfiltered view.
enum class VocabularyCategory { basicRuzezon, business, juniorHigh, other, all };

// "全部", "其它", "初中高中", "商业外贸", "基础俄".
QString displayName(VocabularyCategory category);

// The server's free-text category and review-status values mapped to fixed
// values. Absent values are std::nullopt.
class VocabularyMapperUtils
{
public:
    // Trimmed, or "其它" when absent.
    static QString safeToString(const std::optional<QString> &value);
    static VocabularyCategory mapCategory(const std::optional<QString> &category);
    // "approved" or "pending".
    static QString normalizeReviewStatus(const std::optional<QString> &status);
    static bool isReviewed(const std::optional<QString> &status);
    // The cover colour of the selector and the listening training: four
    // Chinese keywords, no English ones.
    static QColor mapThemeColor(const QString &category);
};

// The cover colour of the word-book pages: the longer table, with English
// category names too.
QColor mapThemeColor(const QString &category);
