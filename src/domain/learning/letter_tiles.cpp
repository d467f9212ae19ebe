/*
 * Shuffles letter tiles and tracks which of them are taken while a spelling answer is built.
 * m_taken holds positions and m_placed the letters at those positions. Both lists change together,
 * so they keep the same length and order.
 */
#include "letter_tiles.h"

void LetterTiles::deal(QStringList tiles, QRandomGenerator *random)
{
    // With i at 2 the draw is 0, 1 or 2, so a tile may also stay in place.
    for (qsizetype i = tiles.size() - 1; i > 0; --i)
        tiles.swapItemsAt(i, qsizetype(random->bounded(quint64(i + 1))));
    m_tiles = std::move(tiles);
    m_taken.clear();
    m_placed.clear();
}

bool LetterTiles::take(int tile)
{
    if (tile < 0 || tile >= m_tiles.size() || m_taken.contains(tile))
        return false;
    m_taken.append(tile);
    m_placed.append(m_tiles.at(tile));
    return true;
}

bool LetterTiles::removeLast()
{
    if (m_taken.isEmpty())
        return false;
    m_taken.removeLast();
    m_placed.removeLast();
    return true;
}

bool LetterTiles::clear()
{
    if (m_taken.isEmpty())
        return false;
    m_taken.clear();
    m_placed.clear();
    return true;
}

int LetterTiles::freeTileOf(const QString &letter) const
{
    const QString wanted = letter.toLower();
    if (wanted.isEmpty())
        return -1;
    for (int tile = 0; tile < m_tiles.size(); ++tile) {
        if (!m_taken.contains(tile) && m_tiles.at(tile).toLower() == wanted)
            return tile;
    }
    return -1;
}
