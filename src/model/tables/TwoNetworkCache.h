#ifndef KORVA_MODEL_TABLES_TWONETWORKCACHE_H
#define KORVA_MODEL_TABLES_TWONETWORKCACHE_H

#include <cassert>
#include <memory>
#include <vector>

namespace korva
{

class Network;
class MixedTwoPathTable;

// What the effects share about an ordered pair of networks (first, second)
// for the current ego: the ego's out-tie values in both, its out-degree in
// the second, and the mixed two-path tables whose first step runs in the
// first network and whose second step runs in the second.
class TwoNetworkCache
{
public:
    // Both networks are borrowed and must outlive the cache;
    // std::invalid_argument for a null network.
    TwoNetworkCache(const Network* pFirstNetwork, const Network* pSecondNetwork);
    TwoNetworkCache(const TwoNetworkCache&) = delete;
    TwoNetworkCache& operator=(const TwoNetworkCache&) = delete;
    virtual ~TwoNetworkCache();

    // Refills the tie values for the ego and binds the tables to it. In a
    // network of which the ego is not a sender its tie values stay 0; the
    // second out-degree is then 0 as well.
    void initialize(int ego);

    const Network* pFirstNetwork() const
    {
        return lpFirstNetwork;
    }

    const Network* pSecondNetwork() const
    {
        return lpSecondNetwork;
    }

    bool firstOneMode() const
    {
        return lfirstOneMode;
    }

    bool secondOneMode() const
    {
        return lsecondOneMode;
    }

    // The value of the tie ego -> j in the first network, j a receiver of
    // it. Read once per alter, so checked in debug builds only.
    int firstOutTieValue(int j) const
    {
        assert(j >= 0 && j < static_cast<int>(lfirstOutTieValues.size()));
        return lfirstOutTieValues[j];
    }

    // As firstOutTieValue, in the second network.
    int secondOutTieValue(int j) const
    {
        assert(j >= 0 && j < static_cast<int>(lsecondOutTieValues.size()));
        return lsecondOutTieValues[j];
    }

    int secondOutDegree() const
    {
        return lsecondOutDegree;
    }

    // Null only for the (out, out) table when the first network is not
    // one-mode.
    MixedTwoPathTable* pFFTable() const;
    MixedTwoPathTable* pFBTable() const;
    MixedTwoPathTable* pBFTable() const;
    MixedTwoPathTable* pFRTable() const;
    MixedTwoPathTable* pEETable() const;
    MixedTwoPathTable* pFETable() const;
    MixedTwoPathTable* pERTable() const;
    MixedTwoPathTable* pRFTable() const;

private:
    const Network* lpFirstNetwork;
    const Network* lpSecondNetwork;
    bool lfirstOneMode;
    bool lsecondOneMode;
    std::vector<int> lfirstOutTieValues;
    std::vector<int> lsecondOutTieValues;
    // The entries filled at the last initialize, cleared by the next one.
    std::vector<int> lfirstTouched;
    std::vector<int> lsecondTouched;
    int lsecondOutDegree;
    std::unique_ptr<MixedTwoPathTable> lpFFTable;
    std::unique_ptr<MixedTwoPathTable> lpFBTable;
    std::unique_ptr<MixedTwoPathTable> lpBFTable;
    std::unique_ptr<MixedTwoPathTable> lpFRTable;
    std::unique_ptr<MixedTwoPathTable> lpEETable;
    std::unique_ptr<MixedTwoPathTable> lpFETable;
    std::unique_ptr<MixedTwoPathTable> lpERTable;
    std::unique_ptr<MixedTwoPathTable> lpRFTable;
};

} // namespace korva

#endif
