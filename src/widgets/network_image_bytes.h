#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

// The bytes of a network picture, for pictures the program draws itself
// (the share posters): from the disk cache of network pictures (7 days, 3
// tries 100 ms apart), else by one direct GET behind the configured
// application server. Nothing on any failure; it never fails outward.
namespace NetworkImageBytes {

QCoro::Task<std::optional<QByteArray>> getImageUint8ListFromUrl(QString address);

// The address of the direct download: "http://" and "https://" ones as they
// are, anything else after the configured (not a switched) server address.
QString directAddress(const QString &address);

inline constexpr qint64 directTimeoutMs = 10'000;

} // namespace NetworkImageBytes
