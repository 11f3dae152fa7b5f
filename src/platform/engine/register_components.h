#pragma once
// Makes the engine's own component types known to templates. Each module registers its types in
// one function of its own; this calls them all (safe to call again).
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
