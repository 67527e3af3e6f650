/*
 * Manages the material slots of a renderer and decides when a slot needs a private copy.
 * materials_ holds what is drawn and own_ marks the slots that OwnCopy has filled; the setters
 * clear those marks.
 */
#include "platform/render/Renderer.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      sortingOrder_(other.sortingOrder_),
      sortingLayerName_(other.sortingLayerName_) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.resize(1);
    }
    materials_.front() = std::move(material);
    // Without this, the next material() would hand out the assigned material itself, and changes
    // to it would reach its other users.
    if (!own_.empty()) {
        own_.front() = false;
    }
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.clear();
}

bool Renderer::HasOwnMaterial(std::size_t index) const {
    // own_ may be shorter than materials_, even empty; a slot without a mark counts as shared.
    return index < own_.size() && own_[index];
}

// The index must be below materials_.size(). Repeated calls return the same copy, because the
// first one marks the slot.
std::shared_ptr<Material> Renderer::OwnCopy(std::size_t index) {
    own_.resize(materials_.size(), false);
    if (own_[index]) {
        return materials_[index];
    }
    std::shared_ptr<Material> copy;
    if (materials_[index]) {
        copy = std::make_shared<Material>(*materials_[index]);
        copy->setName(materials_[index]->name() + " (Instance)");
    } else {
        copy = std::make_shared<Material>();
        copy->setName("Default-Material (Instance)");
    }
    materials_[index] = copy;
    own_[index] = true;
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.resize(1);
    }
    return OwnCopy(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        out.push_back(OwnCopy(i));
    }
    return out;
}

}  // namespace engine
