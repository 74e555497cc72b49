#include "app/StagePictures.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/EngineSystems.h"
#include "app/MainCameraView.h"
#include "core/Helper.h"
#include "level/LevelManager.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Screen.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PictureFile.h"
#include "platform/render/ViewSource.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace ff {
namespace {

constexpr int kDrawWidth = 1280;
constexpr int kDrawHeight = 720;
// Frames for the level to open and the follow camera to settle behind the fighter.
constexpr int kSettleFrames = 30;

void HideInterface(Engine& engine) {
    engine.scenes().ForEachScene([](Scene& scene) {
        for (const auto& object : scene.root().children())
            if (object->GetComponent<Canvas>())
                object->SetActive(false);
    });
}

std::string PicturePath(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "assets/pictures/level%02d.png", level);
    return name;
}

// Opens the level as the game does and draws its first settled frame. The number of levels
// comes back in `levels`.
std::optional<std::string> DrawLevel(const Engine::Options& options, int level, RgbaImage& frame,
                                     int& levels) {
    Engine engine(options);
    AddEngineSystems(engine);
    engine.prefs().SetInt(Helper::PrefKeys::Level, level);
    engine.prefs().SetInt(Helper::PrefKeys::SelectedCharacter, 0);
    if (auto failed = engine.scenes().LoadSceneNow("5_Levels"))
        return failed;
    levels = LevelManager::Instance ? static_cast<int>(LevelManager::Instance->levels.size()) : 0;
    for (int i = 0; i < kSettleFrames; ++i) engine.Frame(1.0 / 60.0);
    HideInterface(engine);
    GlRenderer renderer;
    renderer.SetViewProvider(MainCameraView);
    renderer.DrawOffscreen(kDrawWidth, kDrawHeight);
    frame = renderer.ReadOffscreen();
    return std::nullopt;
}

}  // namespace

int WriteStagePictures(const Engine::Options& options, std::ostream& out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        out << "fistfall: --stage-pictures needs a display: " << SDL_GetError() << '\n';
        return 1;
    }
    std::string error;
    Window::Options windowOptions;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) {
        out << "fistfall: --stage-pictures: " << error << '\n';
        return 1;
    }
    Screen::SetSize(Vec2(kDrawWidth, kDrawHeight));
    std::filesystem::create_directories(options.contentRoot / "assets/pictures");
    int levels = 1;
    for (int level = 1; level <= levels; ++level) {
        RgbaImage frame;
        if (auto failed = DrawLevel(options, level, frame, levels)) {
            out << "fistfall: level " << level << ": " << *failed << '\n';
            return 1;
        }
        const std::string path = PicturePath(level);
        const RgbaImage picture = PictureFile::Shrink(frame, kStagePictureWidth, kStagePictureHeight);
        if (auto failed = PictureFile::Write(options.contentRoot / path, picture)) {
            out << "fistfall: " << *failed << '\n';
            return 1;
        }
        out << "wrote " << path << '\n';
    }
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

}  // namespace ff
