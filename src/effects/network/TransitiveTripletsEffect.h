#ifndef KORVA_EFFECTS_TRANSITIVETRIPLETSEFFECT_H
#define KORVA_EFFECTS_TRANSITIVETRIPLETSEFFECT_H

#include "effects/network/OneModeNetworkEffect.h"

namespace korva
{

// Transitive triplets i -> h -> j closed by i -> j. A new tie i -> j closes
// the two-paths i -> h -> j and is the first leg of the two-paths
// i -> j -> h closed by i -> h; the two switches choose which of these the
// contribution counts, while the statistic always counts every triplet.
class TransitiveTripletsEffect : public OneModeNetworkEffect
{
public:
    TransitiveTripletsEffect(const EffectInfo* pEffectInfo, bool twoPaths, bool inStars);
    double calculateContribution(int alter) const override;
    bool alterTerm(AlterTerm& rTerm) const override;
    double tieStatistic(int alter) override;

    bool twoPaths() const
    {
        return ltwoPaths;
    }

    bool inStars() const
    {
        return linStars;
    }

private:
    bool ltwoPaths;
    bool linStars;
};

} // namespace korva

#endif
