/*
 * Bundles static helpers of two sorts: lookups that find a child by path or make sure a component
 * exists, and setters that change one aspect of a control. The lookups return null on failure and
 * the setters accept null, so the result of one can go straight to the other. The templates are
 * defined here because each caller instantiates them for its own component type.
 */
#pragma once
// Small helpers every window uses. Each tolerates a missing target.
#include <string>
#include <vector>

#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

class Util {
 public:
  // Null has three causes: no object, no node at the path, or no T on that node. The path starts
  // below go, as in "btnUpgrade/Text".
  template <class T>
  static T* GetChildControl(engine::SceneObject* go, const std::string& path) {
    if (!go) return nullptr;
    engine::Node* n = go->Transform().Find(path);
    return n ? n->Object().GetComponent<T>() : nullptr;
  }
  static engine::Node* GetChild(engine::SceneObject* go, const std::string& path) {
    return go ? go->Transform().Find(path) : nullptr;
  }

  template <class T>
  static T* AddMissingComponent(engine::SceneObject* go) {
    if (!go) return nullptr;
    // An existing component is returned before one is added, so repeated calls do not stack
    // duplicates.
    if (T* t = go->GetComponent<T>()) return t;
    return go->AddComponent<T>();
  }
  // For a caller that holds some other component: works on the object which that component sits
  // on.
  template <class T>
  static T* AddMissingComponent(engine::Component* c) {
    return c ? AddMissingComponent<T>(&c->GameObject()) : nullptr;
  }

  // "{0}" placeholders filled with the arguments; "{{" and "}}" stand for braces.
  static std::string Format(const std::string& format, const std::vector<std::string>& args);
  static void SetText(engine::Text* label, const std::string& format,
                      const std::vector<std::string>& args = {});
  // An int passed here converts to float, which is exact for every whole number only up to
  // 16777216.
  static void SetText(engine::Text* label, float value);
  static void SetText(engine::Text* label, int year, int month, int day);
  // Shortest decimal text that reads back as the same float ("1.5", "100", "0.1").
  static std::string FloatText(float value);

  // setNative also gives the image the sprite's own size; left false, the size is not touched
  // here.
  static void SetSprite(engine::Image* image, const std::string& spriteName,
                        const std::string& atlasName, bool setNative = false);

  // Positions are local, so the value is relative to the node's parent.
  static void SetPosX(engine::Node* node, float x);
  static void SetPosY(engine::Node* node, float y);
  static void SetPosZ(engine::Node* node, float z);
  static void SetRotX(engine::SceneObject* go, float angle);
  static void SetRotY(engine::SceneObject* go, float angle);
  static void SetRotZ(engine::SceneObject* go, float angle);
  static void SetAlpha(engine::Graphic* graphic, float a);
  static void SetRGB(engine::Graphic* graphic, engine::Color color);
  // Sets one factor on all three axes; it replaces the current scale and does not multiply it.
  static void SetScale(engine::Node* node, float scale);

  // A handler is known by its owner: RemoveListener takes the owner's handlers of that kind.
  static void AddListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                          std::function<void(engine::PointerEventData&)> handler,
                          const void* owner);
  // Works on one event type, so an owner that listens to two types has to call it for each.
  static void RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                             const void* owner);
};
