#ifndef KORVA_ENGINE_DYADICSETTING_H
#define KORVA_ENGINE_DYADICSETTING_H

#include <map>
#include <memory>

#include "engine/GeneralSetting.h"
#include "network/ITieIterator.h"

namespace korva
{

// The ego and the alters of its row of a dyadic covariate. The row arrives
// per ministep through initDyadicSetting.
class DyadicSetting : public GeneralSetting
{
public:
    DyadicSetting();
    ~DyadicSetting() override;

    using GeneralSetting::initSetting;
    using GeneralSetting::terminateSetting;

    // Only remembers the number of receivers, to check the rows against.
    void initSetting(Network* pNetwork) override;
    void terminateSetting(Network* pNetwork) override;
    // A second row before terminateSetting() throws "setting has not been
    // terminated or is used in different contexts". While attached, an alter
    // or ego outside the network's receivers throws std::out_of_range: the
    // permitted flags are read at every step.
    void initDyadicSetting(const std::map<int, double>& rRow, int ego) override;
    // Throws "setting has not been initialized" before a row arrived.
    ITieIterator* getSteps() const override;
    int getSize() const override;
    void initSetting() override;
    void terminateSetting() override;

private:
    // Null when not prepared.
    std::unique_ptr<ITieIterator> lpSteps;
    // The receivers of the attached network; -1 while not attached.
    int lm;
};

} // namespace korva

#endif
