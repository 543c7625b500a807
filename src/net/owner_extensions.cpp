// Handing network objects to a new owner, and the remote call that does it on
// every peer.

#include "net/owner_extensions.hpp"

#include "net/network_object.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"

KAVOX_REGISTER(OwnerExtensions) {
    // The current owner gives the object away, or the host assigns it.
    AllowedRPC(t, "SetOwnerLocal", &OwnerExtensions::SetOwnerLocal, RpcRule::OwnerOrHost);
}

void OwnerExtensions::SetOwnerNetworked(engine::GameObject* go, PID newOwner) {
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<OwnerExtensions>("SetOwnerLocal"), false,
                    go, newOwner);
}

void OwnerExtensions::SetOwnerLocal(engine::GameObject* go, PID newOwner) {
    if (!go) return;
    for (NetworkObject* n : go->GetComponentsInChildren<NetworkObject>(false))
        n->SetOwner(newOwner);
}
