/*
 * Turns the initialization event into a call of the layer's own initialize.
 */
#include "network/NetworkLayer.h"

namespace korva
{

NetworkLayer::~NetworkLayer() = default;

void NetworkLayer::onInitializationEvent(const Network& network)
{
    initialize(network);
}

} // namespace korva
