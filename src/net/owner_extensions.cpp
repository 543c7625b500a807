// The ownership helpers of Extensions: they belong to the network objects, so
// they are defined (and their remote call declared) here.

#include "core/extensions/extensions.hpp"
#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

KAVOX_REGISTER(Extensions) {
    // The current owner gives the object away, or the host assigns it.
    AllowedRPC(t, "SetOwnerLocal", &Extensions::SetOwnerLocal, RpcRule::OwnerOrHost);
}

void Extensions::SetOwnerNetworked(engine::GameObject* go, PID newOwner) {
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<Extensions>("SetOwnerLocal"), false, go,
                    newOwner);
}

void Extensions::SetOwnerLocal(engine::GameObject* go, PID newOwner) {
    if (!go) return;
    for (NetworkObject* n : go->GetComponentsInChildren<NetworkObject>(false))
        n->SetOwner(newOwner);
}
