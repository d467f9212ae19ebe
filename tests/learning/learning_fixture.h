#pragma once

#include "domain/learning/learning_words_response.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

namespace LearningFixture {

inline Json parse(const char *text)
{
    return Json::parse(text);
}

// A word as the server sends it; no part of speech when `kind` is a null text.
inline Json word(const QString &id, const QString &translation, const QString &kind = QString())
{
    Json w{{"wordId", toStdString(id)}, {"word", toStdString(u"слово-" + id)}, {"translation", toStdString(translation)}};
    if (!kind.isNull())
        w["partOfSpeech"] = toStdString(kind);
    return w;
}

// `count` words with distinct translations, their parts of speech taken in
// turn from `kinds` (a null text: none).
inline Json words(int count, const QStringList &kinds)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(word(QString::number(i), u"释义" + QString::number(i), kinds.at(i % kinds.size())));
    return list;
}

inline QStringList textsOf(const QList<LearningOption> &options)
{
    QStringList texts;
    for (const LearningOption &option : options)
        texts << option.text;
    return texts;
}

inline QStringList wrongTextsOf(const QList<LearningOption> &options)
{
    QStringList texts;
    for (const LearningOption &option : options) {
        if (!option.isCorrect)
            texts << option.text;
    }
    return texts;
}

inline bool isFiller(const QString &text)
{
    return text.startsWith(u"选项");
}

// Four different options, the word's translation the one correct.
inline void verifyFour(const LearningWordData &word, const QList<LearningOption> &options)
{
    QCOMPARE(options.size(), LearningOption::perWord);
    const QStringList texts = textsOf(options);
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
    int correct = 0;
    for (const LearningOption &option : options) {
        if (option.isCorrect) {
            ++correct;
            QCOMPARE(option.text, word.translation);
        } else {
            QVERIFY2(option.text != word.translation, qPrintable(option.text));
            QVERIFY(!option.text.isEmpty());
        }
    }
    QCOMPARE(correct, 1);
}

} // namespace LearningFixture
