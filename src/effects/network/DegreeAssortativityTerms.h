#ifndef KORVA_EFFECTS_DEGREEASSORTATIVITYTERMS_H
#define KORVA_EFFECTS_DEGREEASSORTATIVITYTERMS_H

#include "utils/SqrtTable.h"

namespace korva
{

class EffectInfo;
class Network;

// The arithmetic shared by the degree assortativity effects, whose ties count
// g(a) g(b), g the square root when the internal parameter is 2 and the
// identity otherwise. Held by value and inlined: contributions are hot.
class DegreeAssortativityTerms
{
public:
    explicit DegreeAssortativityTerms(const EffectInfo* pEffectInfo);

    double product(int egoDegree, int alterDegree) const
    {
        if (lroot)
        {
            return lpSqrtTable->sqrt(egoDegree) * lpSqrtTable->sqrt(alterDegree);
        }
        return static_cast<double>(egoDegree) * alterDegree;
    }

    // For the effects whose ego term is g(out(ego)): keeps the ego's terms
    // and sums the alter terms of its ties once, the alters' in- or
    // out-degrees as chosen, so that each contribution is O(1).
    void preprocessOutDegreeEgo(const Network* pNetwork, int ego, bool alterInDegree);

    // The change of g(out(ego)) s, s the sum over the ego's ties, for an alter
    // of the given degree; raise is what a new tie adds to that degree.
    double outDegreeEgoContribution(int degree, bool tieExists, int raise) const
    {
        if (!tieExists)
        {
            const int raised = degree + raise;
            if (lroot)
            {
                return lpSqrtTable->sqrt(raised) * lsqrtDegreePlus +
                    (lsqrtDegreePlus - lsqrtDegree) * lsum;
            }
            return lsum + static_cast<double>(raised) * (ldegree + 1);
        }
        if (lroot)
        {
            const double root = lpSqrtTable->sqrt(degree);
            return (lsum - root) * (lsqrtDegree - lsqrtDegreeMinus) + lsqrtDegree * root;
        }
        return lsum + static_cast<double>(degree) * (ldegree - 1);
    }

private:
    bool lroot;
    double lsum;
    int ldegree;
    double lsqrtDegree;
    double lsqrtDegreePlus;
    double lsqrtDegreeMinus;
    SqrtTable* lpSqrtTable;
};

} // namespace korva

#endif
