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

    double sqrt(int i);

private:
    SqrtTable(const SqrtTable&) = delete;
    SqrtTable& operator=(const SqrtTable&) = delete;

    static SqrtTable* lpInstance;

    // Negative entries are not yet computed.
    double* lsqrtValues;
};

} // namespace korva

#endif
