/*
 * Applies text, sprites, transforms, colours and event handlers to UI objects, and does nothing
 * when the target is null. Strings and dates reach a label through Format, while a float is
 * written to it directly. The single-axis setters read the whole vector, replace one component and
 * write it back, so the other two keep their values.
 */
#include "ui/util.h"

#include <charconv>

#include "core/local_asset_mgr.h"
#include "platform/log/log.h"

std::string Util::Format(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // A doubled brace yields one brace and skips its twin. This test comes before the placeholder
    // test, so "{{0}}" gives the text "{0}" and not an argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      // An empty "{}" or a brace that is not closed is no placeholder and is copied as it stands.
      if (close != std::string::npos && close > i + 1) {
        std::string_view body(format.data() + i + 1, close - i - 1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), index);
        // The whole body has to be a number: "{1}" qualifies, while "{1:0}" or "{name}" stays in
        // the text unchanged.
        if (ec == std::errc() && end == body.data() + body.size()) {
          // A number past the last argument is logged and leaves nothing in the output.
          if (index < args.size()) {
            out += args[index];
          } else {
            engine::Log::Error("Format: no argument {" + std::to_string(index) + "} for '" +
                               format + "'");
          }
          // Jumps to the closing brace, and the loop's own increment steps past it: for "{0} m", i
          // goes from 0 to 2 and then to 3, the space.
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

void Util::SetText(engine::Text* label, const std::string& format,
                   const std::vector<std::string>& args) {
  // The text is parsed even when args is empty, so a "{0}" with no arguments is logged and
  // vanishes.
  if (label) label->text = Format(format, args);
}

std::string Util::FloatText(float value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so the string is built from the range between buf and
  // end.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void Util::SetText(engine::Text* label, float value) {
  if (label) label->text = FloatText(value);
}

void Util::SetText(engine::Text* label, int year, int month, int day) {
  // Numbers are not padded: month 3 and day 7 read "3-7".
  SetText(label, "{0}-{1}-{2}", {std::to_string(year), std::to_string(month), std::to_string(day)});
}

void Util::SetSprite(engine::Image* image, const std::string& spriteName,
                     const std::string& atlasName, bool setNative) {
  if (!image) return;
  engine::SpritePtr sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  // A missing sprite is only logged; the null is still handed to the image below.
  if (!sprite) engine::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
  image->SetSprite(sprite);
  // The native size depends on the sprite, so this has to follow SetSprite.
  if (setNative) image->SetNativeSize();
}

void Util::SetPosX(engine::Node* node, float x) {
  if (!node) return;
  engine::Vec3 p = node->LocalPosition();
  node->SetLocalPosition({x, p.y, p.z});
}
void Util::SetPosY(engine::Node* node, float y) {
  if (!node) return;
  engine::Vec3 p = node->LocalPosition();
  node->SetLocalPosition({p.x, y, p.z});
}
void Util::SetPosZ(engine::Node* node, float z) {
  if (!node) return;
  engine::Vec3 p = node->LocalPosition();
  node->SetLocalPosition({p.x, p.y, z});
}

void Util::SetRotX(engine::SceneObject* go, float angle) {
  if (!go) return;
  engine::Vec3 e = go->Transform().LocalEulerAngles();
  go->Transform().SetLocalEulerAngles({angle, e.y, e.z});
}
void Util::SetRotY(engine::SceneObject* go, float angle) {
  if (!go) return;
  engine::Vec3 e = go->Transform().LocalEulerAngles();
  go->Transform().SetLocalEulerAngles({e.x, angle, e.z});
}
void Util::SetRotZ(engine::SceneObject* go, float angle) {
  if (!go) return;
  engine::Vec3 e = go->Transform().LocalEulerAngles();
  go->Transform().SetLocalEulerAngles({e.x, e.y, angle});
}

void Util::SetAlpha(engine::Graphic* graphic, float a) {
  if (graphic) graphic->color.a = a;
}

void Util::SetRGB(engine::Graphic* graphic, engine::Color color) {
  // The graphic keeps its own alpha and color.a is ignored, so a tint does not undo an earlier
  // SetAlpha.
  if (graphic) graphic->color = {color.r, color.g, color.b, graphic->color.a};
}

void Util::SetScale(engine::Node* node, float scale) {
  if (node) node->SetLocalScale({scale, scale, scale});
}

void Util::AddListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                       std::function<void(engine::PointerEventData&)> handler, const void* owner) {
  if (trigger) trigger->GetOrAddEntry(type).callback.AddListener(std::move(handler), owner);
}

void Util::RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                          const void* owner) {
  // std::function values cannot be compared, so owner has to be the same pointer that AddListener
  // was given.
  if (trigger) trigger->RemoveListeners(type, owner);
}
