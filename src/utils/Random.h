#ifndef KORVA_UTILS_RANDOM_H
#define KORVA_UTILS_RANDOM_H

#include <cstddef>
#include <vector>

namespace korva
{

// Wrappers over R's random-number generator, the library's only source of
// randomness. The number and order of draws of each function are fixed:
// simulations are reproducible from R's state only if they never change.

// One uniform in (0, 1).
double nextDouble();

// Uniform on 0 .. n - 1 for n >= 1; one uniform.
int nextInt(int n);

// Exponential with the given rate (R's generator, scale 1 / rate).
double nextExponential(double rate);

// Exponential with the given rate by inversion of one uniform.
double nextExponentialQAD(double rate);

double nextGamma(double shape, double scale);

double nextNormal(double mean, double sd);

// Normal density at x, or its logarithm when log is non-zero; draws nothing.
double normalDensity(double x, double mean, double sd, int log);

// An index drawn in proportion to the n probabilities p; one uniform, also
// when n is 1. Should the uniform exceed the sum of all of them, the result
// is the last index whose probability is not 0 (0 if all are 0).
int nextIntWithProbabilities(int n, const double* p);

// The index nextIntWithProbabilities returns when its uniform is u.
int indexWithProbabilities(int n, const double* p, double u);

// The smallest index k with u * c[n - 1] <= c[k] for one uniform u, found by
// binary search over the n non-decreasing cumulative weights c.
template<class T>
int nextIntWithCumulativeProbabilities(int n, const T* c)
{
    double u = nextDouble() * c[n - 1];
    int lo = 0;
    int hi = n - 1;
    // lo < hi keeps the search inside the array should c[n - 1] be negative
    // or NaN; for valid weights u <= c[hi] holds throughout, so it changes
    // nothing.
    while (lo < hi && u > c[lo])
    {
        int mid = (lo + hi) / 2;
        if (u > c[mid])
        {
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    return lo;
}

// Shuffles in place by a forward shuffle: for i = 1 .. size - 1 element i
// changes place with element nextInt(i + 1). Draws size - 1 uniforms.
template<class T>
void permuteVector(std::vector<T>& v)
{
    for (std::size_t i = 1; i < v.size(); i++)
    {
        T remembered = v[i];
        int j = nextInt(static_cast<int>(i) + 1);
        v[i] = v[j];
        v[j] = remembered;
    }
}

} // namespace korva

#endif
