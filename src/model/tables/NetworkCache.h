#ifndef KORVA_MODEL_TABLES_NETWORKCACHE_H
#define KORVA_MODEL_TABLES_NETWORKCACHE_H

#include <cassert>
#include <memory>
#include <vector>

namespace korva
{

class Network;
class ConfigurationTable;
class EgocentricConfigurationTable;
class TwoPathTable;
class CriticalInStarTable;
class BetweennessTable;

// What the effects share about one network for the current ego: the values
// of the ego's ties in both directions and the configuration tables. Tie
// values are taken at initialize(ego) and not updated when the network
// changes afterwards; the ego-centric tables are rebound there too.
class NetworkCache
{
public:
    // The network is borrowed and must outlive the cache;
    // std::invalid_argument for a null network.
    explicit NetworkCache(const Network* pNetwork);
    NetworkCache(const NetworkCache&) = delete;
    NetworkCache& operator=(const NetworkCache&) = delete;
    virtual ~NetworkCache();

    // Refills the tie values for the ego and binds the ego-centric tables to
    // it. An ego outside the senders leaves every tie value 0.
    void initialize(int ego);

    const Network* pNetwork() const
    {
        return lpNetwork;
    }

    bool oneModeNetwork() const
    {
        return loneModeNetwork;
    }

    // The value of the tie ego -> j (0 when absent), j a receiver. Read once
    // per alter, so the range is checked in debug builds only.
    int outTieValue(int j) const
    {
        assert(j >= 0 && j < static_cast<int>(loutTieValues.size()));
        return loutTieValues[j];
    }

    // The value of the tie i -> ego (0 when absent), i a sender; one-mode
    // networks only. Checked in debug builds only, like outTieValue.
    int inTieValue(int i) const
    {
        assert(i >= 0 && i < static_cast<int>(linTieValues.size()));
        return linTieValues[i];
    }

    // Both as arrays, indexed like the two above, for reading every alter
    // in one loop; the in-tie array is empty for a network that is not
    // one-mode.
    const int* outTieValues() const
    {
        return loutTieValues.data();
    }

    const int* inTieValues() const
    {
        return linTieValues.data();
    }

    // Zeros, one per sender and per receiver: stands in for an array of
    // counts that a loop over the alters does not read.
    const int* zeros() const
    {
        return lzeros.data();
    }

    int stepType() const
    {
        return lstepType;
    }

    void stepType(int stepType)
    {
        lstepType = stepType;
    }

    // Null where the table does not exist: for a network that is not
    // one-mode only the in-star table exists. The first five are handed on
    // as member-function pointers, hence their common return type.
    EgocentricConfigurationTable* pTwoPathTable() const;
    EgocentricConfigurationTable* pReverseTwoPathTable() const;
    EgocentricConfigurationTable* pInStarTable() const;
    EgocentricConfigurationTable* pOutStarTable() const;
    EgocentricConfigurationTable* pRRTable() const;
    CriticalInStarTable* pCriticalInStarTable() const;
    TwoPathTable* pRFTable() const;
    TwoPathTable* pRBTable() const;
    TwoPathTable* pFRTable() const;
    TwoPathTable* pBRTable() const;
    BetweennessTable* pBetweennessTable() const;

private:
    const Network* lpNetwork;
    bool loneModeNetwork;
    std::vector<int> loutTieValues;
    // Empty for a network that is not one-mode.
    std::vector<int> linTieValues;
    std::vector<int> lzeros;
    // The entries filled at the last initialize, so that the next one clears
    // only those instead of every entry.
    std::vector<int> loutTouched;
    std::vector<int> linTouched;
    int lstepType;
    std::unique_ptr<TwoPathTable> lpTwoPathTable;
    std::unique_ptr<TwoPathTable> lpReverseTwoPathTable;
    std::unique_ptr<TwoPathTable> lpInStarTable;
    std::unique_ptr<TwoPathTable> lpOutStarTable;
    std::unique_ptr<CriticalInStarTable> lpCriticalInStarTable;
    std::unique_ptr<TwoPathTable> lpRRTable;
    std::unique_ptr<TwoPathTable> lpRFTable;
    std::unique_ptr<TwoPathTable> lpRBTable;
    std::unique_ptr<TwoPathTable> lpFRTable;
    std::unique_ptr<TwoPathTable> lpBRTable;
    std::unique_ptr<BetweennessTable> lpBetweennessTable;
};

} // namespace korva

#endif
