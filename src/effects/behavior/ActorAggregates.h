#ifndef KORVA_EFFECTS_ACTORAGGREGATES_H
#define KORVA_EFFECTS_ACTORAGGREGATES_H

#include <algorithm>
#include <vector>

namespace korva
{

// Per-actor figures of an effect (sums over an actor's neighbours, say)
// computed when first read after the last invalidate and kept until the
// next: a ministep then pays for the actors it reads, not for all of them.
template<class Figures>
class ActorAggregates
{
public:
    // n actors, every one to be computed on its first read.
    void resize(int n)
    {
        lfigures.assign(n, Figures());
        lstamps.assign(n, 0);
        lstamp = 1;
    }

    // Every actor's figures are computed afresh when next read.
    void invalidate()
    {
        if (++lstamp == 0)
        {
            std::fill(lstamps.begin(), lstamps.end(), 0u);
            lstamp = 1;
        }
    }

    // The figures of actor i, filled by compute(i, figures) unless they are
    // current.
    template<class Compute>
    const Figures& figures(int i, Compute compute)
    {
        if (lstamps[i] != lstamp)
        {
            compute(i, lfigures[i]);
            lstamps[i] = lstamp;
        }
        return lfigures[i];
    }

private:
    std::vector<Figures> lfigures;
    std::vector<unsigned> lstamps;
    unsigned lstamp = 1;
};

} // namespace korva

#endif
