#pragma once

// The dancing-bear easter egg of the feeds tab. For now it only notes that
// it was asked for; the dialog comes with the holiday features.
class DancingBearEasterEgg
{
public:
    static void show();
};
