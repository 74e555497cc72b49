/*
 * Renders stages through a hidden window's GL context and saves each frame, shrunk, as a picture.
 * WriteStagePictures opens the window once, then calls DrawLevel for one level after another; each
 * call builds its own engine and renderer, so neither carries over to the next level. The window
 * must outlive those renderers, whose GL objects belong to its context. The first failure ends the
 * run, and pictures written before it stay on disk.
 */
#include "app/StagePictures.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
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

// The same 16:9 shape as the tile pictures, so shrinking keeps the proportions: 1280 / 192 and 720
// / 108 are both about 6.67.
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
Status DrawLevel(const Engine::Options& options, int level, RgbaImage& frame, int& levels) {
    Engine engine(options);
    AddEngineSystems(engine);
    engine.prefs().SetInt(Helper::PrefKeys::Level, level);
    engine.prefs().SetInt(Helper::PrefKeys::SelectedCharacter, 0);
    if (Status loaded = engine.scenes().LoadSceneNow("5_Levels"); !loaded)
        return loaded;
    levels = LevelManager::Instance ? static_cast<int>(LevelManager::Instance->levels.size()) : 0;
    // A fixed step makes the 30 frames half a second of game time, however long they take to run.
    for (int i = 0; i < kSettleFrames; ++i) engine.Frame(1.0 / 60.0);
    // Hidden after the last engine frame, so no frame runs before the drawing that could show the
    // interface again.
    HideInterface(engine);
    GlRenderer renderer;
    renderer.SetViewProvider(MainCameraView);
    renderer.DrawOffscreen(kDrawWidth, kDrawHeight);
    frame = renderer.ReadOffscreen();
    return {};
}

}  // namespace

int WriteStagePictures(const Engine::Options& options, std::ostream& out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        out << "fistfall: --stage-pictures needs a display: " << SDL_GetError() << '\n';
        return 1;
    }
    Window::Options windowOptions;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    Result<std::unique_ptr<Window>> opened = Window::Open(windowOptions);
    if (!opened) {
        out << "fistfall: --stage-pictures: " << opened.error() << '\n';
        return 1;
    }
    std::unique_ptr<Window> window = std::move(opened).value();
    Screen::SetSize(Vec2(kDrawWidth, kDrawHeight));
    std::filesystem::create_directories(options.contentRoot / "assets/pictures");
    // Just enough to let the first pass run; DrawLevel then fills in the real count, so with 12
    // levels the loop goes on to 12.
    int levels = 1;
    for (int level = 1; level <= levels; ++level) {
        RgbaImage frame;
        if (Status drawn = DrawLevel(options, level, frame, levels); !drawn) {
            out << "fistfall: level " << level << ": " << drawn.error() << '\n';
            return 1;
        }
        const std::string path = PicturePath(level);
        const RgbaImage picture = PictureFile::Shrink(frame, kStagePictureWidth, kStagePictureHeight);
        if (Status written = PictureFile::Write(options.contentRoot / path, picture); !written) {
            out << "fistfall: " << written.error() << '\n';
            return 1;
        }
        out << "wrote " << path << '\n';
    }
    // The window goes before SDL's video does; left to its unique_ptr, it would be destroyed
    // after.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

}  // namespace ff
