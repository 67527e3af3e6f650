/*
 * Keeps a list of typed entries and, for each pointer event, invokes the callbacks whose type
 * matches, in list order.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

UIEvent<PointerEventData&>& EventTrigger::Add(EventTriggerType type) {
    triggers_.push_back(Entry{type, {}});
    // The reference points into the vector, so use it before adding another entry, which may move
    // the storage.
    return triggers_.back().callback;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& eventData) {
    // By index: a listener may add entries (the event itself runs a snapshot of listeners).
    const std::size_t count = triggers_.size();
    // The count is taken up front, so entries added by a listener wait for the next event; the
    // second test covers a list that shrank meanwhile.
    for (std::size_t i = 0; i < count && i < triggers_.size(); ++i) {
        if (triggers_[i].eventID == type) {
            triggers_[i].callback.Invoke(eventData);
        }
    }
}

void EventTrigger::RemapReferences(const ReferenceMap& map) {
    for (Entry& e : triggers_) {
        e.callback.RemapReferences(map);
    }
}

void EventTrigger::RegisterType() {
    TypeRegistry::Instance()
        .Component<EventTrigger>("EventTrigger")
        .Field("triggers", &EventTrigger::triggers_);
}

}  // namespace engine
