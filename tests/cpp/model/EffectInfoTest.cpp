/*
 * Checks that an EffectInfo hands back what it was constructed with. The constructor taking eight
 * values describes a plain effect and leaves the three component pointers null. The one taking
 * three EffectInfo pointers describes an interaction and leaves the internal parameter at zero and
 * the remaining name strings empty. The last test changes the parameter after construction and
 * checks that the other values stay as they were.
 */
#include <gtest/gtest.h>

#include "model/EffectInfo.h"

using namespace korva;

TEST(EffectInfoTest, PlainDescriptionKeepsEveryFieldAndHasNoComponents)
{
    EffectInfo info("friends", "outRate", "rate", 0.75, 2.0, "alcohol", "drugs", "covariate");
    EXPECT_EQ(info.variableName(), "friends");
    EXPECT_EQ(info.effectName(), "outRate");
    EXPECT_EQ(info.effectType(), "rate");
    EXPECT_DOUBLE_EQ(info.parameter(), 0.75);
    EXPECT_DOUBLE_EQ(info.internalEffectParameter(), 2.0);
    EXPECT_EQ(info.interactionName1(), "alcohol");
    EXPECT_EQ(info.interactionName2(), "drugs");
    EXPECT_EQ(info.rateType(), "covariate");
    EXPECT_EQ(info.pEffectInfo1(), nullptr);
    EXPECT_EQ(info.pEffectInfo2(), nullptr);
    EXPECT_EQ(info.pEffectInfo3(), nullptr);
}

TEST(EffectInfoTest, InteractionHasNeutralNamesAndKeepsItsComponents)
{
    EffectInfo first("friends", "density", "eval", 1.0, 0.0, "", "", "");
    EffectInfo second("friends", "recip", "eval", 2.0, 0.0, "", "", "");
    EffectInfo third("friends", "transTrip", "eval", 3.0, 0.0, "", "", "");

    EffectInfo twoWay("friends", "unspInt", "eval", -0.5, &first, &second, nullptr);
    EXPECT_EQ(twoWay.variableName(), "friends");
    EXPECT_EQ(twoWay.effectName(), "unspInt");
    EXPECT_EQ(twoWay.effectType(), "eval");
    EXPECT_DOUBLE_EQ(twoWay.parameter(), -0.5);
    EXPECT_DOUBLE_EQ(twoWay.internalEffectParameter(), 0.0);
    EXPECT_EQ(twoWay.interactionName1(), "");
    EXPECT_EQ(twoWay.interactionName2(), "");
    EXPECT_EQ(twoWay.rateType(), "");
    // The components are compared by address, so an interaction must refer to the caller's objects
    // and not to copies of them.
    EXPECT_EQ(twoWay.pEffectInfo1(), &first);
    EXPECT_EQ(twoWay.pEffectInfo2(), &second);
    EXPECT_EQ(twoWay.pEffectInfo3(), nullptr);

    // The components are passed out of their creation order, so a constructor that swapped or
    // sorted them would fail here.
    EffectInfo threeWay("friends", "unspInt", "endow", 0.25, &third, &first, &second);
    EXPECT_EQ(threeWay.pEffectInfo1(), &third);
    EXPECT_EQ(threeWay.pEffectInfo2(), &first);
    EXPECT_EQ(threeWay.pEffectInfo3(), &second);
}

TEST(EffectInfoTest, SettingTheParameterChangesNothingElse)
{
    EffectInfo info("smoke", "linear", "eval", 1.5, 4.0, "friends", "", "");
    info.parameter(-3.0);
    // The second write replaces the first: 0.125 is read back, not the sum -2.875.
    info.parameter(0.125);
    EXPECT_DOUBLE_EQ(info.parameter(), 0.125);
    EXPECT_EQ(info.variableName(), "smoke");
    EXPECT_EQ(info.effectName(), "linear");
    EXPECT_EQ(info.effectType(), "eval");
    EXPECT_DOUBLE_EQ(info.internalEffectParameter(), 4.0);
    EXPECT_EQ(info.interactionName1(), "friends");
    EXPECT_EQ(info.interactionName2(), "");
    EXPECT_EQ(info.rateType(), "");
}
