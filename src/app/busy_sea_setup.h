#pragma once
// The sea as it is in steady, busy play, built on a booted session: ten catchers and ten
// deliverers bought, the boat sailed into the first area and catching with both fans, and
// enough frames played (1/60 s each) that every area is stocked and pools and lists have grown.
// The frame report, the benchmarks and the window benchmark all measure this scene.
class GameSession;

void SetUpBusySea(GameSession& session);
