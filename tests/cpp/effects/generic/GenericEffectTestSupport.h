// Probe alter functions and predicates that count their calls and live
// instances, and a helper for error messages, for the tests of the generic
// effects.
#ifndef LINDVAR_TESTS_EFFECTS_GENERICEFFECTTESTSUPPORT_H
#define LINDVAR_TESTS_EFFECTS_GENERICEFFECTTESTSUPPORT_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/generic/AlterFunction.h"
#include "effects/generic/AlterPredicate.h"
#include "model/tables/TableTestSupport.h"

namespace generictest
{

// What the probes saw; shared by the probes of one test.
struct ProbeLog
{
    int live = 0;
    int constructed = 0;
    int fourArgumentInitializations = 0;
    int fiveArgumentInitializations = 0;
    int preprocessed = 0;
    int valuesRead = 0;
    std::vector<std::string> calls;
};

// A function whose value at alter j is values[j] (or fixed when values is
// empty); with failing set, reading a value throws.
class ProbeFunction : public korva::AlterFunction
{
public:
    ProbeFunction(ProbeLog& log, std::vector<double> values, std::string label = "",
        bool failing = false) :
        llog(log), lvalues(std::move(values)), llabel(std::move(label)), lfailing(failing)
    {
        llog.live++;
        llog.constructed++;
    }

    ~ProbeFunction() override
    {
        llog.live--;
    }

    void initialize(const korva::Data*, korva::State*, int, korva::Cache*) override
    {
        llog.fourArgumentInitializations++;
        llog.calls.push_back("initialize " + llabel);
    }

    void initialize(const korva::Data*, korva::State*, korva::State*, int,
        korva::Cache*) override
    {
        llog.fiveArgumentInitializations++;
    }

    void preprocessEgo(int ego) override
    {
        AlterFunction::preprocessEgo(ego);
        llog.preprocessed++;
        llog.calls.push_back("preprocess " + llabel + " " + std::to_string(ego));
    }

    double value(int alter) const override
    {
        llog.valuesRead++;
        if (lfailing)
        {
            throw std::logic_error("probe read");
        }
        return lvalues.at(alter);
    }

    int currentEgo() const
    {
        return ego();
    }

private:
    ProbeLog& llog;
    std::vector<double> lvalues;
    std::string llabel;
    bool lfailing;
};

// True at the listed alters.
class ProbePredicate : public korva::AlterPredicate
{
public:
    ProbePredicate(ProbeLog& log, std::vector<bool> answers) :
        llog(log), lanswers(std::move(answers))
    {
        llog.live++;
    }

    ~ProbePredicate() override
    {
        llog.live--;
    }

    void initialize(const korva::Data* pData, korva::State* pState, int period,
        korva::Cache* pCache) override
    {
        AlterPredicate::initialize(pData, pState, period, pCache);
        llog.calls.push_back("initialize predicate " + std::to_string(period));
    }

    void preprocessEgo(int ego) override
    {
        AlterPredicate::preprocessEgo(ego);
        llog.calls.push_back("preprocess predicate " + std::to_string(ego));
    }

    bool value(int alter) override
    {
        return lanswers.at(alter);
    }

private:
    ProbeLog& llog;
    std::vector<bool> lanswers;
};

// A random network of n senders and m receivers, filled at the density with
// the share of reciprocated ties.
struct RandomCase
{
    unsigned seed;
    int n;
    int m;
    bool oneMode;
    double density;
    double reciprocity;
};

// Sparse and dense one-mode networks with and without reciprocation, and a
// two-mode one with fewer receivers than senders.
const RandomCase RANDOM_CASES[] = {
    {71, 9, 9, true, 0.15, 0.2},
    {72, 8, 8, true, 0.45, 0.6},
    {73, 7, 4, false, 0.4, 0},
};

// Dense brute force on tie matrices.

// The 0/1 ties b of a network.
inline tabletest::Matrix binary(const tabletest::Matrix& c)
{
    tabletest::Matrix b = c;
    for (std::vector<int>& row : b)
        for (int& value : row)
            value = value != 0;
    return b;
}

inline bool tie(const tabletest::Matrix& b, int i, int j)
{
    return tabletest::tied(b, i, j);
}

inline bool mutual(const tabletest::Matrix& b, int i, int j)
{
    return tie(b, i, j) && tie(b, j, i);
}

// The number of actors h with the condition.
inline int countH(const tabletest::Matrix& b, const std::function<bool(int)>& condition)
{
    int count = 0;
    for (int h = 0; h < static_cast<int>(std::max(b.size(), b[0].size())); h++)
        count += condition(h);
    return count;
}

inline double jaccard(int common, int first, int second)
{
    int either = first + second - common;
    return either <= 0 ? 0 : static_cast<double>(common) / either;
}

inline double gwespWeight(double alpha, int k)
{
    double a = alpha / 100;
    return std::exp(a) * (1 - std::pow(1 - std::exp(-a), k));
}

// The actors k != e reached in two steps, less e's first-step neighbours in
// a one-mode network.
inline int indirect(const tabletest::Matrix& b, int e, bool firstIn, bool secondIn, bool oneMode)
{
    const int n = static_cast<int>(b.size());
    const int m = static_cast<int>(b[0].size());
    auto stepOut = [&](int from, int to, bool in) { return in ? tie(b, to, from) : tie(b, from, to); };
    std::set<int> reached;
    for (int h = 0; h < std::max(n, m); h++)
    {
        if (!stepOut(e, h, firstIn))
            continue;
        for (int k = 0; k < std::max(n, m); k++)
            if (k != e && stepOut(h, k, secondIn))
                reached.insert(k);
    }
    if (oneMode)
        for (int h = 0; h < n; h++)
            if (stepOut(e, h, firstIn))
                reached.erase(h);
    return static_cast<int>(reached.size());
}

// The message of the exception of type E that f throws, or a note that it
// threw none.
template<class E, class F>
std::string errorOf(F f)
{
    try
    {
        f();
    }
    catch (const E& error)
    {
        return error.what();
    }
    return "no error";
}

} // namespace generictest

#endif
