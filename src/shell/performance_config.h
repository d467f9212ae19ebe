#pragma once

// Device settings applied once by the start-up optimiser.
class PerformanceConfig
{
public:
    static PerformanceConfig &instance();
    // Bounds the in-memory image cache.
    void configureForDevice();


private:
    PerformanceConfig() = default;
};
