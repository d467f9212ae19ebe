#pragma once

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// How an article is classified. `All` only ever means "no filter": no
// article carries it, but every table has a row for it.
enum class ArticleCategory : quint8 { All, News, Story, Culture, Life };
enum class ArticleDifficulty : quint8 { All, Beginner, Intermediate, Advanced };

namespace ArticleKinds {
// The request's value; empty for All (no filter).
QString wire(ArticleCategory category);
QString wire(ArticleDifficulty difficulty);
// "all", "news", …: the list's cache keys.
QString valueName(ArticleCategory category);
QString valueName(ArticleDifficulty difficulty);
QString displayName(ArticleCategory category);
QString displayName(ArticleDifficulty difficulty);
QColor colour(ArticleDifficulty difficulty);
// The server's texts, compared without case; anything else is culture
// (beginner).
ArticleCategory categoryOf(const QString &text);
ArticleDifficulty difficultyOf(const QString &text);
// QML's indexes; out of range is All.
ArticleCategory categoryAt(int index);
ArticleDifficulty difficultyAt(int index);
} // namespace ArticleKinds

// An article as every reading view shows it. Built once, never changed.
struct Article
{
    Q_GADGET
    QML_VALUE_TYPE(article)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString excerpt MEMBER excerpt CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString titleTranslation READ titleTranslationText CONSTANT)
    Q_PROPERTY(QString translation READ translationText CONSTANT)
    // Present, if empty: the reader shows the title translation's line, the translation boxes.
    Q_PROPERTY(bool hasTitleTranslation READ hasTitleTranslation CONSTANT)
    Q_PROPERTY(bool hasTranslation READ hasTranslation CONSTANT)
    Q_PROPERTY(int category READ categoryIndex CONSTANT)
    Q_PROPERTY(int difficulty READ difficultyIndex CONSTANT)
    Q_PROPERTY(QString categoryName READ categoryName CONSTANT)
    Q_PROPERTY(QString difficultyName READ difficultyName CONSTANT)
    Q_PROPERTY(QColor difficultyColor READ difficultyColor CONSTANT)
    Q_PROPERTY(int wordCount MEMBER wordCount CONSTANT)
    Q_PROPERTY(QDateTime publishDate MEMBER publishDate CONSTANT)
    // Against the program's clock at the time it is read.
    Q_PROPERTY(QString timeAgo READ timeAgoNow CONSTANT)

public:
    QString id;
    QString title;
    QString excerpt;
    QString content;
    std::optional<QString> titleTranslation;
    std::optional<QString> translation;
    ArticleCategory category = ArticleCategory::Culture;
    ArticleDifficulty difficulty = ArticleDifficulty::Beginner;
    int wordCount = 0;
    QDateTime publishDate;

    bool operator==(const Article &) const = default;

    static constexpr qsizetype excerptLength = 100;
    // The content itself up to 100 code units, else its first 100 and "...".
    static QString excerptOf(const QString &content);
    // Pieces between runs of white space: "" counts 1, an edge blank adds an
    // empty piece.
    static int wordCountOf(const QString &content);
    // "今天", "昨天", "3天前", "1周前", "2个月前". A date ahead of `now` (a server
    // clock running fast) reads as today.
    static QString timeAgo(const QDateTime &publishDate, const QDateTime &now);

    QString titleTranslationText() const { return titleTranslation.value_or(QString()); }
    QString translationText() const { return translation.value_or(QString()); }
    bool hasTitleTranslation() const { return titleTranslation.has_value(); }
    bool hasTranslation() const { return translation.has_value(); }
    int categoryIndex() const { return int(category); }
    int difficultyIndex() const { return int(difficulty); }
    QString categoryName() const { return ArticleKinds::displayName(category); }
    QString difficultyName() const { return ArticleKinds::displayName(difficulty); }
    QColor difficultyColor() const { return ArticleKinds::colour(difficulty); }
    QString timeAgoNow() const;
};
