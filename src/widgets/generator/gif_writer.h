#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

// A looping animated GIF from palette-indexed frames (Qt reads GIF but does
// not write it). Index 0 is transparent.
struct GifFrame
{
    QByteArray indices; // width × height palette indices, row by row
    int delayCentiseconds = 8;
};

QByteArray writeAnimatedGif(int width, int height, const QList<QRgb> &palette, const QList<GifFrame> &frames);
