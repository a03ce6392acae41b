#pragma once
// The scene "SynDataScene": the two progress figures side by side over the
// castle at dusk, the transfer's status line and bar, and the three choices,
// under SynDataController.
namespace quorvel::screens {

void RegisterSynDataScene();

}  // namespace quorvel::screens
