#ifndef KORVA_ENGINE_COMPOSABLESETTING_H
#define KORVA_ENGINE_COMPOSABLESETTING_H

#include <map>
#include <memory>

#include "engine/Setting.h"
#include "network/ITieIterator.h"

namespace korva
{

// The union of two settings and the ego: each alter of either part once,
// and the ego even when neither part holds it.
class ComposableSetting : public Setting
{
public:
    // Takes ownership of both settings.
    ComposableSetting(Setting* pFirst, Setting* pSecond);
    ~ComposableSetting() override;

    using Setting::initSetting;
    using Setting::terminateSetting;

    void initSetting(Network* pNetwork) override;
    void terminateSetting(Network* pNetwork) override;
    void initDyadicSetting(const std::map<int, double>& rRow, int ego) override;
    void initPermittedSteps(const bool* permitted) override;
    // Throws "setting has not been initialized" while not prepared.
    ITieIterator* getSteps() const override;
    int getSize() const override;
    ITieIterator* getPermittedSteps() const override;
    int getPermittedSize() const override;
    // Throws "setting has not been terminated" when already prepared.
    void initSetting() override;
    void terminateSetting() override;

    const Setting* pFirstSetting() const
    {
        return lpFirst.get();
    }

    const Setting* pSecondSetting() const
    {
        return lpSecond.get();
    }

private:
    std::unique_ptr<Setting> lpFirst;
    std::unique_ptr<Setting> lpSecond;
    // Null when not prepared.
    std::unique_ptr<ITieIterator> lpSteps;
    std::unique_ptr<ITieIterator> lpPermittedSteps;
};

} // namespace korva

#endif
