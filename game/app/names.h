// Every name the game looks up in its data (files, sections, keys, windows, widgets, pictures,
// sounds, cursors, particle templates, tips) and the game's tuning constants. Code uses these, never
// a second literal; the content check test reads the same table. Grouped by the screen or room
// that reads them.
#pragma once

namespace names {

// ---- Files of the shell ----
inline constexpr const char kSettingsFile[] = "data:settings.ini";
inline constexpr const char kSettingsSection[] = "Game";
inline constexpr const char kSupportTextKey[] = "SupportText";
inline constexpr const char kCacheList[] = "data:cache/CacheList.txt";
inline constexpr const char kLocaleFolder[] = "data:loc/";
// The six text files of the locale server, loaded at start-up.
inline constexpr const char* const kLocaleFiles[] = {"menu.txt", "game.txt", "boxes.txt", "tips.txt", "levels.txt", "talks.txt"};
inline constexpr const char kSplashList[] = "data:splash/splash.ini";
inline constexpr const char kSplashSection[] = "splash";
inline constexpr const char kSplashFileKey[] = "file";
// printf pattern of a level file by its number (1, 2, ...).
inline constexpr const char kLevelFilePattern[] = "data:levels/level%d.ini";
inline constexpr const char kMainImageList[] = "data:images/main/ImageList.txt";
inline constexpr const char kImageList[] = "data:images/ImageList.txt";
inline constexpr const char kMapImageList[] = "data:images/map/ImageList.txt";
inline constexpr const char kTitleImageList[] = "data:images/title/ImageList.txt";
inline constexpr const char kTitleGroup[] = "title";
inline constexpr const char kCluesImageList[] = "data:images/clues/ImageList.txt";
inline constexpr const char kParticlesImageList[] = "data:particles/ImageList.txt";
inline constexpr const char kParticlesFolder[] = "data:particles/";
inline constexpr const char kParticlesConfig[] = "data:particles/Config.ini";
inline constexpr const char kSoundList[] = "data:sounds/SoundList.txt";
inline constexpr const char kAmbientSoundList[] = "data:sounds/ambient/SoundList.txt";
inline constexpr const char kTitleAmbience[] = "data:sounds/ambient/title_screen.ini";
inline constexpr const char kMapAmbience[] = "data:sounds/ambient/map.ini";
inline constexpr const char kMainGuiScript[] = "data:gui/main.agui";
inline constexpr const char kMenuMusic[] = "data:music/menu.ogg";
inline constexpr const char kMusicFolder[] = "data:music/";
inline constexpr const char kPlaylist[] = "data:music/playlist.txt";
inline constexpr const char kCreditsImageList[] = "data:images/credits/ImageList.txt";
inline constexpr const char kCreditsGroup[] = "credits";
inline constexpr const char kCreditsFile[] = "data:credits.ini";
inline constexpr const char kTipsFile[] = "data:tips.ini";
inline constexpr const char kSignatureFile[] = "data:signature.txt";
inline constexpr const char kScenesFolder[] = "data:scenes/";
inline constexpr const char kDenouementScene[] = "denouement.swf";
inline constexpr const char kRoomsFolder[] = "data:rooms/";

// ---- Start-up and frame ----
// The loading screen's system font: its name in the graphics server and its face.
inline constexpr const char kLoadingFontName[] = "ldfnt";
inline constexpr const char kLoadingFontFace[] = "Arial";

// ---- Ambient sounds: keys of an ambient file's sections (one section per sound) ----
// Lists of numbers taken two by two as (min, max) ranges.
inline constexpr const char kAmbientInitialDelaysKey[] = "initialdelays";
inline constexpr const char kAmbientDelaysKey[] = "delays";
inline constexpr const char kAmbientVolumesKey[] = "volumes";
inline constexpr const char kAmbientPansKey[] = "pans";
// Non-zero: the sound loops for a duration drawn from the durations (negative: for ever).
inline constexpr const char kAmbientLoopKey[] = "loop";
inline constexpr const char kAmbientDurationsKey[] = "durations";
inline constexpr const char kAmbientFadeTimeKey[] = "fadetime";
// Seconds of fade in and out of a looped play when the section gives none.
inline constexpr float kAmbientDefaultFadeTime = 1.0f;

// ---- Particles: keys of a template's section in the particle configuration ----
// The particle file, relative to the particles folder.
inline constexpr const char kParticleFileKey[] = "file";
// "x y width height" of the part of the image the particles show.
inline constexpr const char kParticleRectKey[] = "rect";
// The particle image, by its name in the image manager (no group).
inline constexpr const char kParticleImageKey[] = "image";

// ---- Game application: windows, widgets, sounds (filled by the shell) ----

// ---- Message boxes ----

// ---- Profiles ----

// ---- Tips ----

// ---- Game buttons: widget type names ----

// ---- Title screen and splashes ----

// ---- Credits ----

// ---- Rooms ----

// ---- Search room ----

// ---- Salon and suspects ----

// ---- Detective's room ----

// ---- Hidden objects: kind names and keys ----

// ---- Bonus rounds ----

}  // namespace names
