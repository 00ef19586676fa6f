#ifndef KORVA_ENGINE_SDESIMULATION_H
#define KORVA_ENGINE_SDESIMULATION_H

namespace korva
{

class EpochSimulation;

// The parameters of the stochastic differential equation of the continuous
// variable of a simulation and its exact discretisation over an interval:
// dz = (a z + u) dr + g dW(r) in the scaled time r = s t, with a the
// "feedback" parameter, u the weighted sum of the other effects, g the
// "wiener" parameter and s the period's scale. Over an interval dt the
// value z becomes A z + (A - 1)/a u plus a normal component of variance Q,
// with A = exp(a s dt) and Q = g^2 (A^2 - 1) / (2a). It also keeps the
// score of the scale parameter over the period.
class SdeSimulation
{
public:
    // R error when the simulation has more than one continuous variable,
    // whose function must already be built.
    explicit SdeSimulation(EpochSimulation* pSimulation);
    virtual ~SdeSimulation();

    SdeSimulation(const SdeSimulation&) = delete;
    SdeSimulation& operator=(const SdeSimulation&) = delete;

    // Reads the period's scale; the scale score starts at 0.
    void initialize(int period);

    // A and Q for an interval dt, and the effects' coefficients: A for the
    // feedback, beta (A - 1)/a for the others but the Wiener effect, which
    // keeps its own.
    void setBergstromCoefficients(double dt);

    // One normal draw of variance Q.
    double randomComponent() const;

    double basicScaleScore() const
    {
        return lbasicScaleScore;
    }

    void basicScaleScore(double score)
    {
        lbasicScaleScore = score;
    }

    int period() const
    {
        return lperiod;
    }

    double scale() const
    {
        return lbasicScale;
    }

    double feedbackParameter() const
    {
        return lfeedbackParameter;
    }

    double wienerParameter() const
    {
        return lwienerParameter;
    }

    // The coefficients of the last interval.
    double A() const
    {
        return lA;
    }

    double Q() const
    {
        return lQ;
    }

private:
    EpochSimulation* lpSimulation;
    int lperiod;
    double lbasicScale;
    double lfeedbackParameter;
    double lwienerParameter;
    double lA;
    double lQ;
    double lbasicScaleScore;
};

} // namespace korva

#endif
