// World text: draws each TextMesh where it stands in the world, sized by its distance.
#pragma once

struct ImDrawList;

namespace engine {

class Camera;
class ImGuiLayer;

void DrawWorldTexts(ImDrawList& list, const ImGuiLayer& fonts, const Camera& camera);

}  // namespace engine
