#pragma once
// The roles a component can play in automatic layout. Components implement them next to
// their Component base; the layout code finds them by casting.
//
// An element reports its sizes (negative: "no opinion"); a controller sets rectangles: a
// self controller its own (ContentSizeFitter), a group its children's (layout groups). A
// rebuild asks every element for its horizontal sizes (children before parents), lets the
// controllers set widths (parents before children), then does the same for heights.

namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // When several elements of one object disagree, the highest priority wins.
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets the rectangles of its children.
class ILayoutGroup : public ILayoutController {};

// Sets its own rectangle; runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

// Keeps its object out of its parent's layout.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
