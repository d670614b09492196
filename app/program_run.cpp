#include "app/program_run.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "app/autoplay_session.h"
#include "app/content_version.h"
#include "app/engine_setup.h"
#include "app/field_probe.h"
#include "app/frame_pacer.h"
#include "app/input_feed.h"
#include "app/library_chatter.h"
#include "app/no_display_advice.h"
#include "app/output_lines.h"
#include "app/run_limits.h"
#include "app/script_actions.h"
#include "app/script_player.h"
#include "app/settings_applier.h"
#include "app/state_hash.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_devices.h"
#include "engine/render/image.h"
#include "engine/render/null_renderer.h"
#include "engine/render/readability.h"
#include "engine/render/screenshot_folder.h"
#include "engine/render/window.h"
#include "engine/ui/ui_renderer.h"
#include "game/register_types.h"

namespace dlapp {

namespace {
// $XDG_DATA_HOME/dimlight, else ~/.local/share/dimlight: where screenshots go when the
// player has no pictures folder.
std::string playerDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dimlight";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/dimlight";
  return ".";
}
}  // namespace
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The first time of a period's series after `due`: a jump, never a walk, so a period too
// small to move a double on still ends.
double nextAfter(double due, double period) { return (std::floor(due / period) + 1.0) * period; }

volatile std::sig_atomic_t gStopSignal = 0;
void onStopSignal(int) { gStopSignal = 1; }

bool hasDisplay() { return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// SDL falls back to its offscreen driver when the display does not answer, and the window
// would open where nobody sees it. Only a driver the player named may be an invisible one.
bool windowIsInvisible() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

std::string displayName() {
  if (const char* x = std::getenv("DISPLAY"); x && *x) return std::string("the display ").append(x);
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return std::string("the Wayland display ").append(w);
  return "the display";
}

bool scriptTakesScreenshots(const InputScript& script) {
  for (const auto& c : script.commands)
    if (c.op == ScriptOp::Screenshot) return true;
  return false;
}

std::uint64_t drawSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void complain(const std::string& message) { std::fprintf(stderr, "dimlight: %s\n", message.c_str()); }

// The desktop's own icon theme has the installed sizes; a window needs its picture from us.
void setWindowIcon(dl::Window& window, const std::string& contentDir) {
  dl::Image icon;
  std::string error;
  if (dl::loadImageFile((std::filesystem::path(contentDir) / "icons/dimlight_64.png").string(), icon, error))
    window.setIcon(icon);
  else
    complain("window icon: " + error);
}

}  // namespace

struct ProgramRun::Engine {
  dl::EngineContext context;
  dl::SceneManager* scenes = nullptr;
  dl::InputDevices* devices = nullptr;
  std::unique_ptr<dl::Window> window;
  std::unique_ptr<dl::Renderer> renderer;
  dl::UiRenderer* pictureRenderer = nullptr;  // the renderer when it draws with GL
  int drawnWidth = 0, drawnHeight = 0;        // the size the renderer draws at
  std::unique_ptr<SettingsApplier> settings;
  RecordingWriter recorder;
  std::unique_ptr<InputFeed> feed;
  std::unique_ptr<ScriptActions> actions;
  std::unique_ptr<ScriptPlayer> player;
  std::unique_ptr<autoplay::Pilot> pilot;
  std::uint64_t seed = 0;
  int beatPictures = 0;
  dl::SubscriptionId audioTrace = 0;

  std::optional<double> nextHash;
  std::optional<double> nextPicture;
  std::vector<std::string> pictures;
  // Headless autoplay pictures: only the frames before a beat's picture are drawn (the
  // one before too, for the effects that blend in the last frame), so the run keeps its
  // speed. The picture of a beat is the frame after it.
  bool drawOnlyPictures = false;
  std::vector<std::string> nextFramePictures;
  bool pictureFailed = false;
  // F12 in a window: the player's own screenshots, which never change how the run ends.
  bool snapshotAsked = false;
  bool quit = false;
  std::chrono::steady_clock::time_point lastFrame;
  FramePacer pacer;
};

ProgramRun::ProgramRun(ProgramOptions options, std::string version)
    : options_(std::move(options)), version_(std::move(version)) {}

ProgramRun::~ProgramRun() {
  if (engine_ && engine_->scenes) engine_->scenes->shutDown();
}

std::optional<int> ProgramRun::setUp() {
  if (options_.script) {
    ScriptParseResult parsed = loadInputScript(*options_.script);
    if (!parsed.ok()) {
      std::fprintf(stderr, "%s (in %s)\n", parsed.error.c_str(), options_.script->c_str());
      return kExitBadInput;
    }
    script_ = std::move(parsed.script);
  }
  const std::string content = contentVersion(options_.contentDir);
  if (options_.replay) {
    RecordingReadResult read = readRecording(*options_.replay);
    if (!read.ok()) {
      complain(read.error);
      return kExitBadInput;
    }
    replay_ = std::move(read.recording);
    if (replay_->contentVersion != content)
      complain("replay: " + *options_.replay + " was recorded on content version " + replay_->contentVersion +
               ", this is " + content + "; the run may go differently");
  }

  const bool pictures = options_.screenshotEvery || (script_ && scriptTakesScreenshots(*script_)) ||
                        (options_.autoplay && options_.screenshotDir);
  const std::string command = commandToRunAgain(options_.executable);
  if (!options_.headless && !hasDisplay()) {
    complain(noDisplayAdvice(command, "DISPLAY is not set"));
    return kExitBadInput;
  }
  if (options_.headless && !options_.seconds && !script_ && !replay_ && !options_.autoplay)
    complain("a headless run without --seconds, --script or --replay goes on until it is stopped (Ctrl+C)");
  if (options_.screenshotDir) {
    std::error_code ec;
    std::filesystem::create_directories(*options_.screenshotDir, ec);
    if (ec) {
      complain("--screenshots: cannot make the folder " + *options_.screenshotDir + ": " + ec.message());
      return kExitBadInput;
    }
  }

  game::registerGameTypes();
  engine_ = std::make_unique<Engine>();
  Engine& e = *engine_;
  e.context.log.setSink([](std::string_view line) {
    std::size_t start = 0;
    while (start <= line.size()) {
      const std::size_t end = std::min(line.find('\n', start), line.size());
      printLine(logLine(line.substr(start, end - start)));
      start = end + 1;
    }
  });

  if (options_.verbose)
    complain("content: " + options_.contentDir);
  else
    quietSoundLibraries();
  EngineSetup setup;
  setup.contentDir = options_.contentDir;
  setup.audio = options_.headless ? dl::AudioDeviceKind::Null : dl::AudioDeviceKind::Default;
  setup.settingsDir = options_.settingsDir;
  if (std::string error = installEngine(e.context, setup); !error.empty()) {
    complain(error);
    return kExitBadInput;
  }
  e.scenes = e.context.service<dl::SceneManager>();
  e.devices = e.context.service<dl::InputDevices>();
  e.context.addSceneSetup([](dl::Scene& scene) { printLine(sceneLine(scene.name())); });
  if (options_.traceAudio)
    e.audioTrace = e.context.service<dl::AudioSystem>()->soundStarted.subscribe(
        [](dl::Component*, const dl::PlayRecord& record) { printLine(dl::traceLine(record)); });

  // The picture: a window for a player, an offscreen one for headless screenshots,
  // nothing at all for other headless runs.
  if (!options_.headless || pictures) {
    if (options_.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    // The offscreen window of headless pictures keeps its size and pace whatever display
    // mode and vsync the settings hold.
    dl::WindowSettings windowSettings = options_.headless ? dl::WindowSettings{} : storedWindowSettings(e.context);
    if (options_.windowSize)
      if (const auto size = parseWindowSize(*options_.windowSize)) {
        windowSettings.width = size->width;
        windowSettings.height = size->height;
      }
    e.window = dl::Window::open(windowSettings, error);
    if (e.window) {
      const dl::DrawableSize size = e.window->drawableSize();
      auto gl = dl::UiRenderer::create(size.width, size.height, error);
      if (gl) {
        e.pictureRenderer = gl.get();
        e.renderer = std::move(gl);
      }
    }
    if (!options_.headless && e.window && windowIsInvisible()) {
      complain(noDisplayAdvice(command, displayName() + " does not answer"));
      return kExitBadInput;
    }
    if (!e.renderer) {
      complain(options_.headless ? "cannot draw: " + error
                                 : noDisplayAdvice(command, std::string("cannot draw: ").append(error)));
      return kExitBadInput;
    }
    e.drawnWidth = e.window->drawableWidth();
    e.drawnHeight = e.window->drawableHeight();
    e.devices->setWindowSize(e.drawnWidth, e.drawnHeight);
    if (!options_.headless) {
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
      setWindowIcon(*e.window, options_.contentDir);
    }
  } else {
    e.renderer = std::make_unique<dl::NullRenderer>();
    e.devices->setWindowSize(static_cast<int>(dl::InputDevices::kReferenceSize.x),
                             static_cast<int>(dl::InputDevices::kReferenceSize.y));
  }
  e.settings = std::make_unique<SettingsApplier>(e.context, options_.headless ? nullptr : e.window.get(), *e.renderer);
  e.settings->applyAtStart();

  // Time: a replay keeps the time of its recording.
  std::optional<float> fixed;
  if (replay_)
    fixed = replay_->fixedFrameTime;
  else if (options_.headless)
    fixed = kHeadlessFrame;
  e.context.clock.setFixedFrameTime(fixed);

  std::uint64_t seed = 0;
  if (replay_) {
    seed = replay_->seed;
  } else if (options_.seed) {
    seed = *options_.seed;
  } else {
    seed = drawSeed();
    printLine(seedLine(seed));
  }
  e.context.random.reseed(seed);
  e.seed = seed;

  const std::string scene = replay_ ? replay_->scene : options_.scene.value_or("MainMenu");
  e.feed = std::make_unique<InputFeed>(e.context, *e.devices, *e.scenes);
  if (options_.record) {
    Recording header;
    header.contentVersion = content;
    header.seed = seed;
    header.scene = scene;
    header.fixedFrameTime = fixed;
    std::string error;
    if (!e.recorder.open(*options_.record, header, error)) {
      complain("--record: " + error);
      return kExitBadInput;
    }
    e.feed->recordTo(&e.recorder);
  }
  if (script_) {
    e.actions = std::make_unique<ScriptActions>(e.context, *e.scenes, *e.feed, options_.screenshotDir.value_or(""));
    e.player = std::make_unique<ScriptPlayer>(*script_);
  }
  e.drawOnlyPictures = options_.autoplay && options_.headless && !options_.screenshotEvery;
  if (options_.autoplay) {
    autoplay::PilotSettings bot;
    bot.seed = seed;
    bot.vary = options_.autoplayVary;
    e.pilot = std::make_unique<autoplay::Pilot>(*e.feed, e.context, bot);
  }
  if (options_.hashEvery) e.nextHash = 0;
  if (options_.screenshotEvery) e.nextPicture = 0;

  if (std::string error = e.scenes->loadNow(scene); !error.empty()) {
    complain("the start scene " + scene + " cannot be loaded: " + error);
    return kExitBadInput;
  }
  return std::nullopt;
}

int ProgramRun::run() {
  if (auto failed = setUp()) return *failed;
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  loop();
  Engine& e = *engine_;
  e.recorder.finish(e.context.clock.frameCount());
  if (e.actions && e.actions->commandsFailed()) return kExitBadInput;
  if (e.pictureFailed) return kExitBadInput;
  if (e.actions && e.actions->expectationFailed()) return kExitExpectationFailed;
  return kExitOk;
}

std::optional<autoplay::Outcome> ProgramRun::autoplayOutcome() const {
  if (!engine_ || !engine_->pilot) return std::nullopt;
  if (engine_->pilot->outcome()) return engine_->pilot->outcome();
  // Stopped before it ended (--seconds, a signal, the window closed): it got no further.
  autoplay::Outcome cut;
  cut.beat = engine_->pilot->lastBeat();
  cut.gameTime = engine_->context.clock.unscaledTime();
  return cut;
}

std::uint64_t ProgramRun::framesRun() const { return engine_ ? engine_->context.clock.frameCount() : 0; }

bool ProgramRun::interrupted() const { return gStopSignal != 0 || (engine_ && engine_->quit); }

void ProgramRun::loop() {
  // Setting up took time that no frame should carry.
  engine_->lastFrame = std::chrono::steady_clock::now();
  while (startFrame()) {
    runFrame();
    savePictures();
    engine_->recorder.endFrame();
  }
  // Pictures asked for by the last frame (a script's last command, or one due at the end
  // of --seconds) show the scene as the run leaves it.
  Engine& e = *engine_;
  if (!e.pictures.empty()) {
    if (dl::Scene* scene = e.scenes->activeScene()) e.renderer->render(*scene);
    savePictures();
  }
}

bool ProgramRun::startFrame() {
  Engine& e = *engine_;
  const std::uint64_t frame = e.context.clock.frameCount();
  const double now = e.context.clock.unscaledTime();
  const double due = now + kScriptTimeTolerance;
  e.feed->setFrame(frame);

  if (e.window) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) e.quit = true;
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12 && !event.key.repeat)
        e.snapshotAsked = true;
      const dl::WindowEventResult result = e.window->handleEvent(event);
      if (result.displayModeToggled) e.settings->displayModeToggled();
      if (result.placed) e.settings->windowPlaced(now);
      // A replay plays its recording, not the player.
      if (!replay_) e.feed->handleDeviceEvent(event);
    }
  }

  if (replay_) {
    auto it = replay_->frames.find(frame);
    if (it != replay_->frames.end())
      for (const auto& input : it->second.inputs)
        if (std::string error = e.feed->apply(input); !error.empty())
          complain("replay: frame " + std::to_string(frame) + ": " + error);
  }
  if (e.player) {
    e.actions->setRunTime(now);
    e.player->startFrame(now, *e.actions);
    for (auto& file : e.actions->takeScreenshotRequests()) e.pictures.push_back(std::move(file));
  }
  if (e.pilot) {
    for (auto& file : e.nextFramePictures) e.pictures.push_back(std::move(file));
    e.nextFramePictures.clear();
    e.pilot->startFrame(now, *e.scenes);
    for (const std::string& beat : e.pilot->takeBeats())
      if (options_.screenshotDir)
        e.nextFramePictures.push_back(
            (std::filesystem::path(*options_.screenshotDir) / autoplay::beatPictureName(e.seed, ++e.beatPictures, beat))
                .string());
    if (e.pilot->over()) return false;
  }
  if (e.nextHash && *e.nextHash <= due) {
    if (dl::Scene* scene = e.scenes->activeScene()) printLine(hashLine(now, hashText(hashScene(*scene))));
    e.nextHash = nextAfter(due, *options_.hashEvery);
  }
  if (e.nextPicture && *e.nextPicture <= due) {
    char name[40];
    std::snprintf(name, sizeof name, "shot_%06llu.png", static_cast<unsigned long long>(frame));
    e.pictures.push_back((std::filesystem::path(*options_.screenshotDir) / name).string());
    e.nextPicture = nextAfter(due, *options_.screenshotEvery);
  }

  if (e.quit || gStopSignal || e.scenes->quitRequested()) return false;
  if (e.actions && e.actions->quitRequested()) return false;
  if (options_.seconds && now + kScriptTimeTolerance >= *options_.seconds) return false;
  if (replay_) {
    if (replay_->endFrame ? frame >= *replay_->endFrame
                          : (replay_->frames.empty() || frame > replay_->frames.rbegin()->first))
      return false;
  } else if (options_.headless && !options_.seconds && e.player && e.player->finished()) {
    // A headless script run ends with its script.
    return false;
  }
  return true;
}

void ProgramRun::runFrame() {
  Engine& e = *engine_;
  const auto start = std::chrono::steady_clock::now();
  float seconds =
      static_cast<float>(std::min(std::chrono::duration<double>(start - e.lastFrame).count(), kMaxFrameTime));
  e.lastFrame = start;
  if (replay_ && !replay_->fixedFrameTime) {
    auto it = replay_->frames.find(e.context.clock.frameCount());
    seconds = it != replay_->frames.end() && it->second.frameTime ? *it->second.frameTime : 0.0f;
  }
  if (!e.context.clock.fixedFrameTime()) e.recorder.frameTime(e.context.clock.frameCount(), seconds);

  e.scenes->runFrame(seconds);
  if (e.window) followDrawableSize();
  // Headless, only the frames whose pictures are saved need drawing; nothing in a frame
  // depends on the one drawn before it unless motion blur is on, and the game uses none.
  const bool onlyPictures = options_.headless || e.drawOnlyPictures;
  const bool draw = !onlyPictures || !e.pictures.empty() || !e.nextFramePictures.empty();
  if (dl::Scene* scene = e.scenes->activeScene(); scene && draw) e.renderer->render(*scene);
  if (e.window && draw) e.window->present();

  if (e.window && !options_.headless) {
    e.settings->tick(e.context.clock.unscaledTime());
    holdToFrameCap(start);
  }
}

// The player's frame cap (vsync may hold frames longer still).
void ProgramRun::holdToFrameCap(std::chrono::steady_clock::time_point frameStart) {
  Engine& e = *engine_;
  if (const auto end = e.pacer.endOfFrame(e.settings->shortestFrame(), frameStart, std::chrono::steady_clock::now()))
    std::this_thread::sleep_until(*end);
}

// The window's drawable size is read every frame rather than trusted to its events: after
// a display-mode change the size event comes late, or never, or (without a window manager)
// tells of a size the surface never took, and the picture would be cropped.
void ProgramRun::followDrawableSize() {
  Engine& e = *engine_;
  const auto [w, h] = e.window->drawableSize();
  if (w == e.drawnWidth && h == e.drawnHeight) return;
  e.drawnWidth = w;
  e.drawnHeight = h;
  e.renderer->resize(w, h);
  e.devices->setWindowSize(w, h);
}

void ProgramRun::savePictures() {
  Engine& e = *engine_;
  for (const auto& file : e.pictures) {
    std::string error;
    if (!e.renderer->saveScreenshot(file, error)) {
      complain("screenshot: " + error);
      e.pictureFailed = true;
    } else if (options_.readabilityOf) {
      measureReadability(file);
    }
  }
  e.pictures.clear();
  if (e.snapshotAsked) {
    e.snapshotAsked = false;
    const std::string file = dl::screenshotFolder(playerDataFolder()) + "/" + dl::screenshotFileName();
    std::string error;
    if (e.renderer->saveScreenshot(file, error))
      e.context.log.write("screenshot saved: " + file);
    else
      e.context.log.write("screenshot not saved: " + error);
  }
}

// The silhouette of the object against a ring around it: a ring a twentieth of the frame's
// height wide (about a third of the player's width at the game's camera distance).
void ProgramRun::measureReadability(const std::string& file) {
  Engine& e = *engine_;
  dl::Scene* scene = e.scenes->activeScene();
  std::string error;
  dl::SceneObject* object = scene ? findSceneObject(*scene, *options_.readabilityOf, error) : nullptr;
  if (!object || !e.pictureRenderer) {
    complain("--readability: " + (object ? std::string("nothing draws with GL") : error));
    e.pictureFailed = true;
    return;
  }
  const dl::Image frame = e.pictureRenderer->capture();
  const dl::Image mask = e.pictureRenderer->world().drawMask(*scene, *object);
  const dl::Readability r = dl::measureReadability(frame, mask, std::max(frame.height / 20, 1));
  if (r.objectPixels == 0) {
    complain("--readability: " + file + ": " + *options_.readabilityOf + " is not in view");
    e.pictureFailed = true;
    return;
  }
  printLine(readabilityLine(file, r.objectLuma, r.ringLuma, r.frameLuma));
}

}  // namespace dlapp
