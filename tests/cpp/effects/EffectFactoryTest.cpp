/*
 * Checks which effect objects the factory makes from short names, how it rejects names it cannot
 * make, and which GMM group each name falls into. The first two tests build a small data set, wrap
 * it in a factory and pass in an effect description; the result is either an owned effect to be
 * inspected or the text of a domain error. Class checks go through function pointers, so a single
 * table can pair a name with both a type and its constructor flags. The group test needs no
 * factory or data, because it only uses static members of the factory class.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ActorSet.h"
#include "data/Data.h"
#include "effects/network/AgreementTransitivityEffect.h"
#include "effects/network/DensityEffect.h"
#include "effects/Effect.h"
#include "effects/EffectFactory.h"
#include "effects/network/RealTransitivityEffect.h"
#include "effects/network/ReciprocityEffect.h"
#include "effects/network/ReciprocityGMMEffect.h"
#include "effects/network/ThreeCyclesEffect.h"
#include "effects/network/TransitiveMediatedTripletsEffect.h"
#include "effects/network/TransitiveReciprocatedTriplets2Effect.h"
#include "effects/network/TransitiveReciprocatedTripletsEffect.h"
#include "effects/network/TransitiveTiesEffect.h"
#include "effects/network/TransitiveTriadsEffect.h"
#include "effects/network/TransitiveTripletsEffect.h"
#include "model/EffectInfo.h"

using namespace korva;

namespace
{

// The factory receives a pointer to the data member, so a Group has to be declared before the
// factory that uses it and is then destroyed after it. The network and the continuous variable
// share one actor set of four, which gives the tests two kinds of variable to name.
struct Group
{
    Group() : data(2)
    {
        ActorSet* pActors = data.createActorSet("actors", 4);
        data.createOneModeNetworkData("friends", pActors);
        data.createContinuousData("income", pActors);
    }

    Data data;
};

// A plain function pointer type lets instantiations of different templates sit side by side as
// values of one map.
typedef bool (*ClassCheck)(const Effect*);

// The dynamic cast also accepts classes derived from EffectClass, so this proves "is a kind of",
// not an exact type. A null pointer gives false.
template<class EffectClass>
bool isA(const Effect* pEffect)
{
    return dynamic_cast<const EffectClass*>(pEffect) != nullptr;
}

// Three names yield the same class, so the class alone cannot tell them apart; the type number
// does. For "realrecip" the check holds only when type() returns 1, and an effect built for
// "newrecip", with type 0, would fail it.
template<int type>
bool reciprocityGMM(const Effect* pEffect)
{
    const ReciprocityGMMEffect* p = dynamic_cast<const ReciprocityGMMEffect*>(pEffect);
    // The pointer is tested first, so an effect of another class gives false and type() is not
    // called through null.
    return p && p->type() == type;
}

// Both flags must match as well as the class. For "transTrip1" the pair is true and false, so an
// effect with both flags true, which is what "transTrip" expects, is rejected.
template<bool twoPaths, bool inStars>
bool transitiveTriplets(const Effect* pEffect)
{
    const TransitiveTripletsEffect* p = dynamic_cast<const TransitiveTripletsEffect*>(pEffect);
    return p && p->twoPaths() == twoPaths && p->inStars() == inStars;
}

// Turns the outcome of a creation into text, so a test can compare messages with a single
// EXPECT_EQ. An exception of a type not derived from std::domain_error is not caught here and
// leaves through the calling test.
std::string domainErrorOf(const EffectFactory& factory, const EffectInfo& info)
{
    try
    {
        // Ownership is taken at once, so an effect that is unexpectedly created is deleted before
        // the function goes on to return its fallback text.
        std::unique_ptr<Effect> pEffect(factory.createEffect(&info));
    }
    catch (const std::domain_error& e)
    {
        return e.what();
    }
    // This text differs from the messages the tests expect, so a creation that succeeds shows up
    // as a failed comparison.
    return "no domain_error";
}

// The constructor takes the variable before the name, the reverse of this helper's parameters. The
// 0.25 is the value the first test reads back through parameter().
EffectInfo plain(const std::string& name, const std::string& variable = "friends")
{
    return EffectInfo(variable, name, "eval", 0.25, 0, "", "", "");
}

} // namespace

TEST(EffectFactoryTest, FirstNamesMakeTheirClasses)
{
    const std::map<std::string, ClassCheck> cases = {
        {"recip", &isA<ReciprocityEffect>},
        {"cycle3", &isA<ThreeCyclesEffect>},
        {"density", &isA<DensityEffect>},
        {"newrecip", &reciprocityGMM<0>},
        {"realrecip", &reciprocityGMM<1>},
        {"persistrecip", &reciprocityGMM<2>},
        {"transTrip", &transitiveTriplets<true, true>},
        {"transTrip1", &transitiveTriplets<true, false>},
        {"transTrip2", &transitiveTriplets<false, true>},
        {"realtrans", &isA<RealTransitivityEffect>},
        {"transTies", &isA<TransitiveTiesEffect>},
        {"agreetrans", &isA<AgreementTransitivityEffect>},
        {"transTriads", &isA<TransitiveTriadsEffect>},
        {"transMedTrip", &isA<TransitiveMediatedTripletsEffect>},
        {"transRecTrip", &isA<TransitiveReciprocatedTripletsEffect>},
        {"transRecTrip2", &isA<TransitiveReciprocatedTriplets2Effect>},
    };
    // A std::map silently drops an initializer entry whose key is already present. With a name
    // listed twice the size would be 15, and this stops the test instead of letting a case vanish
    // unnoticed.
    ASSERT_EQ(cases.size(), 16u);

    Group group;
    EffectFactory factory(&group.data);
    for (const auto& entry : cases)
    {
        // The variable's kind does not matter to these names.
        for (const char* variable : {"friends", "income"})
        {
            // The effect keeps the address of this object, as the pEffectInfo() check below shows.
            // Declaring it before the unique_ptr means it is destroyed after the effect.
            EffectInfo info = plain(entry.first, variable);
            std::unique_ptr<Effect> pEffect(factory.createEffect(&info));
            // This is an assertion and not an expectation because the lines below dereference the
            // pointer.
            ASSERT_NE(pEffect, nullptr) << entry.first;
            EXPECT_TRUE(entry.second(pEffect.get())) << entry.first;
            // Addresses are compared, so an effect holding an equal copy of the description would
            // fail.
            EXPECT_EQ(pEffect->pEffectInfo(), &info) << entry.first;
            // Exact comparison is sound here because 0.25 is a power of two and has an exact
            // binary representation.
            EXPECT_EQ(pEffect->parameter(), 0.25) << entry.first;
        }
    }
}

TEST(EffectFactoryTest, UnknownAndRetiredNamesFail)
{
    Group group;
    EffectFactory factory(&group.data);
    // Exact, case-sensitive matching: neighbours of known names fail, as do
    // names that have a GMM group but no effect.
    for (const char* name :
        {"Density", "recip ", " recip", "densitx", "transTrip3", "transrectrip2", "", "rec",
            "totSim_gmm", "BasicRate"})
    {
        EffectInfo info = plain(name);
        // The name is echoed unchanged, including its spaces: " recip" gives two spaces after the
        // colon, and the empty name leaves the message ending in the space of the prefix.
        EXPECT_EQ(domainErrorOf(factory, info), std::string("Unexpected effect name: ") + name);
    }

    // Retired names get messages of their own that point to the replacement, not the general text
    // for unexpected names, so each full message is spelled out.
    EffectInfo cycle4ND = plain("cycle4ND");
    EXPECT_EQ(domainErrorOf(factory, cycle4ND),
        "effect shortName cycle4ND replaced by cycle4; please change your code");
    EffectInfo altsAvAlt = plain("AltsAvAlt");
    EXPECT_EQ(domainErrorOf(factory, altsAvAlt), "Effect AltsAvAlt renamed to avXAlt");

}

TEST(EffectFactoryTest, GmmGroups)
{
    // Several names may lead to one group, and the group need not resemble the name: "simX",
    // "simX_gmm", "totSim" and "totSim_gmm" all give "simX", while "outdeg" gives "egoX".
    const std::map<std::string, std::string> expected = {
        {"recip", "recip"}, {"newrecip", "recip"}, {"realrecip", "recip"},
        {"persistrecip", "recip"}, {"transTrip", "transTrip"}, {"egoX", "egoX"},
        {"egoX_gmm", "egoX"}, {"outdeg", "egoX"}, {"simX", "simX"}, {"simX_gmm", "simX"},
        {"totSim", "simX"}, {"totSim_gmm", "simX"}, {"avSim_gmm", "avSim"},
        {"avAlt_gmm", "avAlt"}, {"totAlt_gmm", "totAlt"}, {"maxAlt_gmm", "maxAlt"},
        {"minAlt_gmm", "minAlt"}, {"crprod_gmm", "crprod"}, {"from_gmm", "from"},
        {"to_gmm", "to"}};
    // Whole maps are compared, so an extra entry fails just as a missing or altered one does. The
    // stored map and a freshly built one are both checked, which ties the static member to the
    // function's result.
    EXPECT_EQ(EffectFactory::GMM_GROUPS, expected);
    EXPECT_EQ(EffectFactory::init_groups(), expected);

    // Covers three outcomes of the lookup: a name in the table gives its group, as "outdeg" gives
    // "egoX"; a name outside it gives itself, as "density" does; and "BasicRate" gives an empty
    // group. The last depends on case, since "basicRate" comes back as itself.
    const std::map<std::string, std::string> groups = {{"BasicRate", ""},
        {"crprod_gmm", "crprod"}, {"totSim_gmm", "simX"}, {"outdeg", "egoX"},
        {"density", "density"}, {"basicRate", "basicRate"}, {"", ""}};
    for (const auto& entry : groups)
    {
        EffectInfo info = plain(entry.first);
        EXPECT_EQ(EffectFactory::gmmGroup(&info), entry.second) << entry.first;
    }
}
