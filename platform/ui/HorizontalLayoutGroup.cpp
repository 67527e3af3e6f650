/*
 * Binds the shared row and column layout to the horizontal case and registers its fields by name.
 * The measuring and placing happen in the base class, which receives isVertical as false from
 * here.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass comes before CalcAlongAxis, which reads the child list; the vertical
    // calculation goes straight to CalcAlongAxis.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::RegisterType() {
    // Every layout setting is declared in a base class, so each is wrapped by ui::MemberOf. The
    // fields are bound to the members, not to the setters, and a value written through them does
    // not pass SetFlag.
    TypeRegistry::Instance()
        .Component<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("padding", ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::padding_))
        .Field("childAlignment",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::childAlignment_))
        .Field("spacing", ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::spacing_))
        .Field("childForceExpandWidth",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::childForceExpandWidth_))
        .Field("childForceExpandHeight",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::childForceExpandHeight_))
        .Field("childControlWidth",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::childControlWidth_))
        .Field("childControlHeight",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::childControlHeight_))
        .Field("childScaleWidth",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::childScaleWidth_))
        .Field("childScaleHeight",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::childScaleHeight_))
        .Field("reverseArrangement",
               ui::MemberOf<HorizontalLayoutGroup>(&HorizontalLayoutGroup::reverseArrangement_));
}

}  // namespace engine
