/*
 * Adds the interface components to the type registry in one pass. Each component class describes
 * itself in its own static RegisterType, and the single function here calls them one after
 * another. VerticalLayoutGroup's version, for instance, names the class and ties each editor field
 * to a member. No state is kept here.
 */
#include "platform/ui/UITypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

// A new component needs both its header above and a call here, since nothing in this function
// discovers types by itself. The calls return nothing and pass nothing on to one another.
void RegisterUITypes() {
    RectTransform::RegisterType();
    Canvas::RegisterType();
    CanvasScaler::RegisterType();
    CanvasGroup::RegisterType();
    GraphicRaycaster::RegisterType();
    EventSystem::RegisterType();
    EventTrigger::RegisterType();
    Image::RegisterType();
    RawImage::RegisterType();
    Text::RegisterType();
    Mask::RegisterType();
    RectMask2D::RegisterType();
    Button::RegisterType();
    Toggle::RegisterType();
    Slider::RegisterType();
    ScrollRect::RegisterType();
    InputField::RegisterType();
    LayoutElement::RegisterType();
    HorizontalLayoutGroup::RegisterType();
    VerticalLayoutGroup::RegisterType();
    GridLayoutGroup::RegisterType();
    ContentSizeFitter::RegisterType();
    FloatingJoystick::RegisterType();
}

}  // namespace engine
