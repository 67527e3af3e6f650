/*
 * Keeps a list of senders without duplicates and pumps them in registration order from a copy of
 * that list.
 */
#include "core/SimpleMailManager.h"

#include <algorithm>

void SimpleMailManager::Register(BaseSpace::Senderable* sender) {
    std::lock_guard lock(lock_);
    if (std::find(senders_.begin(), senders_.end(), sender) == senders_.end()) {
        senders_.push_back(sender);
    }
}

void SimpleMailManager::Update() {
    std::vector<BaseSpace::Senderable*> snapshot;
    {
        // Held for the copy only: a handler run by a sender may create another sender, whose
        // Register locks this same non-recursive mutex.
        std::lock_guard lock(lock_);
        snapshot = senders_;
    }
    for (BaseSpace::Senderable* sender : snapshot) {
        sender->Update();
    }
}
