#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

// Letter tiles of a spelling answer: the characters dealt in a random order,
// and the tiles taken so far in the order taken. A tile is told apart by its
// position, so a repeated letter is as many tiles. The caller cuts the text
// into tiles (by code unit or by code point) and says when to deal again.
class LetterTiles
{
public:
    // Every order of `tiles` equally likely (Fisher–Yates from the last
    // position down); nothing taken.
    void deal(QStringList tiles, QRandomGenerator *random);
    // False for a taken tile or a position outside the tiles.
    bool take(int tile);
    // False when nothing is taken.
    bool removeLast();
    // Frees every tile, keeping their order; false when nothing was taken.
    bool clear();

    const QStringList &tiles() const { return m_tiles; }
    // Positions of the taken tiles, in the order taken.
    const QList<int> &taken() const { return m_taken; }
    const QStringList &placed() const { return m_placed; }
    bool isTaken(int tile) const { return m_taken.contains(tile); }
    // The first free tile that shows `letter`, in either case; -1 when none does.
    int freeTileOf(const QString &letter) const;
    bool hasPlaced() const { return !m_placed.isEmpty(); }
    QString answer() const { return m_placed.join(QString()); }

private:
    QStringList m_tiles;
    QList<int> m_taken;
    QStringList m_placed;
};
