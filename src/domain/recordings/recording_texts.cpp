#include "recording_texts.h"

#include <QtGlobal>

QString RecordingTexts::duration(int seconds)
{
    const int whole = qMax(0, seconds);
    return QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString RecordingTexts::progress(double progress)
{
    // 0.29 × 100 is 28.999…: the percent the progress was made from.
    return QString::number(qint64(progress * 100 + 1e-9)) + u'%';
}
