#pragma once

// When start-up registers an app-wide service. The phases run in order:
// the core registration strictly step by step (a failing step ends it and
// skips the next phase), then the non-critical one on the next turn of the
// event loop, then the root services when the application root is built.
// Inside a phase the services go by rank, whoever brings them. The ranks are
// the rows of the start-up order in docs/ARCHITECTURE.md ("Start-up") times
// ten; a new service takes a free number between its neighbours.
enum class StartupPhase { core, nonCritical, root };

struct StartupSlot
{
    StartupPhase phase = StartupPhase::core;
    int rank = 0;

    static constexpr StartupSlot core(int rank) { return {StartupPhase::core, rank}; }
    static constexpr StartupSlot nonCritical(int rank) { return {StartupPhase::nonCritical, rank}; }
    static constexpr StartupSlot root(int rank) { return {StartupPhase::root, rank}; }

    friend constexpr auto operator<=>(const StartupSlot &, const StartupSlot &) = default;
};
