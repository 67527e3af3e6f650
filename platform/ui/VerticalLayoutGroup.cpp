/*
 * Gives the vertical layout group its horizontal measuring pass and its registry entry. The other
 * passes are one-line calls in the header to the same inherited axis helpers.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

// The base step runs before the axis calculation, and only in this pass. The qualified name
// matters: an unqualified call would come back to this override and recurse without end.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// The strings are the keys the registry knows, separate from the C++ names: a member can be
// renamed freely, but changing a string changes the key. The type name equals the one typeName()
// returns.
void VerticalLayoutGroup::RegisterType() {
    TypeRegistry::Instance()
        .Component<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("padding", ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::padding_))
        .Field("childAlignment",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::childAlignment_))
        .Field("spacing", ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::spacing_))
        .Field("childForceExpandWidth",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::childForceExpandWidth_))
        .Field("childForceExpandHeight",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::childForceExpandHeight_))
        .Field("childControlWidth",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::childControlWidth_))
        .Field("childControlHeight",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::childControlHeight_))
        .Field("childScaleWidth",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::childScaleWidth_))
        .Field("childScaleHeight",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::childScaleHeight_))
        .Field("reverseArrangement",
               ui::MemberOf<VerticalLayoutGroup>(&VerticalLayoutGroup::reverseArrangement_));
}

}  // namespace engine
