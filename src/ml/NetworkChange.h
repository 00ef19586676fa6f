#ifndef KORVA_ML_NETWORKCHANGE_H
#define KORVA_ML_NETWORKCHANGE_H

#include "ml/MiniStep.h"

namespace korva
{

class NetworkLongitudinalData;

// The toggle of the tie from ego to alter of one network variable. The
// no-change choice, and with it a diagonal step, has alter = ego in a
// one-mode network and alter = number of receivers in a two-mode one.
class NetworkChange : public MiniStep
{
public:
    NetworkChange(NetworkLongitudinalData* pData, int ego, int alter, bool diagonal);
    ~NetworkChange() override;

    bool networkMiniStep() const override;
    // Unless diagonal, the tie of the variable's current network becomes
    // 1 - its value.
    void makeChange(DependentVariable* pVariable) override;
    bool missing(int period) const override;
    bool missingStart(int period) const override;
    bool missingEnd(int period) const override;
    // A toggle is its own reverse: both give an equal step.
    MiniStep* createReverseMiniStep() const override;
    MiniStep* createCopyMiniStep() const override;

    int alter() const
    {
        return lalter;
    }

    NetworkLongitudinalData* pNetworkData() const
    {
        return lpNetworkData;
    }

private:
    // The no-change alter of a two-mode network is no tie and has no flag.
    bool noTie() const;

    NetworkLongitudinalData* lpNetworkData;
    int lalter;
};

} // namespace korva

#endif
