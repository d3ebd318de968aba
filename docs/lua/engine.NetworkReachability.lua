---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.NetworkReachability
engine.NetworkReachability = {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
}
