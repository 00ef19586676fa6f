#ifndef KORVA_EFFECTS_COVARIATEANDNETWORKBEHAVIOREFFECT_H
#define KORVA_EFFECTS_COVARIATEANDNETWORKBEHAVIOREFFECT_H

#include "effects/behavior/ActorAggregates.h"
#include "effects/behavior/CovariateDependentBehaviorEffect.h"
#include "network/IncidentTieIterator.h"
#include "network/Network.h"

namespace korva
{

class OneModeNetwork;

// The base of the behaviour effects that relate an actor's behaviour to the
// attribute of its neighbours in the network named by the second
// interaction name. After every preprocessEgo the figures of an actor are
// computed afresh when first read: the average, extremes and total of the
// attribute over its out-neighbours and the average and total over its
// in-neighbours, with the flags of actors whose neighbours all lack the
// attribute; kinds that need only the ego's figure keep their own.
class CovariateAndNetworkBehaviorEffect : public CovariateDependentBehaviorEffect
{
public:
    using CovariateDependentBehaviorEffect::initialize;
    // std::logic_error "Network '" + name + "' expected." when the state
    // lacks the network, and for a network whose senders are not the
    // variable's actors or with more receivers than the variable has actors.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;

    // An actor without out-neighbours has the covariate's mean as average
    // and extremes and 0 as total; the extremes leave out neighbours that
    // lack the covariate (the mean again when all do), the average and the
    // totals count the stored values of all.
    double averageAlterValue(int i) const
    {
        return outFigures(i).average;
    }

    double minimumAlterValue(int i) const
    {
        return outFigures(i).minimum;
    }

    double maximumAlterValue(int i) const
    {
        return outFigures(i).maximum;
    }

    double totalAlterValue(int i) const
    {
        return outFigures(i).total;
    }

    double averageInAlterValue(int j) const
    {
        return inFigures(j).average;
    }

    double totalInAlterValue(int j) const
    {
        return inFigures(j).total;
    }

    // i has out- (in-) neighbours and all of them lack the covariate.
    bool missingDummy(int i) const
    {
        return outFigures(i).missingDummy;
    }

    bool missingInDummy(int j) const
    {
        return inFigures(j).missingDummy;
    }

    const Network* pNetwork() const
    {
        return lpNetwork;
    }

protected:
    explicit CovariateAndNetworkBehaviorEffect(const EffectInfo* pEffectInfo);

    // The missing dummy of one actor worked out now, for the kinds that do
    // not keep the arrays.
    bool allOutNeighborsLackCovariate(int i) const;

    bool lacksCovariate(int j) const
    {
        return missingCovariate(j, period());
    }

    // Whether j's behaviour is missing at either end of the period.
    bool behaviorMissingInPeriod(int j) const
    {
        return missing(period(), j) || missing(period() + 1, j);
    }

    // Whether j's behaviour is known at both ends of the period and j does
    // not lack the covariate: the neighbours that evaluation statistics
    // count.
    bool presentInPeriod(int j) const
    {
        return !behaviorMissingInPeriod(j) && !lacksCovariate(j);
    }

    // The sum of term(j) over the actors j that the iterator walks and that
    // include(j) admits, with their number.
    template<class Iterator, class Include, class Term>
    static double sumOver(Iterator iter, Include include, Term term, int& rCount)
    {
        double sum = 0;
        rCount = 0;
        for (; iter.valid(); iter.next())
        {
            const int j = iter.actor();
            if (include(j))
            {
                sum += term(j);
                rCount++;
            }
        }
        return sum;
    }

    // The term of neighbour j in the ego's covariate sums: with the same
    // flag 1 when j shares the ego's value and 0 otherwise, else j's value.
    double covariateTerm(int ego, int j, bool same) const
    {
        return same ? (sharesValue(ego, j) ? 1 : 0) : covariateValue(j);
    }

    // Whether neighbour j has the ego's covariate value.
    bool sharesValue(int ego, int j) const
    {
        return sameValue(covariateValue(j), covariateValue(ego));
    }

    // The sum of count terms, or their mean with the average flag; 0 for no
    // terms.
    static double totalOrAverage(double sum, int count, bool average)
    {
        if (count == 0)
        {
            return 0;
        }
        return average ? sum / count : sum;
    }

    // How much nearer the ego comes to its out-neighbours when its value
    // moves by the difference, each neighbour weighted by its covariate:
    // the sum of cov(c) (|v_c - v| - |v + difference - v_c|) / range over
    // all out-neighbours c.
    double covariateClosenessChange(int ego, int difference) const;

    // The sum of similarity(x_ego, x_c) cov(c) over the out-neighbours c
    // present in the period, with their number.
    double covariateSimilaritySum(int ego, const double* currentValues, int& rCount) const;

    // The distance-two figure of an ego with the given out-degree: the
    // total (or with outerAverage the mean) of inner(c) over its
    // out-neighbours c; without out-neighbours the covariate's mean for the
    // average, else 0.
    template<class Inner>
    double distanceTwoFigure(int ego, int degree, bool outerAverage, Inner inner) const
    {
        if (degree == 0)
        {
            return outerAverage ? covariateMean() : 0;
        }
        double sum = 0;
        for (IncidentTieIterator iter = lpNetwork->outTies(ego); iter.valid(); iter.next())
        {
            sum += inner(iter.actor());
        }
        return outerAverage ? sum / degree : sum;
    }

    // An inner figure over the given number of others: their sum, or with
    // the average flag its mean (the covariate's mean when there are none).
    double innerFigure(double sum, int others, bool average) const
    {
        if (!average)
        {
            return sum;
        }
        return others > 0 ? sum / others : covariateMean();
    }

    // Whether two attribute values count as the same.
    static bool sameValue(double a, double b);

    // The bound network as a one-mode network; std::runtime_error "One-mode
    // network expected in ***RecAltAlt***X effect" when it is not one.
    const OneModeNetwork* pOneModeNetwork() const;

    // The preprocessing of the interface only (the ego), for the kinds that
    // replace the arrays by their own figure.
    void preprocessEgoOnly(int ego);

    // The endowment statistic of a kind whose contribution is d times a
    // figure of the ego: minus the decrease times the figure, 0 for no
    // decrease or when the arrays flag the ego as one whose out-neighbours
    // all lack the covariate.
    double decreaseEndowment(int ego, const int* difference, double figure) const;

private:
    // An actor's figures over its out- (or in-) neighbours, as of the
    // values and ties when first read after the ego's preprocessing.
    struct NeighborFigures
    {
        double average = 0;
        double minimum = 0;
        double maximum = 0;
        double total = 0;
        bool missingDummy = false;
    };

    const NeighborFigures& outFigures(int i) const;
    const NeighborFigures& inFigures(int j) const;

    const Network* lpNetwork;
    // Read by the const accessors, filled on demand.
    mutable ActorAggregates<NeighborFigures> loutFigures;
    mutable ActorAggregates<NeighborFigures> linFigures;
};

} // namespace korva

#endif
