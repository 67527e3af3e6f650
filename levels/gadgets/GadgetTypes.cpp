#include "levels/gadgets/GadgetTypes.h"

#include "levels/gadgets/FanRotate.h"
#include "levels/gadgets/Hole.h"
#include "levels/gadgets/MyFan.h"
#include "levels/gadgets/Teleport.h"
#include "platform/engine/TypeRegistry.h"

void RegisterGadgetTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<FanRotate>("FanRotate").Field("speed", &FanRotate::speed);
    registry.Component<MyFan>("MyFan")
        .Field("windRadius", &MyFan::windRadius)
        .Field("windStrength", &MyFan::windStrength);
    registry.Component<Hole>("Hole").Field("fx", &Hole::fx);
    registry.Component<Teleport>("Teleport").Field("exitPos", &Teleport::exitPos);
}
