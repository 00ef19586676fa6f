#ifndef KORVA_ENGINE_NETWORKVARIABLESUPPORT_H
#define KORVA_ENGINE_NETWORKVARIABLESUPPORT_H

// Helpers that several of NetworkVariable's source files share; not for
// use elsewhere.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korva
{

inline double logistic(double x)
{
    if (x > 0)
    {
        return 1 / (1 + std::exp(-x));
    }
    double e = std::exp(x);
    return e / (1 + e);
}

// The entries of the exponential memo, a power of 2, and the entry of a
// utility: the top bits of its bit pattern, mixed.
constexpr std::size_t kExpBits = 8;
constexpr std::size_t kExpEntries = std::size_t(1) << kExpBits;

inline std::size_t expSlot(double u)
{
    std::uint64_t bits;
    std::memcpy(&bits, &u, sizeof bits);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kExpBits));
}

} // namespace korva

#endif
