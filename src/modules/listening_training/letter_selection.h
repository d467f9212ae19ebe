#pragma once

#include "domain/learning/letter_tiles.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <qqmlintegration.h>

class ListeningTrainingController;

// The letter-choice input's own state: one tile per UTF-16 code unit of the
// current question's text (spaces and marks too) in a random order, and the
// tiles taken in the order taken. Every change writes the assembled answer
// into the controller; it never submits. A new question, or an answer the
// controller emptied while letters were taken (a retry, a skip), deals anew.
class LetterSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ListeningTrainingController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY changed)
    Q_PROPERTY(QStringList letters READ letters NOTIFY changed)
    Q_PROPERTY(QList<int> selectedIndices READ selectedIndices NOTIFY changed)
    Q_PROPERTY(QStringList selectedLetters READ selectedLetters NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    // One slot per code unit of the question's text.
    Q_PROPERTY(int slotCount READ slotCount NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    // The tiles and the two buttons show until the question is answered.
    Q_PROPERTY(bool choosing READ choosing NOTIFY changed)
    Q_PROPERTY(bool showsCorrect READ showsCorrect NOTIFY changed)

public:
    explicit LetterSelection(QObject *parent = nullptr);

    ListeningTrainingController *controller() const { return m_controller; }
    void setController(ListeningTrainingController *controller);
    // Deals from this source instead of the global one.
    void setRandom(QRandomGenerator *random) { m_random = random; }

    bool hasQuestion() const;
    QStringList letters() const { return m_tiles.tiles(); }
    QList<int> selectedIndices() const { return m_tiles.taken(); }
    QStringList selectedLetters() const { return m_tiles.placed(); }
    bool hasSelection() const { return m_tiles.hasPlaced(); }
    int slotCount() const { return int(m_tiles.tiles().size()); }
    QString counterText() const;
    bool choosing() const;
    bool showsCorrect() const;

    // The text cut into its UTF-16 code units.
    static QStringList codeUnits(const QString &text);

    Q_INVOKABLE void selectLetter(int tile);
    // A typed letter takes the first free tile that shows it, in either case;
    // false when none does.
    Q_INVOKABLE bool typeLetter(const QString &letter);
    Q_INVOKABLE void removeLastLetter();
    Q_INVOKABLE void clearAllSelections();

Q_SIGNALS:
    void controllerChanged();
    void changed();

private:
    void sync();
    void makeLetters(const QString &text);
    void publishAnswer();

    QPointer<ListeningTrainingController> m_controller;
    QRandomGenerator *m_random = QRandomGenerator::global();
    LetterTiles m_tiles;
    std::optional<QString> m_questionId;
    QList<QMetaObject::Connection> m_connections;
    bool m_publishing = false;
};
