/*
 * Thin calls into R's maths library. The drawing functions advance R's generator state, which the
 * caller must load with GetRNGstate beforehand.
 */
#include "utils/Random.h"

#include <cmath>

#include <Rmath.h>

namespace korva
{

double nextDouble()
{
    return unif_rand();
}

int nextInt(int n)
{
    // The cast truncates: n = 5 and a uniform of 0.73 give 3.65, hence 3.
    return static_cast<int>(static_cast<double>(n) * unif_rand());
}

double nextExponential(double rate)
{
    return Rf_rexp(1.0 / rate);
}

double nextExponentialQAD(double rate)
{
    return -std::log(unif_rand()) / rate;
}

double nextGamma(double shape, double scale)
{
    return Rf_rgamma(shape, scale);
}

double nextNormal(double mean, double sd)
{
    return Rf_rnorm(mean, sd);
}

double normalDensity(double x, double mean, double sd, int log)
{
    return Rf_dnorm4(x, mean, sd, log);
}

int nextIntWithProbabilities(int n, const double* p)
{
    return indexWithProbabilities(n, p, unif_rand());
}

int indexWithProbabilities(int n, const double* p, double u)
{
    int i = 0;
    double sum = p[0];
    while (u > sum && i < n - 1)
    {
        i++;
        sum += p[i];
    }
    // With p = {0.3, 0.6, 0} and u = 0.95 the walk stops at index 2, whose probability is 0, so
    // the loop below returns 1.
    if (i < n - 1 || p[n - 1] != 0)
    {
        return i;
    }
    // The uniform ran past the total: never return a trailing index that
    // cannot be chosen.
    for (int j = n - 2; j >= 0; j--)
    {
        if (p[j] != 0)
        {
            return j;
        }
    }
    return 0;
}

} // namespace korva
