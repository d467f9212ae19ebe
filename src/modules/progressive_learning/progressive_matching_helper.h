#pragma once

#include "framework/newest_wins.h"
#include "framework/property.h"
#include "modules/progressive_learning/progressive_learning_models.h"

#include <QMap>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

class SpeechPort;

// One word of a matching game, with the entry it was built from.
struct MatchingPair
{
    QString russian;
    QString chinese;
    ProgressiveWordPtr word;
};

// A game: pair indexes are positions in `pairs`, card indexes positions in a column.
struct MatchingGameData
{
    QList<MatchingPair> pairs;
    QList<int> russianOrder; // left column: card index → pair index
    QList<int> chineseOrder; // right column: card index → pair index
    QMap<int, int> matches; // Ruzezon pair index → Chinese pair index, right or wrong

    // Same pair, or the same meaning text.
    bool isRightPairing(int russian, int chinese) const;
    // The Ruzezon cards paired right so far.
    int rightCount() const;
    bool isAllCorrectlyMatched() const;
};

// The matching stage's game: the selection, the pairing rules, the undo of
// a wrong pair after 1.2 s and the results written on the words.
class ProgressiveMatchingHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the progressive learning controller")
    QY_READONLY_PROPERTY(int, selectedRuzezonIndex, setSelectedRuzezonIndex, -1)
    QY_READONLY_PROPERTY(int, selectedChineseIndex, setSelectedChineseIndex, -1)
    QY_READONLY_PROPERTY(QString, selectedRuzezonKey, setSelectedRuzezonKey)
    QY_READONLY_PROPERTY(QString, selectedChineseKey, setSelectedChineseKey)

public:
    static constexpr qint64 wrongMatchRemovalMs = 1200;
    using WrongMatchCallback = std::function<void(int russianCard, int chineseCard)>;

    explicit ProgressiveMatchingHelper(std::shared_ptr<SpeechPort> speech = {},
        QRandomGenerator *random = QRandomGenerator::global(), QObject *parent = nullptr);
    ~ProgressiveMatchingHelper() override;

    const std::optional<MatchingGameData> &gameData() const { return m_gameData; }
    void setOnWrongMatch(WrongMatchCallback callback) { m_onWrongMatch = std::move(callback); }

    // A new game of the group's current stage words.
    void prepareGame(ProgressiveLearningGroup &group);
    // A tap on a card; true when every pair is then matched right.
    bool handleSelection(int index, bool isRuzezon);
    // Writes each pair's result on the word it was built from; the number of right pairs.
    int checkResults(ProgressiveLearningGroup &group) const;
    // Drops the game and the selection.
    void clear();

Q_SIGNALS:
    void gameDataChanged();

private:
    void performMatching();
    void clearSelection();
    void publish() { Q_EMIT gameDataChanged(); }

    std::shared_ptr<SpeechPort> m_speech;
    QRandomGenerator *m_random;
    std::optional<MatchingGameData> m_gameData;
    // Grows with each game, so a late removal leaves a newer game alone.
    NewestWins m_generation;
    WrongMatchCallback m_onWrongMatch;
};
