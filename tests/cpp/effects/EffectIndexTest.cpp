// The factory against the index of short names: every name makes the class
// the index gives, with the index's fixed arguments. The arguments show in
// behaviour: the factory's effect gives the same contributions and
// statistics on a small group as the class built directly with the
// index's arguments, and the variants of one class differ there, so the
// comparison tells them apart.
#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "effects/BehaviorEffect.h"
#include "effects/ContinuousEffect.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/EffectIndexTestSupport.h"
#include "effects/NetworkEffect.h"
#include "effects/generic/GenericNetworkEffect.h"

using namespace korva;
using indextest::Build;
using indextest::IndexGroup;
using indextest::IndexRow;

namespace
{

std::string className(const Effect& effect)
{
    int status = 0;
    char* pName = abi::__cxa_demangle(typeid(effect).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? pName : typeid(effect).name();
    std::free(pName);
    return name;
}

// The variable on which an effect of this kind is used.
std::string variableOf(const Effect& effect)
{
    if (dynamic_cast<const NetworkEffect*>(&effect))
    {
        return "net";
    }
    if (dynamic_cast<const BehaviorEffect*>(&effect))
    {
        return "beh";
    }
    return dynamic_cast<const ContinuousEffect*>(&effect) ? "cnt" : "none";
}

std::string variableOf(IndexGroup& group, const std::string& name, Build build)
{
    std::unique_ptr<Effect> pEffect(build(group.info(name, "net")));
    return variableOf(*pEffect);
}

std::string domainErrorOf(const EffectFactory& factory, const EffectInfo* pInfo)
{
    try
    {
        std::unique_ptr<Effect> pEffect(factory.createEffect(pInfo));
    }
    catch (const std::domain_error& e)
    {
        return e.what();
    }
    return "no domain_error";
}

// A name's effect from the factory and from the index's build, used on the
// group.
struct Built
{
    std::string name;
    Build build;
    std::string className;
    IndexGroup::Use use;
};

// Checks the factory's effect of the name on the variable against the
// build and returns what both gave; false when they could not be compared.
bool compareWithIndex(IndexGroup& group, const EffectFactory& factory, const std::string& name,
    const std::string& variable, Build build, Built& rBuilt)
{
    const EffectInfo* pInfo = group.info(name, variable);
    std::unique_ptr<Effect> pMade;
    try
    {
        pMade.reset(factory.createEffect(pInfo));
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << name << " on " << variable << ": " << e.what();
        return false;
    }
    if (!pMade)
    {
        ADD_FAILURE() << name << " on " << variable << ": no effect";
        return false;
    }
    EXPECT_EQ(pMade->pEffectInfo(), pInfo) << name;
    std::unique_ptr<Effect> pExpected(build(pInfo));
    EXPECT_EQ(className(*pMade), className(*pExpected)) << name << " on " << variable;
    try
    {
        rBuilt = Built{name, build, className(*pExpected), group.use(*pExpected, variable)};
        EXPECT_TRUE(group.use(*pMade, variable) == rBuilt.use)
            << name << " on " << variable << ": not the index's arguments of "
            << rBuilt.className;
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << name << " on " << variable << " could not be used: " << e.what();
        return false;
    }
    return true;
}

// Names of one class with other arguments must give something else on the
// group, or the comparison with the index could not tell them apart.
void expectVariantsDiffer(const std::vector<Built>& built)
{
    for (std::size_t a = 0; a < built.size(); a++)
    {
        for (std::size_t b = a + 1; b < built.size(); b++)
        {
            if (built[a].className == built[b].className && built[a].build != built[b].build)
            {
                EXPECT_FALSE(built[a].use == built[b].use)
                    << built[a].name << " and " << built[b].name << " look alike on the group";
            }
        }
    }
}

} // namespace

TEST(EffectIndexTest, TheIndexHoldsEveryNameOnce)
{
    std::set<std::string> names;
    for (const IndexRow& row : indextest::indexRows())
    {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
    // With the two replaced names, the 432 names of the vocabulary.
    EXPECT_EQ(names.size() + 2, 432u);
    std::size_t generic = 0;
    for (const IndexRow& row : indextest::indexRows())
    {
        generic += row.build == indextest::GENERIC;
    }
    EXPECT_EQ(generic, 132u);
}

TEST(EffectIndexTest, EveryNameMakesItsClassWithItsArguments)
{
    IndexGroup group;
    EffectFactory factory(&group.data());
    std::vector<Built> built;
    for (const IndexRow& row : indextest::indexRows())
    {
        if (row.build == indextest::GENERIC)
        {
            std::unique_ptr<Effect> pMade;
            try
            {
                pMade.reset(factory.createEffect(group.info(row.name, "net")));
                ASSERT_NE(pMade, nullptr) << row.name;
                EXPECT_EQ(className(*pMade), "korva::GenericNetworkEffect") << row.name;
                group.use(*pMade, "net");
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << row.name << ": " << e.what();
            }
            continue;
        }
        try
        {
            Built one;
            if (compareWithIndex(group, factory, row.name,
                    variableOf(group, row.name, row.build), row.build, one))
            {
                built.push_back(one);
            }
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << row.name << ": " << e.what();
        }
    }
    expectVariantsDiffer(built);
}

// Names that differ only in what the model gives them build the same
// object; for the generic compositions this is the only check of it here.
TEST(EffectIndexTest, NamesOfOneObjectAgree)
{
    IndexGroup group;
    EffectFactory factory(&group.data());
    const std::vector<std::vector<const char*>> sameObject = {{"gwesp", "gwespFF"},
        {"gwespMix", "gwespFBMix"}, {"threshold", "threshold2", "threshold3", "threshold4"},
        {"outTrunc", "outTrunc2"}, {"outMore", "outMore2", "outMore3"},
        {"outThreshold", "outThreshold2"}, {"antiInIso2", "in2Plus"}, {"cycle4", "sharedPop"}};
    for (const std::vector<const char*>& names : sameObject)
    {
        const std::string variable = names[0] == std::string("threshold") ? "beh" : "net";
        std::unique_ptr<Effect> pFirst(factory.createEffect(group.info(names[0], variable)));
        const IndexGroup::Use first = group.use(*pFirst, variable);
        for (std::size_t k = 1; k < names.size(); k++)
        {
            std::unique_ptr<Effect> pOther(factory.createEffect(group.info(names[k], variable)));
            EXPECT_EQ(className(*pOther), className(*pFirst)) << names[k];
            EXPECT_TRUE(group.use(*pOther, variable) == first) << names[0] << ", " << names[k];
        }
    }
}

TEST(EffectIndexTest, TenNamesDependOnTheKindOfTheVariable)
{
    IndexGroup group;
    EffectFactory factory(&group.data());
    std::vector<Built> built;
    for (const indextest::VariantRow& row : indextest::variantRows())
    {
        Built one;
        if (compareWithIndex(group, factory, row.name, "cnt", row.continuous, one))
        {
            built.push_back(one);
        }
        if (row.other)
        {
            compareWithIndex(group, factory, row.name, variableOf(group, row.name, row.other), row.other, one);
            continue;
        }
        for (const char* variable : {"net", "beh"})
        {
            std::unique_ptr<Effect> pMade(factory.createEffect(group.info(row.name, variable)));
            EXPECT_EQ(pMade, nullptr) << row.name << " on " << variable;
        }
    }
    expectVariantsDiffer(built);
    EXPECT_EQ(built.size(), 10u);

    // Continuous classes whatever the variable, and GMM names that never make
    // continuous ones.
    const std::pair<const char*, const char*> fixed[] = {{"nonrecipDeg", "beh"},
        {"isolateOut", "net"}, {"intercept", "beh"}, {"feedback", "net"}, {"wiener", "beh"},
        {"avAlt_gmm", "cnt"}, {"maxAlt_gmm", "cnt"}, {"minAlt_gmm", "cnt"}};
    for (const auto& entry : fixed)
    {
        Build build = nullptr;
        for (const IndexRow& row : indextest::indexRows())
        {
            build = row.name == std::string(entry.first) ? row.build : build;
        }
        ASSERT_NE(build, nullptr) << entry.first;
        const EffectInfo* pInfo = group.info(entry.first, entry.second);
        std::unique_ptr<Effect> pMade(factory.createEffect(pInfo));
        std::unique_ptr<Effect> pExpected(build(pInfo));
        ASSERT_NE(pMade, nullptr) << entry.first;
        EXPECT_EQ(className(*pMade), className(*pExpected))
            << entry.first << " on " << entry.second;
    }
}

TEST(EffectIndexTest, ReplacedAndUnknownNamesFail)
{
    IndexGroup group;
    EffectFactory factory(&group.data());
    EXPECT_EQ(domainErrorOf(factory, group.info("cycle4ND", "net")),
        "effect shortName cycle4ND replaced by cycle4; please change your code");
    EXPECT_EQ(domainErrorOf(factory, group.info("AltsAvAlt", "beh")),
        "Effect AltsAvAlt renamed to avXAlt");

    // Names are matched whole and case-sensitively: every name of the index
    // with its first letter's case changed, one character more or one less
    // is unknown unless it is itself a name.
    std::set<std::string> vocabulary = {"cycle4ND", "AltsAvAlt"};
    for (const IndexRow& row : indextest::indexRows())
    {
        vocabulary.insert(row.name);
    }
    for (const std::string& name : vocabulary)
    {
        std::string otherCase = name;
        otherCase[0] = std::isupper(static_cast<unsigned char>(name[0])) ?
            std::tolower(static_cast<unsigned char>(name[0])) :
            std::toupper(static_cast<unsigned char>(name[0]));
        for (const std::string& near : {otherCase, name + "x", name.substr(0, name.size() - 1),
                 " " + name})
        {
            if (vocabulary.count(near) == 0)
            {
                for (const char* variable : {"net", "beh", "cnt"})
                {
                    EXPECT_EQ(domainErrorOf(factory, group.info(near, variable)),
                        "Unexpected effect name: " + near);
                }
            }
        }
    }
    for (const char* name : {"totSim_gmm", "BasicRate", "Rate", "unspInt", ""})
    {
        EXPECT_EQ(domainErrorOf(factory, group.info(name, "net")),
            std::string("Unexpected effect name: ") + name);
    }
}
