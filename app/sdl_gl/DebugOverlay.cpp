/*
 * Shows frame statistics and the live scene tree in a Dear ImGui window drawn with OpenGL. Events
 * go through HandleEvent first, which feeds ImGui's SDL backend; Draw then builds and submits one
 * complete ImGui frame, walking the scene recursively from its roots. Both depend on `_visible`,
 * so a hidden overlay builds no ImGui frame.
 */
#include "DebugOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Scene.h"

namespace app {
namespace {

void ShowObject(engine::GameObject& object) {
    // Every node has the same label, so the object's address is what keeps their ids, and with
    // them their open or closed state, apart.
    ImGui::PushID(&object);
    ImGuiTreeNodeFlags flags = object.transform().ChildCount() == 0 ? ImGuiTreeNodeFlags_Leaf : 0;
    if (!object.ActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    bool open = ImGui::TreeNodeEx("object", flags, "%s", object.Name().c_str());
    // Repeats the push's condition to keep ImGui's style stack balanced, and pops before the
    // children so that each picks its own colour.
    if (!object.ActiveInHierarchy())
        ImGui::PopStyleColor();
    if (open) {
        for (const auto& c : object.Components()) {
            ImGui::BulletText("%s%s", c->TypeName(), c->IsEnabled() ? "" : " (disabled)");
        }
        for (engine::Transform* child : object.transform().Children())
            ShowObject(child->gameObject());
        // Only a node that reported itself open needs a TreePop; PopID below runs either way.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace

DebugOverlay::DebugOverlay(SDL_Window* window, SDL_GLContext context, const char* glslVersion) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init(glslVersion);
}

DebugOverlay::~DebugOverlay() {
    // The backends keep their state in the ImGui context, so they shut down before it is
    // destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
        _visible = !_visible;
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!_visible)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                   event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    // Only mouse events are withheld from the game; apart from F1, keys still reach it while the
    // window is shown.
    return pointer && io.WantCaptureMouse;
}

void DebugOverlay::Draw(const OverlayStats& stats, engine::Scene& scene) {
    if (!_visible)
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 420), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug (F1)")) {
        ImGui::Text("frame    %6.2f ms", stats.frameSeconds * 1000.0);
        ImGui::Text("physics  %6.2f ms", stats.physicsSeconds * 1000.0);
        ImGui::Text("render   %6.2f ms", stats.renderSeconds * 1000.0);
        ImGui::Text("draw calls %d", stats.drawCalls);
        ImGui::Text("objects    %zu", stats.objects);
        ImGui::Separator();
        for (engine::Transform* root : scene.Roots())
            ShowObject(root->gameObject());
    }
    // ImGui requires End even when Begin returned false, as it does for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app
