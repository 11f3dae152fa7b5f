/*
 * Tells the component registry which interface components a template may name and how each JSON
 * key reaches a member. Plain members are bound directly, while enumerations and compound values
 * go through custom parsers that return an empty string on success or a message saying what was
 * expected. The parsers accept a null target, in which case they check the value and write
 * nothing. RegisterGuiComponents must run before templates that use these names are read.
 */
#include <initializer_list>
#include <utility>

#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/gui_service.h"
#include "platform/templates/component_registry.h"

namespace engine {
namespace {

// Enumerations are written by member name in templates ("Filled"), or by their number.
template <class T, class E>
auto EnumField(E T::*member, std::initializer_list<std::pair<const char*, E>> names) {
  // The array behind an initializer_list lasts only for the calling expression, so the returned
  // parser needs its own copy. The names stay as plain pointers, which suits the string literals
  // passed here.
  std::vector<std::pair<const char*, E>> copy(names);
  return [member, copy](T* target, const Json& j) -> std::string {
    E value{};
    std::string err;
    bool found = false;
    for (auto& [name, v] : copy) {
      // Comparing with a std::string matches the characters, not the pointer. For imageType,
      // "Filled" and 3 both give ImageType::Filled, while 7 matches no entry and is refused rather
      // than cast.
      if ((j.is_string() && j.get<std::string>() == name) ||
          (j.is_number_integer() && j.get<int>() == static_cast<int>(v))) {
        value = v;
        found = true;
        break;
      }
    }
    // For renderMode the message reads "expected one of ScreenSpaceOverlay, WorldSpace".
    if (!found) {
      std::string all;
      for (auto& [name, v] : copy) all += (all.empty() ? "" : ", ") + std::string(name);
      return "expected one of " + all;
    }
    if (target) target->*member = value;
    return {};
  };
}

// &Graphic::color is a pointer to a member of Graphic, so it is cast to one of T for the builder
// of T. This compiles only for a T derived from Graphic.
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
  b.Field("color", static_cast<Color T::*>(&Graphic::color))
      .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
}

}  // namespace

void RegisterGuiComponents() {
  auto& reg = ComponentRegistry::Instance();
  reg.Register<RectTransform>("RectTransform")
      // A template's node position is where its pivot sits from its anchors; a node with none
      // sits on them. Without this the first layout would keep the node where it was made.
      .OnAdd([](RectTransform* t) {
        // Only x and y carry over; the node's z plays no part in the anchored position.
        Vec3 lp = t->Transform().LocalPosition();
        t->SetInitialAnchoredPosition({lp.x, lp.y});
      })
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Custom("anchoredPosition", [](RectTransform* t, const Json& j) {
        Vec2 v;
        // A parse error returns before the component is touched, so a bad value leaves the
        // position as it was.
        if (auto err = FieldParser<Vec2>::Parse(j, v); !err.empty()) return err;
        if (t) t->SetInitialAnchoredPosition(v);
        return std::string();
      });
  reg.Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Custom("renderMode",
              EnumField<Canvas>(&Canvas::renderMode,
                                {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                 {"WorldSpace", RenderMode::WorldSpace}}));
  reg.Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("minScale", &CanvasScaler::minScale)
      .Custom("uiScaleMode",
              EnumField<CanvasScaler>(&CanvasScaler::uiScaleMode,
                                      {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                       {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}}))
      .Custom("screenMatchMode",
              EnumField<CanvasScaler>(&CanvasScaler::screenMatchMode,
                                      {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                       {"Expand", ScreenMatchMode::Expand},
                                       {"Shrink", ScreenMatchMode::Shrink}}));
  reg.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  // The builder is held in a variable because GraphicFields takes it by non-const reference, which
  // a temporary cannot bind to.
  auto image = reg.Register<Image>("Image");
  GraphicFields(image);
  // These keys store names only; no atlas is loaded here, as Image::GetSprite does that on first
  // use. The key "sprite" fills spriteName.
  image.Field("atlas", &Image::atlas)
      .Field("sprite", &Image::spriteName)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Custom("imageType", EnumField<Image>(&Image::type, {{"Simple", ImageType::Simple},
                                                           {"Sliced", ImageType::Sliced},
                                                           {"Tiled", ImageType::Tiled},
                                                           {"Filled", ImageType::Filled}}))
      .Custom("fillMethod",
              EnumField<Image>(&Image::fillMethod, {{"Horizontal", FillMethod::Horizontal},
                                                    {"Vertical", FillMethod::Vertical},
                                                    {"Radial90", FillMethod::Radial90},
                                                    {"Radial180", FillMethod::Radial180},
                                                    {"Radial360", FillMethod::Radial360}}));
  auto raw = reg.Register<RawImage>("RawImage");
  GraphicFields(raw);
  raw.Field("texture", &RawImage::texture).Custom("uvRect", [](RawImage* t, const Json& j) {
    // The length and all four entries are checked before anything is written, so a bad array
    // leaves the whole rectangle unchanged. [0, 0, 0.5, 1] gives a rectangle half the default
    // width.
    if (!j.is_array() || j.size() != 4) return std::string("expected [x, y, width, height]");
    for (const Json& v : j)
      if (!v.is_number()) return std::string("expected [x, y, width, height]");
    if (t) t->uvRect = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return std::string();
  });
  auto text = reg.Register<Text>("Text");
  GraphicFields(text);
  // Alignment follows the order of TextAnchor, counted from 0 at UpperLeft, so "MiddleCenter" and
  // 4 mean the same.
  text.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("richText", &Text::richText)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Custom("alignment",
              EnumField<Text>(&Text::alignment, {{"UpperLeft", TextAnchor::UpperLeft},
                                                 {"UpperCenter", TextAnchor::UpperCenter},
                                                 {"UpperRight", TextAnchor::UpperRight},
                                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                                 {"MiddleRight", TextAnchor::MiddleRight},
                                                 {"LowerLeft", TextAnchor::LowerLeft},
                                                 {"LowerCenter", TextAnchor::LowerCenter},
                                                 {"LowerRight", TextAnchor::LowerRight}}));
  reg.Register<Button>("Button").Field("interactable", &Button::interactable);
  // Registered with no fields: a template can add the component, but this registration gives it
  // nothing to set.
  reg.Register<EventTrigger>("EventTrigger");
}

}  // namespace engine
