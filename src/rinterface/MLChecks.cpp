/*
 * Raises errors for data and parameters that maximum likelihood cannot use: networks with
 * settings, and basic rates that are not positive. The checks change nothing and stop at the first
 * problem, naming the group, the variable and, for a rate, the period. checkBasicRates goes
 * through all periods by calling checkPeriodBasicRates, which can also be called for one period
 * with the effects, so that the message can point to the element of theta.
 */
#include "rinterface/MLChecks.h"

#include <vector>

#include "data/BehaviorLongitudinalData.h"
#include "data/Data.h"
#include "data/LongitudinalData.h"
#include "data/NetworkLongitudinalData.h"
#include "data/SettingInfo.h"
#include "model/Model.h"
#include "rinterface/EffectRoutines.h"
#include "rinterface/Periods.h"
#include "utils/RError.h"
#include "utils/Utils.h"

namespace korva
{

namespace
{

std::string groupName(int group)
{
    return "group " + std::to_string(group + 1);
}

// The number of theta's element (from 1) that holds the basic rate of the
// variable in the period, 0 when no frame row holds it.
int basicRateElement(SEXP effects, const std::string& name, int group, int period)
{
    if (TYPEOF(effects) != VECSXP || XLENGTH(effects) == 0)
    {
        return 0;
    }
    // The column positions are taken from the first frame and used for all of them, so the frames
    // must share one layout.
    const EffectColumns columns = getColNosOfFirstFrame(effects, "effects");
    int element = 0;
    for (R_xlen_t f = 0; f < XLENGTH(effects); f++)
    {
        const EffectsFrame frame(VECTOR_ELT(effects, f), columns,
            "effects: frame " + std::to_string(f + 1));
        for (int row = 0; row < frame.rows(); row++)
        {
            // Counts every row, matching or not, because theta has one element per row across the
            // frames in order. If the first frame has 4 rows, the third row of the second is
            // element 7.
            element++;
            if (frame.stringValue(EffectColumns::TYPE, row) == "rate" &&
                frame.stringValue(EffectColumns::SHORT_NAME, row) == "Rate" &&
                frame.stringValue(EffectColumns::SETTING, row).empty() &&
                frame.stringValue(EffectColumns::NAME, row) == name &&
                frame.integerValue(EffectColumns::GROUP, row) == group + 1 &&
                frame.integerValue(EffectColumns::PERIOD, row) == period + 1)
            {
                return element;
            }
        }
    }
    return 0;
}

} // namespace

void refuseSettings(const GroupList& rGroups, const std::string& routine)
{
    for (std::size_t g = 0; g < rGroups.size(); g++)
    {
        for (LongitudinalData* pVariable : rGroups[g]->rDependentVariableData())
        {
            const NetworkLongitudinalData* pNetwork =
                dynamic_cast<const NetworkLongitudinalData*>(pVariable);
            // The cast gives null for a variable that is not a network, and such a variable has no
            // settings to refuse.
            if (!pNetwork || pNetwork->rSettingNames().empty())
            {
                continue;
            }
            std::string names;
            for (const SettingInfo& rInfo : pNetwork->rSettingNames())
            {
                // Gives a list such as 'a', 'b': the first name adds only the opening quote, later
                // ones a comma as well.
                names += (names.empty() ? "'" : ", '") + rInfo.getId() + "'";
            }
            throw RError(routine + ": " + groupName(static_cast<int>(g)) + ": network '" +
                pNetwork->name() + "' has the settings " + names +
                ": settings are not implemented for maximum likelihood");
        }
    }
}

void checkBasicRates(const GroupList& rGroups, const Model* pModel,
    const std::string& routine)
{
    for (std::size_t g = 0; g < rGroups.size(); g++)
    {
        for (int k = 0; k < periodCount(rGroups[g]); k++)
        {
            // Without effects, basicRateElement returns 0 and the message leaves out the element
            // of theta.
            checkPeriodBasicRates(rGroups, pModel, static_cast<int>(g), k, R_NilValue, routine);
        }
    }
}

void checkPeriodBasicRates(const GroupList& rGroups, const Model* pModel, int group, int period,
    SEXP effects, const std::string& routine)
{
    for (LongitudinalData* pVariable : rGroups[group]->rDependentVariableData())
    {
        // Only networks and behavior variables are checked here; other kinds of dependent variable
        // are passed over.
        if (!dynamic_cast<NetworkLongitudinalData*>(pVariable) &&
            !dynamic_cast<BehaviorLongitudinalData*>(pVariable))
        {
            continue;
        }
        const double rate = pModel->basicRateParameter(pVariable, period);
        // Written as a test for the good case, so that a NaN rate, for which every comparison is
        // false, ends in the error together with zero and negative rates.
        if (rate > 0)
        {
            continue;
        }
        const int element = basicRateElement(effects, pVariable->name(), group, period);
        throw RError(routine + ": " + (element > 0 ? "theta: element " +
                std::to_string(element) + ", " : std::string()) +
            "the basic rate parameter of '" + pVariable->name() + "' in " + groupName(group) +
            ", period " + std::to_string(period + 1) + ": " + numberText(rate) +
            " is not positive");
    }
}

} // namespace korva
