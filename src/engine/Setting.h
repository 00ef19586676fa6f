#ifndef KORVA_ENGINE_SETTING_H
#define KORVA_ENGINE_SETTING_H

#include <map>

namespace korva
{

class ITieIterator;
class Network;

// The alters an ego may consider in one ministep of a one-mode network
// variable. The variable attaches every setting to its network once
// (initSetting(Network*)) and detaches it at the end (terminateSetting(
// Network*)); per ministep it prepares the drawn setting for the ego
// (initDyadicSetting, initSetting(ego)), derives the permitted steps from its
// own permitted flags (initPermittedSteps), asks validate and the step
// iterators, and ends the preparation with terminateSetting(ego). A setting
// used out of this order throws std::runtime_error rather than leak or read
// stale iterators.
class Setting
{
public:
    Setting();
    virtual ~Setting();

    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    virtual void initSetting(Network* pNetwork) = 0;
    virtual void terminateSetting(Network* pNetwork) = 0;
    // The ego's row of a dyadic covariate (alter to value); ignored unless
    // the setting takes its alters from one.
    virtual void initDyadicSetting(const std::map<int, double>& rRow, int ego);
    // permitted must cover every step (one flag per receiver of the network).
    virtual void initPermittedSteps(const bool* permitted) = 0;
    // New iterators, owned by the caller. Without prepared steps they throw
    // and the sizes are 0.
    virtual ITieIterator* getSteps() const = 0;
    virtual int getSize() const = 0;
    virtual ITieIterator* getPermittedSteps() const = 0;
    virtual int getPermittedSize() const = 0;
    // Whether the ministep may go ahead: more than the ego alone is permitted.
    virtual bool validate(const Network* pNetwork) const;
    virtual void initSetting() = 0;
    virtual void terminateSetting() = 0;

    void initSetting(int ego);
    // The argument plays no part: the setting ends the preparation for the
    // ego it was prepared for.
    void terminateSetting(int ego);

    // -1 when the setting is not prepared.
    int ego() const
    {
        return lego;
    }

protected:
    [[noreturn]] static void throwNotTerminated();
    [[noreturn]] static void throwNotInitialized();
    // A new copy of the steps a setting holds while prepared (null when
    // not), which throws as throwNotInitialized does when there are none.
    static ITieIterator* copyOfSteps(const ITieIterator* pSteps);
    // The number of held steps, 0 when there are none.
    static int sizeOfSteps(const ITieIterator* pSteps);
    // Null network pointers are refused before anything reads them.
    static void checkNetwork(const Network* pNetwork);

private:
    int lego;
};

} // namespace korva

#endif
