#ifndef KORVA_ML_MLSIMULATION_H
#define KORVA_ML_MLSIMULATION_H

#include <memory>
#include <vector>

#include "engine/EpochSimulation.h"

namespace korva
{

class Chain;
class DependentVariable;
class MiniStep;
class NetworkVariable;
class Option;
class StateCheckpoints;

// The simulation of likelihood-based estimation. It holds one chain of
// ministeps that connects the two observations of a period, evaluates it
// (reciprocal total rates, option-set and choice probabilities, scores,
// derivatives, log-likelihood) and samples other chains from it by
// Metropolis-Hastings steps whose stationary distribution is the model's
// probability of the chain given both observations.
//
// Definitions by concern: MLSimulation.cpp (set-up, checkpoints, the period's
// state, probabilities and likelihood), MLSimulationSampler.cpp (choice of
// step, acceptance, burn-in, diagonal ministeps), ...Permute.cpp (stretches
// and permuting them), ...CancellingPairs.cpp, ...Missing.cpp (values missing
// at the start) and ...Move.cpp (moving one ministep).
class MLSimulation : public EpochSimulation
{
public:
    // The kinds of step, in the order of their probabilities.
    enum StepKind
    {
        INSERT_DIAGONAL,
        CANCEL_DIAGONAL,
        PERMUTE,
        INSERT_PERMUTE,
        DELETE_PERMUTE,
        INSERT_MISSING,
        DELETE_MISSING,
        MOVE,
        STEP_KINDS
    };

    // The number of outcome counts: the step kinds, and the two permuting
    // steps of a single ministep for a value missing at the end.
    static const int OUTCOMES = 10;
    // The outcome index of moving a ministep.
    static const int MOVE_OUTCOME = 9;

    MLSimulation(Data* pData, Model* pModel);
    ~MLSimulation() override;

    // Acceptance probability of the current step; NaN until it is computed.
    double proposalProbability() const
    {
        return lproposalProbability;
    }

    double missingNetworkProbability() const
    {
        return lmissingNetworkProbability;
    }

    void missingNetworkProbability(double value)
    {
        lmissingNetworkProbability = value;
    }

    double missingBehaviorProbability() const
    {
        return lmissingBehaviorProbability;
    }

    void missingBehaviorProbability(double value)
    {
        lmissingBehaviorProbability = value;
    }

    double currentPermutationLength() const
    {
        return lcurrentPermutationLength;
    }

    void currentPermutationLength(double value)
    {
        lcurrentPermutationLength = value;
    }

    // The number of ministeps the last permuting step shuffled.
    int actualPermutationLength() const
    {
        return lactualPermutationLength;
    }

    void actualPermutationLength(int length)
    {
        lactualPermutationLength = length;
    }

    double moveProbability(int kind) const
    {
        return lprobabilityArray[kind];
    }

    int aborts(int index) const;
    void incrementAborts(int index);

    // One option per value missing at the start of the current period.
    const std::vector<const Option*>& rMissingOptions() const
    {
        return lmissingOptions;
    }

    // The number of copies of the running state that setStateBefore keeps.
    int checkpointCount() const;

    // The state of a period: the variables at the observation, the missing
    // options of the period.
    void initialize(int period);
    // The variables in the chain's start state: the observation at the
    // period with the imputed start values of the chain's initial state.
    void resetVariables();
    // The variables in the state just before the step (a ministep of the
    // chain or its last sentinel).
    void setStateBefore(MiniStep* pStep);
    void gotoLastState();
    // Applies the ministeps from pFirst up to pLast exclusive, without reset.
    void executeMiniSteps(MiniStep* pFirst, MiniStep* pLast);
    // A new ministep of the option, owned by the caller.
    MiniStep* createMiniStep(const Option* pOption, int difference, bool diagonal) const;
    // Evaluates the ministeps from pFirst through pLast of the chain (both
    // real ministeps, or pFirst the last sentinel of an empty chain): their
    // reciprocal rates and log probabilities, with the scores and
    // derivatives the model asks for, the variables' rate scores and the
    // chain's final reciprocal rate. The variables end in the state after
    // pLast.
    void updateProbabilities(Chain* pChain, MiniStep* pFirst, MiniStep* pLast);
    // The whole current chain.
    void updateProbabilities();
    // Replaces the chain by a minimal chain of the period and evaluates it.
    void connect(int period);
    // An RError naming the first ministep of the connected chain whose
    // probability is 0 or not a number.
    void refuseImpossibleMiniSteps() const;
    // Evaluates the chain and runs the model's number of steps.
    void runEpoch(int period);
    // The start of runEpoch without the evaluation: for a caller that
    // evaluates the chain itself and runs no step.
    void prepareEpoch(int period);
    // Replaces the chain's end-state differences by the ministeps from the
    // observation at the period's end to the current state of the variables.
    void createEndStateDifferences();
    void initializeInitialState(int period);

    // The sampler.
    void setUpProbabilityArray();
    void MLStep();
    void recordOutcome(const MiniStep& rStep, bool accepted, int stepType, bool missing);
    // Draws whether a proposal of that ratio is accepted and records the
    // outcome.
    bool decide(double ratio, const MiniStep& rStep, int stepType, bool missing);
    void updateCurrentPermutationLength(bool accepted);
    void preburnin();
    bool insertDiagonalMiniStep();
    bool cancelDiagonalMiniStep();
    bool permute(int length);
    bool insertPermute(int length);
    bool deletePermute(int length);
    // Whether the probabilities of y may depend on x standing before it; v
    // is x's variable, nv the same when it is a network variable (else
    // null), a and b x's ego and alter (0 for a behaviour ministep).
    bool neighbourhoodChange(const MiniStep* pX, const MiniStep* pY,
        const DependentVariable* pV, const NetworkVariable* pNV, int a, int b) const;
    // The coarser test of moving a ministep without local updates: whether
    // y's ego or alter (0 for a behaviour ministep) is a or b.
    bool smallNeighbourhoodChange(const MiniStep* pX, const MiniStep* pY,
        const DependentVariable* pV, const NetworkVariable* pNV, int a, int b) const;
    // Values missing at the start: insertMissing changes the imputed start
    // value of a missing option and inserts a ministep that changes it back,
    // deleteMissing moves the change of the option's first ministep into the
    // start value. The chain's end state stays.
    bool insertMissing();
    bool deleteMissing();
    // Whether the chain stays valid when the option's start value changes by
    // the reverse of a ministep with the difference and that ministep is
    // inserted before pBefore.
    bool validInsertMissingStep(const Option* pOption, int difference, const MiniStep* pBefore);
    // Whether the chain stays valid when the first ministep of its option is
    // deleted and its change moved into the start value; with alternative,
    // whether from there the opposite insertion would be valid too.
    bool validDeleteMissingStep(MiniStep* pStep, bool alternative);
    // Takes one ministep out and puts it back at a position drawn with
    // weights close to the chain probabilities; simple rates only.
    bool move();

    // The variable a ministep of the chain belongs to.
    DependentVariable* variable(const MiniStep* pStep) const;

private:
    // Brackets a step of the sampler: the copies of the running state are
    // brought up to date with the chain before it, and count as up to date
    // with the chain after it, once the step has dropped those it made wrong.
    class ChainEdit
    {
    public:
        explicit ChainEdit(MLSimulation& rSimulation);
        ~ChainEdit();

    private:
        MLSimulation& rlSimulation;
        int luncaught;
    };

    // The values that a ministep receives when it is evaluated.
    struct Evaluation
    {
        double reciprocalRate;
        double logOptionSetProbability;
        double logChoiceProbability;
    };

    // A stretch ministep with the values it would receive on acceptance.
    struct StretchStep
    {
        MiniStep* pStep;
        bool evaluated;
        Evaluation values;
    };

    // The sums of a proposal: old and new log probabilities of the
    // ministeps it evaluates, and, without simple rates, the chain's sums of
    // reciprocal rates and their squares after the change.
    struct Proposal
    {
        Proposal(const Chain& rChain, bool simpleRates);

        void addRate(double r)
        {
            if (!simple)
            {
                mu += r;
                sigma2 += r * r;
            }
        }

        void removeRate(double r)
        {
            if (!simple)
            {
                mu -= r;
                sigma2 -= r * r;
            }
        }

        // A ministep evaluated anew.
        void add(const Evaluation& rValues)
        {
            newSum += rValues.logOptionSetProbability + rValues.logChoiceProbability;
            addRate(rValues.reciprocalRate);
        }

        bool simple;
        double oldSum;
        double newSum;
        double mu;
        double sigma2;
    };

    // In the current state: computes all rates and the step's values, then
    // applies the step.
    Evaluation evaluate(MiniStep* pStep);
    void apply(MiniStep* pStep);
    static void assign(MiniStep* pStep, const Evaluation& rValues);
    // The factor by which the duration term of the chain's probability
    // changes when its sums become mu and sigma2.
    double durationFactor(double mu, double sigma2) const;
    // Collects the ministeps from pFirst up to pEnd exclusive and shuffles
    // the first length of them.
    void buildStretch(MiniStep* pFirst, MiniStep* pEnd, int length,
        std::vector<StretchStep>& rStretch);
    // Validates and evaluates the stretch ministeps in turn, from the state
    // before the first of them, adding to the proposal's sums; false at an
    // invalid ministep. With local updates the ministeps behind the shuffled
    // part are evaluated only where pChanged may concern them: pToOld turns
    // the running state into that of the current chain, pToNew into that of
    // the proposed one.
    bool evaluateStretch(std::vector<StretchStep>& rStretch, bool local, MiniStep* pChanged,
        MiniStep* pToOld, MiniStep* pToNew, Proposal& rProposal);
    // Takes the stretch out of the chain, giving the evaluated ministeps
    // their new values, and puts it back before pBefore in its new order.
    void takeOutStretch(std::vector<StretchStep>& rStretch);
    void putBackStretch(std::vector<StretchStep>& rStretch, MiniStep* pBefore);
    void reinsertStretch(std::vector<StretchStep>& rStretch, MiniStep* pBefore);
    void deleteMissingOptions();
    // Drops every copy of the running state unless they belong to the
    // current chain as it is.
    void syncCheckpoints();
    void dropCheckpoints();
    // Drops the copies before the stretch ministeps, whose states change.
    void dropCheckpoints(const std::vector<StretchStep>& rStretch);
    // The weights of the positions of a moved ministep, and the values of
    // the ministeps it passes.
    struct MoveStep;
    // The values of the step in the current state, which stays.
    Evaluation valuesOf(MiniStep* pStep);
    // A uniform draw of the options missing at the start; null without any.
    const Option* randomMissingOption() const;
    // The value of an option in the current state (tie or behaviour value).
    int currentValue(const Option* pOption) const;
    // The imputed start value of a behaviour option in the chain's initial
    // state.
    int initialValue(const Option* pOption) const;

    double lproposalProbability;
    double lprobabilityArray[STEP_KINDS];
    int laborts[OUTCOMES];
    double lmissingNetworkProbability;
    double lmissingBehaviorProbability;
    double lcurrentPermutationLength;
    int lactualPermutationLength;
    std::vector<const Option*> lmissingOptions;
    std::unique_ptr<StateCheckpoints> lpCheckpoints;
    // The chain and its version that the copies belong to.
    const Chain* lpCheckpointChain;
    unsigned long lcheckpointVersion;
};

} // namespace korva

#endif
