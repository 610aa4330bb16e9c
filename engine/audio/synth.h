#pragma once
// Clips from recipes, so the repository holds no recorded audio. A recipe is JSON:
//   {"volume": 0.5,
//    "voices": [{"wave": "sine", "freq": 880, "to": 1320, "start": 0, "length": 0.12,
//                "attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.06, "gain": 0.5,
//                "duty": 0.5, "lowpass": 0, "vibrato": 0, "vibratoDepth": 0}],
//    "tempo": 120,
//    "tracks": [{"wave": "triangle", "gain": 0.3, "attack": 0.01, "release": 0.08,
//                "notes": "C5 E5 G5:2 r C6:0.5 | ..."}]}
// Waves: sine, square, triangle, saw, noise. A voice sweeps from `freq` to `to` (when
// given). Notes are C4..B7 with # or b, ":beats" (default 1), "r" or "-" a rest; "|" is
// only for reading. The clip lasts until its last voice or note ends.
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Fills `out->samples` (and the rate); false with a message on a bad recipe.
bool SynthesizeRecipe(const std::string& json, AudioClip* out, std::string* error);

// Frequency of a note name ("A4" = 440, "C#5", "Eb3"); 0 when it is not a note.
double NoteFrequency(const std::string& note);

}  // namespace engine
