// The effects that sum a whole ministep's contributions in a loop of their
// own (addContributions without a virtual call per alter) give exactly what
// their calculateContribution gives alter by alter, for every ego.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effects/CovariateEffectTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/StructuralEffectTestSupport.h"
#include "model/tables/TableTestSupport.h"
#include "network/Network.h"

namespace
{

using covariatetest::CovariateSetup;
using covariatetest::RandomAttributes;
using covariatetest::randomAttributes;
using structuraltest::EffectSetup;
using structuraltest::expectBulkContributions;

struct BulkCase
{
    const char* name;
    double parameter;
    // Whether the effect reads an actor attribute.
    bool attribute;
    // Whether it applies to a network that is not one-mode.
    bool twoMode;
};

const BulkCase BULK_CASES[] = {
    {"transTies", 0, false, false},
    {"transMedTrip", 0, false, false},
    {"transRecTrip", 0, false, false},
    {"cycle3", 0, false, false},
    {"inPopSqrt", 0, false, true},
    {"outPop", 0, false, false},
    {"outPopSqrt", 0, false, false},
    {"inAct", 0, false, false},
    {"inActSqrt", 0, false, false},
    {"outActSqrt", 0, false, true},
    {"reciAct", 0, false, false},
    {"reciAct", 2, false, false},
    {"outIso", 0, false, true},
    {"isolateNet", 0, false, false},
    {"antiIso", 0, false, false},
    {"antiInIso2", 0, false, true},
    {"gwespFF", 69, false, false},
    {"gwespBB", 69, false, false},
    {"gwespFB", 30, false, false},
    {"egoX", 0, true, false},
    {"egoSqX", 0, true, false},
    {"altX", 0, true, false},
    {"altSqX", 0, true, false},
    {"simX", 0, true, false},
    {"simRecipX", 0, true, false},
    {"sameX", 0, true, false},
    {"sameXRecip", 0, true, false},
    {"unequalX", 0, true, false},
    {"egoXaltX", 0, true, false},
    {"diffX", 0, true, false},
    {"absDiffX", 0, true, false},
    {"egoPlusAltX", 0, true, false},
    {"higher", 0, true, false},
};

// One-mode: covariates with missing values (the changing one at both
// periods, whose values differ) and a behaviour variable, which is read
// where it lives rather than from a copy. Two-mode: the degree effects that
// apply there.
TEST(BulkContributionsTest, EqualOwnContributionsForEveryEgo)
{
    const int n = 9;
    RandomAttributes attributes = randomAttributes(n, 57, true);
    CovariateSetup& setup = *attributes.pSetup;
    struct Binding
    {
        const char* attribute;
        int period;
    };
    const Binding bindings[] = {{"cst", 0}, {"chg", 0}, {"chg", 1}, {"beh", 0}};

    EffectSetup twoMode(n, 5, false);
    std::mt19937 rng(58);
    tabletest::fillRandomly(twoMode.network(), 0.4, 0, rng);

    for (const BulkCase& row : BULK_CASES)
    {
        for (const Binding& binding : bindings)
        {
            if (!row.attribute && binding.period > 0)
                continue;
            const std::string attribute = row.attribute ? binding.attribute : "";
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.parameter) + " on '" +
                attribute + "', period " + std::to_string(binding.period));
            std::unique_ptr<korva::NetworkEffect> effect =
                setup.effect(row.name, attribute, row.parameter, binding.period);
            for (int ego = 0; ego < n; ego++)
            {
                setup.prepare(*effect, ego);
                expectBulkContributions(*effect, setup.current(), ego);
            }
            if (!row.attribute)
                break;
        }
        if (row.twoMode)
        {
            SCOPED_TRACE(std::string(row.name) + " two-mode");
            std::unique_ptr<korva::NetworkEffect> effect = twoMode.effect(row.name, row.parameter);
            for (int ego = 0; ego < n; ego++)
            {
                twoMode.prepare(*effect, ego);
                expectBulkContributions(*effect, twoMode.network(), ego);
            }
        }
    }
}

} // namespace
