/*
 * Looks the A/B test id up in the deployment settings on every call.
 */
#include "ads/GlobalProperties.h"

#include "platform/engine/DeploymentSettings.h"

std::string GlobalProperties::targetId() {
    return engine::DeploymentSettings::GetOrEmpty(engine::DeploymentSettings::kAbTestTargetId);
}
