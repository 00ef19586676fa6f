#ifndef KORVA_UTILS_SQRTTABLE_H
#define KORVA_UTILS_SQRTTABLE_H

namespace korva
{

// Process-wide cache of the square roots of 0 .. 999, filled on demand: the
// innermost loops of effects take square roots of degrees and counts.
class SqrtTable
{
public:
    static SqrtTable* instance();

    SqrtTable();
    virtual ~SqrtTable();

    // Inline: read once per alter in the effects' loops.
    double sqrt(int i)
    {
        if (static_cast<unsigned>(i) < static_cast<unsigned>(TABLE_SIZE) && lsqrtValues[i] >= 0)
        {
            return lsqrtValues[i];
        }
        return compute(i);
    }

private:
    static constexpr int TABLE_SIZE = 1000;

    // The root of i, entered in the table when it is within.
    double compute(int i);

    SqrtTable(const SqrtTable&) = delete;
    SqrtTable& operator=(const SqrtTable&) = delete;

    static SqrtTable* lpInstance;

    // Negative entries are not yet computed.
    double* lsqrtValues;
};

} // namespace korva

#endif
