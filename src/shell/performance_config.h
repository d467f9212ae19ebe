#pragma once

// Device settings applied once by the start-up optimiser.
class PerformanceConfig
{
public:
    static PerformanceConfig &instance();
    // Bounds the in-memory image cache.
    void configureForDevice();

    static constexpr int imageCacheBytes = 26214400;
    static constexpr int imageCacheCount = 50;

private:
    PerformanceConfig() = default;
};
