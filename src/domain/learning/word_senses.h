#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The senses of a Chinese meaning: "1.学习 2.研究" holds 学习 and 研究, and so
// do "学习；研究" and "学习，研究". A wrong answer that shares one sense with the
// right meaning would be right too, so it is no wrong answer.
class WordSenses
{
public:
    explicit WordSenses(const QString &meaning);

    // The senses of `text` in order, each once, without numbers, blanks or
    // the separators between them.
    static QStringList split(const QString &text);

    // Whether `text` is the meaning itself or shares a sense with it.
    bool sharedWith(const QString &text) const;

private:
    QString m_meaning;
    QSet<QString> m_senses;
};
