#ifndef KORVA_EFFECTS_COVARIATETHRESHOLD_H
#define KORVA_EFFECTS_COVARIATETHRESHOLD_H

namespace korva
{

// The indicator of an attribute value at or below (left) or at or above
// (right) a threshold, or the value itself when neither is asked. The
// threshold is nudged by 1e-12 so that a value equal to the parameter
// counts despite rounding.
class CovariateThreshold
{
public:
    CovariateThreshold(bool left, bool right, double parameter) :
        lleft(left),
        lright(right),
        lthreshold(parameter)
    {
        if (left)
        {
            lthreshold += 1e-12;
        }
        if (right)
        {
            lthreshold -= 1e-12;
        }
    }

    // Neither flag: the value unchanged, for the caller to transform.
    bool thresholded() const
    {
        return lleft || lright;
    }

    double indicator(double x) const
    {
        if (lleft)
        {
            return x <= lthreshold ? 1 : 0;
        }
        return x >= lthreshold ? 1 : 0;
    }

private:
    bool lleft;
    bool lright;
    double lthreshold;
};

} // namespace korva

#endif
