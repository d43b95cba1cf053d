/*
 * Makes the interface's components known by name and sets up what an engine needs to run them. One
 * function fills the component registry with types, fields, properties and callable methods, and
 * installs the font loader. The other adds the canvas and event systems to an engine and publishes
 * the standard shapes. The two are independent: installing does not register the types, so a
 * program that refers to components by name has to call both. The quoted names are the contract
 * with templates, so renaming one breaks the data that uses it, while a C++ member can be renamed
 * freely.
 */
#include "platform/ui/UIRegistration.h"

#include <filesystem>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/PlayAreaReceiver.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"

namespace engine::ui {

void RegisterUITypes() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  // These go through getters and setters instead of raw members, so a value set by name takes the
  // same route as one set from code.
  registry.Register<RectTransform>("RectTransform")
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::AnchoredPosition,
                &RectTransform::SetAnchoredPosition);
  registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  registry.Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // Registered ahead of the types that name it in Inherits. Those types do not list colour and
  // raycastTarget again, so a field added here is meant for all of them.
  registry.Register<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  registry.Register<Image>("Image")
      .Inherits("Graphic")
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component itself
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Method("SetNativeSize", &Image::SetNativeSize);
  // The constructor turns raycastTarget off for labels, so one that should take touches has to
  // switch it on through the inherited field.
  registry.Register<Text>("Text")
      .Inherits("Graphic")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("richText", &Text::richText)
      .Field("lineSpacing", &Text::lineSpacing);
  registry.Register<ParticleGraphic>("ParticleGraphic")
      .Inherits("Graphic")
      .Field("unitsPerParticleUnit", &ParticleGraphic::unitsPerParticleUnit);
  // This type and the next expose no fields, so they are registered by name alone.
  registry.Register<RectMask>("RectMask");
  registry.Register<PlayAreaReceiver>("PlayAreaReceiver");
  registry.Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  // Carries just the fields the grid and horizontal groups have in common. Spacing is registered
  // by each of those groups itself, so a new kind of group has to add its own.
  registry.Register<LayoutGroup>("LayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment);
  registry.Register<GridLayoutGroup>("GridLayoutGroup")
      .Inherits("LayoutGroup")
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Inherits("LayoutGroup")
      .Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
  // Only settings are exposed; the velocity and drag state stay private to the running component.
  // For onValueChanged, the field traits read and write the persistent calls alone, so listeners
  // added by code are not part of the data.
  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  // The text field binds the member directly, whereas SetText is registered as a method that can
  // be called by name.
  registry.Register<InputField>("InputField")
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("text", &InputField::text)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText);

  // Fonts are looked up by the last part of the path with ".ttf" appended, so "fonts/Title" looks
  // for "Title.ttf". Folders are ignored, which means two paths with the same last part find the
  // same font, and a path must leave out the extension or it would be doubled.
  Resources::SetLoader<Font>([](const std::string& path, std::string* error) {
    return Font::FindFont(std::filesystem::path(path).filename().string() + ".ttf", error);
  });
}

// Looks for each system before adding it, so calling this again on the same engine does not create
// duplicates.
void InstallUI(Engine& engine) {
  CanvasSystem* canvases = engine.FindSystem<CanvasSystem>();
  // The engine takes ownership of the system; the pointer kept here is only borrowed for the next
  // step.
  if (!canvases) canvases = engine.AddSystem(std::make_unique<CanvasSystem>());
  // Runs on every call, including when the canvas system was already there.
  canvases->AttachToRenderer(engine);
  if (!engine.FindSystem<EventSystem>()) engine.AddSystem(std::make_unique<EventSystem>());
  // The sprites are drawn on the first call in the process; later calls only put the same ones
  // back under their resource paths.
  ShapeSprites::RegisterStandard();
}

}  // namespace engine::ui
