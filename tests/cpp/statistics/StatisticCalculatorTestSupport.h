// Groups with network variables whose observations carry missing and
// structural tie variables, built from dense matrices, and the brute-force
// counterparts of what the statistic calculator derives from them: the
// cleaned current network, the changed, lost and gained ties, and the
// statistics of the basic structural effects.
#ifndef LINDVAR_TESTS_STATISTICS_STATISTICCALCULATORTESTSUPPORT_H
#define LINDVAR_TESTS_STATISTICS_STATISTICCALCULATORTESTSUPPORT_H

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "data/OneModeNetworkLongitudinalData.h"
#include "network/Network.h"
#include "network/OneModeNetwork.h"

namespace statstest
{

using Matrix = std::vector<std::vector<int>>;

inline Matrix zeros(int n, int m)
{
    return Matrix(n, std::vector<int>(m, 0));
}

inline Matrix dense(const korva::Network& network)
{
    Matrix matrix = zeros(network.n(), network.m());
    for (int i = 0; i < network.n(); i++)
        for (int j = 0; j < network.m(); j++)
            matrix[i][j] = network.tieValue(i, j);
    return matrix;
}

inline void fill(korva::Network& network, const Matrix& matrix)
{
    for (int i = 0; i < network.n(); i++)
        for (int j = 0; j < network.m(); j++)
            if (!(network.isOneMode() && i == j))
                network.setTieValue(i, j, matrix[i][j]);
}

inline std::unique_ptr<korva::Network> makeNetwork(const Matrix& matrix, bool oneMode)
{
    int n = static_cast<int>(matrix.size());
    int m = n == 0 ? 0 : static_cast<int>(matrix[0].size());
    std::unique_ptr<korva::Network> network(
        oneMode ? new korva::OneModeNetwork(n, false) : new korva::Network(n, m));
    fill(*network, matrix);
    return network;
}

// The observed values of a network variable, one matrix per observation.
struct Observations
{
    std::vector<Matrix> ties;
    std::vector<Matrix> missing;
    std::vector<Matrix> structural;

    Observations(int observations, int n, int m) :
        ties(observations, zeros(n, m)),
        missing(observations, zeros(n, m)),
        structural(observations, zeros(n, m))
    {
    }

    int n() const
    {
        return static_cast<int>(ties[0].size());
    }

    int m() const
    {
        return static_cast<int>(ties[0][0].size());
    }
};

// Ties at the density; about one tie variable in ten missing and one in ten
// structural (with a tie or without), never both at once. Missing positions
// may hold a tie too, as imputed observations do.
inline Observations randomObservations(int observations, int n, int m, bool oneMode,
    double density, std::mt19937& rng)
{
    Observations result(observations, n, m);
    std::bernoulli_distribution tie(density);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int t = 0; t < observations; t++)
        for (int i = 0; i < n; i++)
            for (int j = 0; j < m; j++)
            {
                if (oneMode && i == j)
                    continue;
                result.ties[t][i][j] = tie(rng) ? 1 : 0;
                int k = kind(rng);
                result.missing[t][i][j] = k == 0;
                result.structural[t][i][j] = k == 1;
            }
    return result;
}

inline Matrix randomMatrix(int n, int m, bool oneMode, double density, std::mt19937& rng)
{
    std::bernoulli_distribution tie(density);
    Matrix matrix = zeros(n, m);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < m; j++)
            if (!(oneMode && i == j))
                matrix[i][j] = tie(rng) ? 1 : 0;
    return matrix;
}

// Writes the observations into the variable's data and derives its
// properties.
inline void store(korva::NetworkLongitudinalData* pData, const Observations& observations)
{
    for (int t = 0; t < static_cast<int>(observations.ties.size()); t++)
        for (int i = 0; i < observations.n(); i++)
            for (int j = 0; j < observations.m(); j++)
            {
                if (pData->oneModeNetwork() && i == j)
                    continue;
                pData->tieValue(i, j, t, observations.ties[t][i][j]);
                pData->missing(i, j, t, observations.missing[t][i][j] != 0);
                pData->structural(i, j, t, observations.structural[t][i][j] != 0);
            }
    pData->calculateProperties();
}

// ---------------------------------------------------------------------------
// Brute force, position by position, of the networks of period p.

// The current network less the ties missing at p or p + 1, with the
// observed values at the structural positions (those of p winning).
inline Matrix cleaned(const Observations& o, const Matrix& current, int p)
{
    Matrix c = current;
    for (int i = 0; i < o.n(); i++)
        for (int j = 0; j < o.m(); j++)
        {
            if (o.missing[p][i][j] || o.missing[p + 1][i][j])
                c[i][j] = 0;
            if (o.structural[p + 1][i][j])
                c[i][j] = o.ties[p + 1][i][j];
            if (o.structural[p][i][j])
                c[i][j] = o.ties[p][i][j];
        }
    return c;
}

// 1 where a free tie variable (neither missing nor structural at either
// end) is tied in exactly one of the start observation and the current
// network.
inline Matrix changed(const Observations& o, const Matrix& current, int p)
{
    Matrix d = zeros(o.n(), o.m());
    for (int i = 0; i < o.n(); i++)
        for (int j = 0; j < o.m(); j++)
        {
            bool fixed = o.missing[p][i][j] || o.missing[p + 1][i][j] ||
                o.structural[p][i][j] || o.structural[p + 1][i][j];
            d[i][j] = !fixed && ((o.ties[p][i][j] != 0) != (current[i][j] != 0));
        }
    return d;
}

// The observation at p without the ties missing at p (and at p + 1).
inline Matrix lessMissing(const Observations& o, int p, bool alsoNext)
{
    Matrix x = o.ties[p];
    for (int i = 0; i < o.n(); i++)
        for (int j = 0; j < o.m(); j++)
            if (o.missing[p][i][j] || (alsoNext && o.missing[p + 1][i][j]))
                x[i][j] = 0;
    return x;
}

// Start ties that the current network (with its structural values put
// back) has lost, except those missing at the end.
inline Matrix lost(const Observations& o, const Matrix& current, int p)
{
    Matrix l = zeros(o.n(), o.m());
    for (int i = 0; i < o.n(); i++)
        for (int j = 0; j < o.m(); j++)
        {
            int k = o.structural[p][i][j] ? o.ties[p][i][j]
                : o.structural[p + 1][i][j] ? o.ties[p + 1][i][j] : current[i][j];
            l[i][j] = o.ties[p][i][j] != 0 && k == 0 && !o.missing[p + 1][i][j];
        }
    return l;
}

// Ties of the cleaned network absent at p, except those missing at p.
inline Matrix gained(const Observations& o, const Matrix& c, int p)
{
    Matrix g = zeros(o.n(), o.m());
    for (int i = 0; i < o.n(); i++)
        for (int j = 0; j < o.m(); j++)
            g[i][j] = c[i][j] != 0 && o.ties[p][i][j] == 0 && !o.missing[p][i][j];
    return g;
}

inline int tieCount(const Matrix& x)
{
    int count = 0;
    for (const std::vector<int>& row : x)
        for (int value : row)
            count += value != 0;
    return count;
}

// The tie statistic of a basic structural effect for the tie i -> j, in the
// network b that the effect is bound to.
inline double tieStatistic(const std::string& name, const Matrix& b, int i, int j)
{
    int n = static_cast<int>(b.size());
    if (name == "density")
        return 1;
    if (name == "recip")
        return b[j][i] != 0;
    double count = 0;
    for (int h = 0; h < n; h++)
    {
        if (name == "transTrip")
            count += b[i][h] && b[h][j];
        else if (name == "cycle3")
            count += b[j][h] && b[h][i];
    }
    return name == "cycle3" ? count / 3 : count;
}

// Per sender, the tie statistics summed over its ties in the summation
// network.
inline std::vector<double> actorStatistics(const std::string& name, const Matrix& bound,
    const Matrix& summation)
{
    std::vector<double> values(summation.size(), 0.0);
    for (std::size_t i = 0; i < summation.size(); i++)
        for (std::size_t j = 0; j < summation[i].size(); j++)
            if (summation[i][j] != 0)
                values[i] += tieStatistic(name, bound, static_cast<int>(i),
                    static_cast<int>(j));
    return values;
}

inline double total(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum;
}

} // namespace statstest

#endif
