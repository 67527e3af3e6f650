#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace engine {

// Base of everything that draws: the material slots and the 2D sorting order. Whether it draws
// is the component's enabled switch.
//
// Shared material versus the renderer's own: sharedMaterial() is the material in the slot, as
// the scene set it, possibly used by many renderers; changing it changes all of them.
// material() gives this renderer its own copy on first use (named "<name> (Instance)") and
// returns that copy from then on, so colouring one ball never colours the others. Assigning a
// material (either setter) puts that material in the slot as a shared one: the next material()
// copies it again rather than changing what was assigned.
class Renderer : public Component {
  public:
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material (a plain default one when the slot is
    // empty).
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) {
        setSharedMaterials(std::move(materials));
    }
    // Whether slot `index` holds a copy made by material() / materials().
    bool HasOwnMaterial(std::size_t index = 0) const;

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string layer) { sortingLayerName_ = std::move(layer); }

  protected:
    Renderer() = default;
    // A copy (instantiation) starts from the same materials as shared ones: its own copies are
    // made when it first asks, so the original and the copy never recolour each other.
    Renderer(const Renderer& other);

  private:
    friend void RegisterRenderTypes();
    std::shared_ptr<Material> OwnCopy(std::size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> own_;  // per slot: made by this renderer
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
};

}  // namespace engine
