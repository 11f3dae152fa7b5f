#pragma once
// Interface objects by slash path, as scripts and tests name them ("Win_MainWindow/Root/btnGo",
// "Root/btnClose"), and the path of an object for logs.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Scene;
class SceneObject;

// Every active object at the path: the path's first step is an object anywhere in the scene,
// the rest its descendants. In scene order.
std::vector<SceneObject*> FindAllByPath(const Scene& scene, std::string_view path);
// Of several objects, the one drawn last on the screen (canvas order, then drawing order), which
// is the one a person sees and taps; objects off every screen-space canvas come after.
SceneObject* TopMostOnScreen(const std::vector<SceneObject*>& objects,
                             const std::vector<Canvas*>& screenCanvasesBackToFront);
// Names from the root object down to the object, slash-separated.
std::string ObjectPath(const SceneObject& object);

}  // namespace engine
