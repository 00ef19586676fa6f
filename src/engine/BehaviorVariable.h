#ifndef KORVA_ENGINE_BEHAVIORVARIABLE_H
#define KORVA_ENGINE_BEHAVIORVARIABLE_H

#include <vector>

#include "engine/DependentVariable.h"

namespace korva
{

class BehaviorChange;
class BehaviorEffect;
class BehaviorLongitudinalData;
class Function;
class MiniStep;
class SimulationActorSet;

// The simulated form of one discrete behaviour variable: an integer value
// per actor that a ministep of the actor moves by -1, 0 or +1, with
// multinomial-logit probabilities from the evaluation, endowment (decreases)
// and creation (increases) functions.
//
// The contribution rows are indexed by difference + 1. After a probability
// computation the rows of an option that is not possible hold NaN for every
// effect; the entries that do not apply (no change; endowment for an
// increase; creation for a decrease) hold 0. All rows are allocated once,
// so a ministep allocates nothing but the optional change-contribution map.
class BehaviorVariable : public DependentVariable
{
public:
    BehaviorVariable(BehaviorLongitudinalData* pData, EpochSimulation* pSimulation);
    ~BehaviorVariable() override;

    int m() const override;
    LongitudinalData* pData() const override;
    bool behaviorVariable() const override;
    int behaviorModelType() const override;
    void initialize(int period) override;
    void makeChange(int actor) override;
    void setLeaverBack(const SimulationActorSet* pActorSet, int actor) override;
    double probability(MiniStep* pMiniStep) override;
    bool validMiniStep(const MiniStep* pMiniStep, bool checkUpOnlyDownOnly = true) override;
    bool missing(const MiniStep* pMiniStep) const override;
    bool structural(const MiniStep* pMiniStep) const override;
    MiniStep* randomMiniStep(int ego) override;
    // Type 2: staying at a bound of the range weighs twice.
    virtual bool behaviorModelTypeABSORB() const;

    BehaviorLongitudinalData* pBehaviorData() const
    {
        return lpData;
    }

    int value(int actor) const
    {
        return lvalues[actor];
    }

    void value(int actor, int value)
    {
        lvalues[actor] = value;
    }

    // One value per actor, owned by the variable.
    const int* values() const
    {
        return lvalues.data();
    }

    double centeredValue(int actor) const;
    double similarity(int a, int b) const;
    int range() const;
    double similarityMean() const;
    bool structural(int actor) const;
    bool missingStartValue(int actor) const;

    void behaviorModelType(int type)
    {
        lbehaviorModelType = type;
    }

    int ego() const
    {
        return lego;
    }

    // The choice of the ego: the probabilities of -1, 0, +1, the flags and
    // the contribution rows. The simulation's cache must be initialised for
    // the ego first.
    void calculateProbabilities(int ego);
    double totalEvaluationContribution(int actor, int difference);
    double totalEndowmentContribution(int actor, int difference);
    double totalCreationContribution(int actor, int difference);
    void accumulateScores(int option, bool upPossible, bool downPossible) const;
    void accumulateDerivatives() const;
    void preprocessEffects(const Function* pFunction);
    void preprocessEgo();

    // Results of the last probability computation.
    double choiceProbability(int difference) const
    {
        return lprobabilities[difference + 1];
    }

    bool upPossible() const
    {
        return lupPossible;
    }

    bool downPossible() const
    {
        return ldownPossible;
    }

    double evaluationContribution(int difference, int effect) const
    {
        return levaluationContributions[difference + 1][effect];
    }

    double endowmentContribution(int difference, int effect) const
    {
        return lendowmentContributions[difference + 1][effect];
    }

    double creationContribution(int difference, int effect) const
    {
        return lcreationContributions[difference + 1][effect];
    }

private:
    typedef std::vector<double> Row;

    // The effects of the three functions as behaviour effects, taken from
    // the functions once they are filled.
    void bindEffects();
    double totalContribution(const std::vector<BehaviorEffect*>& rEffects, Row* pRows,
        int actor, int difference);
    void addOneSidedScores(const std::vector<BehaviorEffect*>& rEffects, const Row& rRow,
        bool chosen, bool possible, double probability, const char* message) const;
    // The ego of a ministep of this variable; std::invalid_argument for any
    // other ministep and std::out_of_range for an actor outside the set.
    const BehaviorChange* behaviorChange(const MiniStep* pMiniStep) const;
    void checkActor(int actor) const;
    void checkProbabilities() const;

    BehaviorLongitudinalData* lpData;
    std::vector<int> lvalues;
    Row levaluationContributions[3];
    Row lendowmentContributions[3];
    Row lcreationContributions[3];
    double lprobabilities[3];
    bool lupPossible;
    bool ldownPossible;
    int lego;
    int lbehaviorModelType;
    std::vector<BehaviorEffect*> levaluationEffects;
    std::vector<BehaviorEffect*> lendowmentEffects;
    std::vector<BehaviorEffect*> lcreationEffects;
    // Work array of the derivatives, one entry per effect.
    mutable std::vector<double> lexpectedContributions;
};

} // namespace korva

#endif
