#pragma once

// Shared set-up of the whole-game benchmarks: the real scenes, a fresh in-memory profile,
// the bot at the controls, and the match cycle driven to a duel in progress.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameContent.h"
#include "content/Scenes.h"
#include "flow/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/presentation/Button.h"
#include "platform/runtime/Platform.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"
#include "sim/BotPlayer.h"

namespace gamebench {

inline constexpr float FRAME = 1.f / 60.f;

// A fresh process as far as the game can tell: every engine part reset, an empty profile.
inline void FreshGame(std::uint64_t seed = 1) {
    engine::Platform::Reset();
    engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
    engine::Random::InitState(seed);
    content::RegisterGameScenes();
}

// Presses the menu's fight button (the first active, interactable one named "StartFight").
inline bool PressStartFight() {
    engine::Scene* scene = engine::SceneManager::Active();
    if (!scene) return false;
    engine::SceneObject* start = scene->Find("StartFight");
    auto* button = start ? start->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->IsActiveAndEnabled() || !button->interactable) return false;
    button->Click();
    return true;
}

// Watches the main scene's controller: true from StartGame to EndGame.
class DuelWatch {
public:
    void Follow() {
        GameController* gc = GameController::Instance();
        if (gc == _watched) return;
        _watched = gc;
        _start.Reset();
        _end.Reset();
        if (!gc) return;
        _start = gc->StartGame.Subscribe([this] {
            _inDuel = true;
            ++_duels;
        });
        _end = gc->EndGame.Subscribe([this] { _inDuel = false; });
    }
    bool InDuel() const { return _inDuel; }
    int DuelsStarted() const { return _duels; }

private:
    GameController* _watched = nullptr;
    engine::Subscription _start, _end;
    bool _inDuel = false;
    int _duels = 0;
};

// Peak and current resident memory of this process in KiB (from /proc/self/status).
struct Memory {
    long peakKiB = -1;
    long residentKiB = -1;
};
inline Memory ReadMemory() {
    Memory m;
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") in >> m.peakKiB;
        else if (key == "VmRSS:") in >> m.residentKiB;
        std::string rest;
        std::getline(in, rest);
    }
    return m;
}

inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The main scene on a new profile, kept between benchmark runs; every frame outside a duel is
// stepped untimed (the bot then claims the result and starts the next duel). After
// DUELS_PER_SESSION duels the game starts again on a new profile, so the figures are those of
// a session of play, whatever the number of frames the benchmark asks for.
class DuelDriver {
public:
    static constexpr int DUELS_PER_SESSION = 20;

    DuelDriver() { NewSession(); }
    // Steps untimed frames until a duel is in progress.
    void ToDuel() {
        if (!_watch.InDuel() && _watch.DuelsStarted() >= DUELS_PER_SESSION) NewSession();
        for (long guard = 0; !_watch.InDuel(); ++guard) {
            if (guard > 60L * 600) throw std::runtime_error("no duel started within 10 minutes of game time");
            _bot->Tick(FRAME);
            engine::Engine::Step(FRAME);
            _watch.Follow();
        }
    }
    // One timed frame of the duel; returns its wall seconds.
    double Frame() {
        _bot->Tick(FRAME);
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::Step(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        _watch.Follow();
        return Seconds(t1 - t0);
    }
    int Duels() const { return _duelsBefore + _watch.DuelsStarted(); }

private:
    void NewSession() {
        _duelsBefore += _watch.DuelsStarted();
        _watch = {};
        FreshGame(5 + static_cast<std::uint64_t>(_sessions));
        _bot = std::make_unique<sim::BotPlayer>(
            sim::BotPlayer::Settings{0.8f, 11 + static_cast<std::uint64_t>(_sessions)});
        ++_sessions;
        engine::SceneManager::LoadNow(content::MAIN_SCENE);
        _watch.Follow();
        // The first duel: the fight button pressed as soon as it can be.
        for (int i = 0; i < 600 && !PressStartFight(); ++i) engine::Engine::Step(FRAME);
    }

    std::unique_ptr<sim::BotPlayer> _bot;
    DuelWatch _watch;
    int _duelsBefore = 0;
    int _sessions = 0;
};

}  // namespace gamebench
