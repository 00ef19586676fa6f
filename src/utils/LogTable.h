#ifndef KORVA_UTILS_LOGTABLE_H
#define KORVA_UTILS_LOGTABLE_H

namespace korva
{

// Process-wide cache of the natural logarithms of 0 .. 999, filled on demand;
// the logarithm of 0 is taken to be 0.
class LogTable
{
public:
    static LogTable* instance();

    LogTable();
    virtual ~LogTable();

    double log(int i);

private:
    LogTable(const LogTable&) = delete;
    LogTable& operator=(const LogTable&) = delete;

    static LogTable* lpInstance;

    // Negative entries are not yet computed.
    double* llogValues;
};

} // namespace korva

#endif
