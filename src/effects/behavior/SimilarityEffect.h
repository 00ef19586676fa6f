#ifndef KORVA_EFFECTS_SIMILARITYEFFECT_H
#define KORVA_EFFECTS_SIMILARITYEFFECT_H

#include "effects/behavior/NetworkDependentBehaviorEffect.h"

namespace korva
{

// The ego's total (or average) similarity to its out-neighbours, or with
// one of the higher and lower flags only the distances to the neighbours
// above (below) it; each neighbour weighted by its in-degree with the
// alter-popularity flag, the whole multiplied by the ego's in-degree with
// the ego-popularity flag. The statistic leaves out neighbours missing at
// either end of the period; the contribution counts them all.
class SimilarityEffect : public NetworkDependentBehaviorEffect
{
public:
    SimilarityEffect(const EffectInfo* pEffectInfo, bool average, bool alterPopularity,
        bool egoPopularity, bool higher, bool lower);
    // The GMM form: centred by the similarity mean only while the internal
    // parameter is at most 1.
    SimilarityEffect(const EffectInfo* pEffectInfo, bool average, bool alterPopularity,
        bool egoPopularity, bool higher, bool lower, bool useSecondState);

    double calculateChangeContribution(int actor, int difference) override;
    double egoStatistic(int ego, double* currentValues) override;
    // std::runtime_error for the alter-popularity variants.
    double egoEndowmentStatistic(int ego, const int* difference,
        double* currentValues) override;

    // What the endowment statistics of the alter-popularity variants of the
    // similarity effects report.
    static const char POPULARITY_ENDOWMENT_ERROR[];

private:
    // The part of the difference b (alter minus ego) that the flags count
    // as distance.
    double distance(double b) const;

    bool laverage;
    bool lalterPopularity;
    bool legoPopularity;
    bool lhigher;
    bool llower;
    bool lcentering;
};

} // namespace korva

#endif
