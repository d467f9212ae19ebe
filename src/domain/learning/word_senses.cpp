#include "word_senses.h"

#include <algorithm>

namespace {
bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u'；':
    case u';':
    case u'，':
    case u',':
    case u'、':
    case u'/':
    case u'／':
    case u'|':
        return true;
    default:
        // A circled number (①…⑳) marks a sense wherever it stands.
        return c.isSpace() || (c.unicode() >= 0x2460 && c.unicode() <= 0x2473);
    }
}

bool isNumberMark(QChar c)
{
    return c == u'.' || c == u'．' || c == u'、' || c == u')' || c == u'）';
}

// Where the sense starting at `from` begins once a leading "12." is
// passed over; a number without its mark ("3D") stays part of the sense.
qsizetype afterNumber(const QString &text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128)
        ++at;
    if (at > from && at < text.size() && isNumberMark(text.at(at)))
        return at + 1;
    return from;
}

QString cleaned(QStringView sense)
{
    QString text = sense.trimmed().toString();
    while (!text.isEmpty() && (text.back() == u'。' || text.back() == u'.'))
        text.chop(1);
    return text.trimmed();
}
} // namespace

QStringList WordSenses::split(const QString &text)
{
    QStringList senses;
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSeparator(text.at(at)))
            ++at;
        at = afterNumber(text, at);
        // A number inside a sense ("第2课") is no mark: only one after a separator is.
        qsizetype end = at;
        while (end < text.size() && !isSeparator(text.at(end)))
            ++end;
        const QString sense = cleaned(QStringView(text).sliced(at, end - at));
        if (!sense.isEmpty() && !senses.contains(sense))
            senses.append(sense);
        at = end;
    }
    return senses;
}

WordSenses::WordSenses(const QString &meaning) : m_meaning(meaning)
{
    const QStringList senses = split(meaning);
    m_senses = QSet<QString>(senses.begin(), senses.end());
}

bool WordSenses::sharedWith(const QString &text) const
{
    if (text == m_meaning)
        return true;
    if (m_senses.isEmpty())
        return false;
    if (m_senses.contains(text))
        return true;
    const QStringList senses = split(text);
    return std::any_of(senses.begin(), senses.end(), [this](const QString &sense) { return m_senses.contains(sense); });
}
