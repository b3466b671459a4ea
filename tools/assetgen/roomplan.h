#pragma once
// Plans a room picture by the play window's own walking rules.
#include <vector>

#include "assetgen/roompaint.h"
#include "roomrules/roomrules.h"

namespace assetgen {

// The plan of a room from its versions (the master first): the floor of
// every version and the doors of every exit any version has (the picture is
// not replaced when a story step copies a version over the room).
RoomPlan planRoom(korvath::RoomRules& rules, const std::vector<const korvath::RoomFile*>& versions);

}  // namespace assetgen
