#ifndef KORVA_EFFECTS_NETWORKWITHPRIMARYEFFECT_H
#define KORVA_EFFECTS_NETWORKWITHPRIMARYEFFECT_H

#include <memory>

#include "effects/NetworkEffect.h"

namespace korva
{

// A network effect of the ego's primary setting: the actors within two
// steps of the ego when the direction of ties is ignored, the ego excluded.
// preprocessEgo finds it in the current network; primaryProperties finds it
// in any one-mode network of the same actors.
class NetworkWithPrimaryEffect : public NetworkEffect
{
public:
    using NetworkEffect::initialize;
    // std::runtime_error "One-mode network expected in
    // NetworkWithPrimaryEffect" for any other network.
    void initialize(const Data* pData, State* pState, int period, Cache* pCache) override;
    void preprocessEgo(int ego) override;

    int primaryDegree() const
    {
        return lprimaryDegree;
    }

    bool inPrimarySetting(int a) const
    {
        return lpMarks[a] != 0;
    }

    // Marks the primary setting of the ego in the network, which must be
    // one-mode (std::runtime_error as initialize otherwise).
    void primaryProperties(int ego, const Network* pNetwork);

protected:
    explicit NetworkWithPrimaryEffect(const EffectInfo* pEffectInfo);

private:
    void mark(int a);

    std::unique_ptr<unsigned char[]> lpMarks;
    int lmarkCount;
    int lprimaryDegree;
};

} // namespace korva

#endif
