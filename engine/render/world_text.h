// World text: each TextMesh laid flat in its object's plane, centred on its point, and handed to
// the world's flat UI (so its plate carries it and what stands in front hides it).
#pragma once

namespace engine {

class Camera;
class ImGuiLayer;
class WorldUiRenderer;

void DrawWorldTexts(WorldUiRenderer& out, const ImGuiLayer& fonts, const Camera& camera);

}  // namespace engine
