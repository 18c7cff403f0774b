#pragma once

namespace content {

// Registers the game's templates and its scenes (boot 0, tutorial 1, main 2) with the scene
// manager. Call once at start-up, after the assets folder is known.
void RegisterGameScenes();

// Loads every data catalogue strictly and checks that every template it names exists.
// Throws engine::ContentError naming the file and what is wrong; the front end and the
// runner call it before any scene starts.
void ValidateContent();

}  // namespace content
