#pragma once
// Handing the network objects of a hierarchy to a new owner, on every peer or
// on this one.

#include "engine/engine.hpp"
#include "net/ids.hpp"

class OwnerExtensions {
    KAVOX_TYPE(OwnerExtensions, void)

  public:
    // Every peer, this one too, gives the network objects of `go` a new owner
    // (a remote call of SetOwnerLocal, which the owner or the host may send).
    static void SetOwnerNetworked(engine::GameObject* go, PID newOwner);
    // The network objects of `go` and of its active descendants take the owner here.
    static void SetOwnerLocal(engine::GameObject* go, PID newOwner);
};
