/*
 * Encodes palette-indexed frames as a GIF89a file in memory. The header, one shared colour table
 * and the loop block come first; each frame then adds its control block, descriptor and pixels,
 * which compress() packs into LZW codes through a BitWriter. A frame must hold width × height
 * indices, each below 1 << minCodeSize, because they address the trie.
 */
#include "gif_writer.h"

#include <vector>

namespace {
void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Packs codes lowest bit first, as GIF orders them. At most 7 bits wait between calls and codes
// here reach 12 bits, so 19 bits fit the buffer.
class BitWriter
{
public:
    void write(int code, int size)
    {
        m_buffer |= quint32(code) << m_bits;
        m_bits += size;
        while (m_bits >= 8) {
            m_bytes.append(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_bits > 0)
            m_bytes.append(char(m_buffer & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

// Variable-width LZW as GIF wants it; the dictionary is a trie of
// code × next index, reset when it reaches 4095 codes.
QByteArray compress(const QByteArray &indices, int minCodeSize)
{
    const int clearCode = 1 << minCodeSize;
    const int alphabet = 1 << minCodeSize;
    std::vector<int> trie(4096 * size_t(alphabet), 0);
    BitWriter bits;
    int codeSize = minCodeSize + 1;
    int maxCode = clearCode + 1;
    bits.write(clearCode, codeSize);
    int current = -1;
    for (const char byte : indices) {
        const int next = quint8(byte);
        if (current < 0) {
            current = next;
            continue;
        }
        // Zero can mean "no child" because new codes start at clearCode + 2.
        int &child = trie[size_t(current) * alphabet + next];
        if (child) {
            current = child;
            continue;
        }
        bits.write(current, codeSize);
        child = ++maxCode;
        // The width grows with the codes. With minCodeSize 4, clear is 16, end is 17 and the first
        // new code is 18; adding code 32 widens 5 bits to 6.
        if (maxCode >= (1 << codeSize))
            ++codeSize;
        if (maxCode == 4095) {
            bits.write(clearCode, codeSize);
            std::fill(trie.begin(), trie.end(), 0);
            codeSize = minCodeSize + 1;
            maxCode = clearCode + 1;
        }
        current = next;
    }
    bits.write(current, codeSize);
    bits.write(clearCode, codeSize);
    bits.write(clearCode + 1, minCodeSize + 1);
    return bits.finish();
}
} // namespace

QByteArray writeAnimatedGif(int width, int height, const QList<QRgb> &palette, const QList<GifFrame> &frames)
{
    int tableBits = 1;
    // The table size must be a power of two: 9 colours take 4 bits and 16 entries, the unused ones
    // black.
    while ((1 << tableBits) < palette.size() && tableBits < 8)
        ++tableBits;
    QByteArray out("GIF89a");
    put16(out, width);
    put16(out, height);
    out.append(char(0x80 | (7 << 4) | (tableBits - 1)));
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb color = i < palette.size() ? palette[i] : 0;
        out.append(char(qRed(color)));
        out.append(char(qGreen(color)));
        out.append(char(qBlue(color)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    put16(out, 0);
    out.append(char(0));

    const int minCodeSize = std::max(2, tableBits);
    for (const GifFrame &frame : frames) {
        // Restore to background between frames; index 0 is transparent.
        out.append("\x21\xF9\x04", 3);
        out.append(char((2 << 2) | 1));
        put16(out, frame.delayCentiseconds);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2C));
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        out.append(char(0));
        out.append(char(minCodeSize));
        const QByteArray data = compress(frame.indices, minCodeSize);
        // GIF stores data in blocks of at most 255 bytes, each led by its length; a zero length
        // ends them.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype length = std::min<qsizetype>(255, data.size() - at);
            out.append(char(length));
            out.append(data.mid(at, length));
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}
