/*
 * Writes a group's data as plain text, either to a stream or to the file data.txt. The stream
 * version puts out the observation and actor counts, then the dependent variables, then the four
 * kinds of covariates, calling the helpers for the networks, behaviour values and flags. Most
 * lines carry no label, so a reader depends on the fixed order and on the counts written ahead of
 * the blocks. Numbers use the stream's own formatting, by default six significant digits, so
 * 0.12345678 appears as 0.123457.
 */
#include "rinterface/DataDump.h"

#include <fstream>
#include <stdexcept>

#include "data/ActorSet.h"
#include "data/BehaviorLongitudinalData.h"
#include "data/ChangingCovariate.h"
#include "data/ChangingDyadicCovariate.h"
#include "data/ConstantCovariate.h"
#include "data/ConstantDyadicCovariate.h"
#include "data/Data.h"
#include "data/NetworkLongitudinalData.h"
#include "network/Network.h"
#include "network/TieIterator.h"

namespace korva
{

namespace
{

void printNetwork(const Network* pNetwork, std::ostream& rOut)
{
    rOut << pNetwork->tieCount() << '\n';
    for (TieIterator iter = pNetwork->ties(); iter.valid(); iter.next())
    {
        rOut << iter.ego() << ' ' << iter.alter() << ' ' << iter.value() << '\n';
    }
}

// Flags exist for the periods only; the last observation, which starts no
// period, shows both as 0.
void printFlags(const LongitudinalData* pVariable, int observation, std::ostream& rOut)
{
    // Tested before the flags are asked for, so upOnly and downOnly are not called for the last
    // observation. With 3 observations, 0 and 1 show their flags and 2 shows "0 0".
    const bool period = observation < pVariable->observationCount() - 1;
    rOut << (period && pVariable->upOnly(observation) ? 1 : 0) << ' '
        << (period && pVariable->downOnly(observation) ? 1 : 0) << '\n';
}

// Each observation gives three networks in a fixed order, the ties, the missing ties and the
// structural ties, followed by one line of flags.
void printNetworkData(const NetworkLongitudinalData* pNetwork, int observations,
    std::ostream& rOut)
{
    rOut << "oneMode" << '\n';
    for (int t = 0; t < observations; t++)
    {
        printNetwork(pNetwork->pNetwork(t), rOut);
        printNetwork(pNetwork->pMissingTieNetwork(t), rOut);
        printNetwork(pNetwork->pStructuralTieNetwork(t), rOut);
        printFlags(pNetwork, t, rOut);
    }
}

// All values of an observation precede its missing flags. The similarity mean belongs to the
// variable but is repeated per observation, so 3 actors give 3 + 3 + 1 + 1 = 8 lines each time.
void printBehaviorData(const BehaviorLongitudinalData* pBehavior, int observations,
    std::ostream& rOut)
{
    const int n = pBehavior->n();
    rOut << "behavior" << '\n' << n << '\n';
    for (int t = 0; t < observations; t++)
    {
        for (int actor = 0; actor < n; actor++)
        {
            rOut << actor << ' ' << pBehavior->value(t, actor) << '\n';
        }
        for (int actor = 0; actor < n; actor++)
        {
            rOut << actor << ' ' << (pBehavior->missing(t, actor) ? 1 : 0) << '\n';
        }
        rOut << pBehavior->similarityMean() << '\n';
        printFlags(pBehavior, t, rOut);
    }
}

} // namespace

void printOutData(const Data* pData)
{
    // The path is relative to the working directory, and opening replaces an existing file of that
    // name.
    std::ofstream out("data.txt");
    if (!out)
    {
        // A file that cannot be opened is passed over without an error, so the caller cannot tell
        // that nothing was written.
        return;
    }
    printOutData(pData, out);
}

// Every covariate block runs over the covariate's own actors, which are the
// actors of the first dependent variable in any group that the dump suits.
void printOutData(const Data* pData, std::ostream& rOut)
{
    const int observations = pData->observationCount();
    const std::vector<LongitudinalData*>& rVariables = pData->rDependentVariableData();
    rOut << observations << '\n';
    // The test for an empty list is needed because front() on an empty vector is undefined.
    rOut << (rVariables.empty() ? 0 : rVariables.front()->n()) << '\n';

    for (const LongitudinalData* pVariable : rVariables)
    {
        rOut << pVariable->name() << '\n';
        // Without observations a variable is reduced to its name, and its class is not examined.
        if (observations <= 0)
        {
            continue;
        }
        if (auto pNetwork = dynamic_cast<const NetworkLongitudinalData*>(pVariable))
        {
            printNetworkData(pNetwork, observations, rOut);
        }
        else if (auto pBehavior = dynamic_cast<const BehaviorLongitudinalData*>(pVariable))
        {
            printBehaviorData(pBehavior, observations, rOut);
        }
        else
        {
            // Thrown in the middle of the dump: what was written before stays in the stream.
            throw std::domain_error("Unexpected class of dependent variable");
        }
    }

    for (const ConstantCovariate* pCovariate : pData->rConstantCovariates())
    {
        const int n = pCovariate->covariateN();
        rOut << pCovariate->name() << '\n' << "constantcovariate" << '\n' << n << '\n';
        for (int actor = 0; actor < n; actor++)
        {
            rOut << actor << ' ' << pCovariate->value(actor) << '\n';
        }
        for (int actor = 0; actor < n; actor++)
        {
            rOut << actor << ' ' << (pCovariate->missing(actor) ? 1 : 0) << '\n';
        }
        rOut << pCovariate->similarityMean() << '\n' << pCovariate->range() << '\n';
    }

    for (const ChangingCovariate* pCovariate : pData->rChangingCovariates())
    {
        const int n = pCovariate->covariateN();
        rOut << pCovariate->name() << '\n' << "changingcovariate" << '\n' << n << '\n';
        // The group's periods, one fewer than its observations, set the range, and periodCount()
        // keeps p within the covariate. With 4 observations p runs from 0 to 2.
        for (int p = 0; n > 0 && p < observations - 1 && p < pCovariate->periodCount(); p++)
        {
            for (int actor = 0; actor < n; actor++)
            {
                rOut << actor << ' ' << pCovariate->value(actor, p) << '\n';
            }
            for (int actor = 0; actor < n; actor++)
            {
                rOut << actor << ' ' << (pCovariate->missing(actor, p) ? 1 : 0) << '\n';
            }
        }
        rOut << pCovariate->similarityMean() << '\n' << pCovariate->range() << '\n';
    }

    for (const ConstantDyadicCovariate* pCovariate : pData->rConstantDyadicCovariates())
    {
        const int rows = pCovariate->pFirstActorSet()->n();
        const int columns = pCovariate->pSecondActorSet()->n();
        rOut << pCovariate->name() << '\n' << "constantdyadiccovariate" << '\n' << rows << '\n';
        for (int i = 0; i < rows; i++)
        {
            // Value and missing flag alternate for each dyad, unlike the actor covariates, where
            // all the values come first. A 2 x 3 covariate gives 12 lines; only its row count is
            // written ahead of them.
            for (int j = 0; j < columns; j++)
            {
                rOut << i << ' ' << j << ' ' << pCovariate->value(i, j) << '\n';
                rOut << i << ' ' << j << ' ' << (pCovariate->missing(i, j) ? 1 : 0) << '\n';
            }
        }
        rOut << pCovariate->mean() << '\n';
    }

    for (const ChangingDyadicCovariate* pCovariate : pData->rChangingDyadicCovariates())
    {
        const int rows = pCovariate->pFirstActorSet()->n();
        const int columns = pCovariate->pSecondActorSet()->n();
        rOut << pCovariate->name() << '\n' << "changingdyadiccovariate" << '\n' << rows << '\n';
        // The slot of the last observation, which starts no period, is left out even where the
        // covariate has one.
        for (int p = 0; rows > 0 && p < observations - 1 && p < pCovariate->slotCount(); p++)
        {
            for (int i = 0; i < rows; i++)
            {
                for (int j = 0; j < columns; j++)
                {
                    rOut << i << ' ' << j << ' ' << pCovariate->value(i, j, p) << '\n';
                    rOut << i << ' ' << j << ' ' << (pCovariate->missing(i, j, p) ? 1 : 0)
                        << '\n';
                }
            }
        }
        rOut << pCovariate->mean() << '\n';
    }
}

} // namespace korva
