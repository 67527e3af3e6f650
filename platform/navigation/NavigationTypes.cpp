/*
 * Makes the settings of the two navigation components known to the type registry, pairing each
 * field name with a pointer to the member.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/navigation/PathAgent.h"
#include "platform/navigation/PathGrid.h"

namespace engine {

void RegisterNavigationTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Component<PathGrid>("PathGrid")
        .Field("center", &PathGrid::center)
        .Field("width", &PathGrid::width)
        .Field("depth", &PathGrid::depth)
        .Field("nodeSize", &PathGrid::nodeSize)
        .Field("scanHeight", &PathGrid::scanHeight)
        .Field("padding", &PathGrid::padding)
        .Field("obstacleLayers", &PathGrid::obstacleLayers);
    // Only the settings are listed. The current path and the record of the last plan stay out,
    // since the agent rebuilds them by planning.
    registry.Component<PathAgent>("PathAgent")
        .Field("destination", &PathAgent::destination)
        .Field("grid", &PathAgent::grid)
        .Field("speed", &PathAgent::speed)
        .Field("turnToMovement", &PathAgent::turnToMovement);
}

}  // namespace engine
