// Random networks with their dense adjacency matrices, and brute-force
// counts of two-step paths, for the cache and table tests.
#ifndef LINDVAR_TESTS_MODEL_TABLES_TABLETESTSUPPORT_H
#define LINDVAR_TESTS_MODEL_TABLES_TABLETESTSUPPORT_H

#include <random>
#include <vector>

#include "model/tables/Direction.h"
#include "network/Network.h"

namespace tabletest
{

using Matrix = std::vector<std::vector<int>>;

// The tie values of a network as a dense matrix.
inline Matrix denseMatrix(const korva::Network& network)
{
    Matrix matrix(network.n(), std::vector<int>(network.m(), 0));
    for (int i = 0; i < network.n(); i++)
    {
        for (int j = 0; j < network.m(); j++)
        {
            matrix[i][j] = network.tieValue(i, j);
        }
    }
    return matrix;
}

// Fills a network with ties of values 1 to 3 at density p, then mirrors
// each tie with probability reciprocity, so reciprocated, one-way and
// absent pairs all occur. Loops only where the network takes them.
inline void fillRandomly(korva::Network& network, double p, double reciprocity,
    std::mt19937& rng, bool loops = false)
{
    std::bernoulli_distribution tie(p);
    std::bernoulli_distribution mirror(reciprocity);
    std::uniform_int_distribution<int> value(1, 3);
    bool square = network.isOneMode();
    for (int i = 0; i < network.n(); i++)
    {
        for (int j = 0; j < network.m(); j++)
        {
            if (square && i == j && !loops)
            {
                continue;
            }
            if (tie(rng))
            {
                network.setTieValue(i, j, value(rng));
                if (square && i != j && mirror(rng))
                {
                    network.setTieValue(j, i, value(rng));
                }
            }
        }
    }
}

// The matrix entry, 0 outside the matrix.
inline bool tied(const Matrix& matrix, int i, int j)
{
    return i >= 0 && j >= 0 && i < static_cast<int>(matrix.size()) &&
        j < static_cast<int>(matrix[i].size()) && matrix[i][j] != 0;
}

// Whether a reaches b by one step in the direction; reciprocated and
// either-direction steps need both ties or one of them.
inline bool step(const Matrix& matrix, korva::Direction direction, int a, int b)
{
    switch (direction)
    {
    case korva::OUT_TIES:
        return tied(matrix, a, b);
    case korva::IN_TIES:
        return tied(matrix, b, a);
    case korva::RECIPROCATED_TIES:
        return tied(matrix, a, b) && tied(matrix, b, a);
    case korva::EITHER_TIES:
        return tied(matrix, a, b) || tied(matrix, b, a);
    default:
        return false;
    }
}

// For each j < size, the number of h < middle with first(ego, h) in the
// first matrix and second(h, j) in the second.
inline std::vector<int> twoPathCounts(const Matrix& first, korva::Direction firstDirection,
    const Matrix& second, korva::Direction secondDirection, int ego, int middle, int size)
{
    std::vector<int> counts(size, 0);
    for (int h = 0; h < middle; h++)
    {
        if (!step(first, firstDirection, ego, h))
        {
            continue;
        }
        for (int j = 0; j < size; j++)
        {
            if (step(second, secondDirection, h, j))
            {
                counts[j]++;
            }
        }
    }
    return counts;
}

} // namespace tabletest

#endif
