#pragma once

#include <QtGlobal>

// Bounds on JSON this program decodes. nlohmann's copy and comparison
// recurse, so a value nested deeper than maxDepth must never be built; the
// program and its servers nest a few levels. maxStoredBytes bounds a stored
// value and a file the program wrote: its largest record (the learning
// records kept while offline) stays far below it.
namespace JsonBounds {
inline constexpr int maxDepth = 64;
inline constexpr qsizetype maxStoredBytes = qsizetype(16) << 20;
inline constexpr qsizetype noSizeBound = -1;
} // namespace JsonBounds

// Whether no bracket of the text lies deeper than `maxDepth`, brackets
// inside strings aside. Linear and without recursion, so it may run on any
// text before a parser sees it.
inline bool jsonDepthWithin(const char *begin, const char *end, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (const char *c = begin; c != end; ++c) {
        if (inString) {
            if (*c == '\\') {
                if (++c == end)
                    break;
            } else if (*c == '"') {
                inString = false;
            }
            continue;
        }
        switch (*c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                return false;
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return true;
}
