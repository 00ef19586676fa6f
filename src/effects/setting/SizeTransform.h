#ifndef KORVA_EFFECTS_SIZETRANSFORM_H
#define KORVA_EFFECTS_SIZETRANSFORM_H

#include <cmath>

namespace korva
{

// The transforms of a setting's size that the setting effects offer, the
// first flag set winning: ln(v + 1), the square root, 1 / (v + 1), or the
// value itself when none is set.
class SizeTransform
{
public:
    SizeTransform(bool logarithm, bool root, bool inverse) :
        llog(logarithm),
        lroot(root),
        linverse(inverse)
    {
    }

    double operator()(double v) const
    {
        if (llog)
        {
            return std::log(v + 1);
        }
        if (lroot)
        {
            return std::sqrt(v);
        }
        if (linverse)
        {
            return 1 / (v + 1);
        }
        return v;
    }

    bool inverse() const
    {
        return linverse;
    }

private:
    bool llog;
    bool lroot;
    bool linverse;
};

} // namespace korva

#endif
