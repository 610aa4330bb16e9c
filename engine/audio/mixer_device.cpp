/*
 * Plays clips through SDL_mixer by encoding them as WAV images in memory. An effect is decoded
 * once into a chunk that stays with its clip, while music is loaded anew for each play and reads
 * from a buffer the device keeps. Create() must succeed before the hooks are used, since it opens
 * the audio that the destructor closes.
 */
#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// The chunk SDL_mixer plays for a clip, converted to the device format once.
struct ChunkHolder {
  Mix_Chunk* chunk = nullptr;
  ~ChunkHolder() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

Mix_Chunk* ChunkFor(AudioClip& clip) {
  if (clip.native) return static_cast<ChunkHolder*>(clip.native.get())->chunk;
  std::vector<uint8_t> wav = EncodeWav(clip);
  auto holder = std::make_shared<ChunkHolder>();
  holder->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!holder->chunk) Log(std::string("audio: cannot load clip '") + clip.name + "': " + Mix_GetError());
  // Stored even when loading failed, so a bad clip is logged once and later calls return the null
  // chunk at once.
  clip.native = holder;
  return holder->chunk;
}
}  // namespace

std::unique_ptr<AudioDevice> MixerAudioDevice::Create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("audio: no sound device (") + SDL_GetError() + "), running silent");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("audio: cannot open the sound device (") + Mix_GetError() + "), running silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice());
  Mix_AllocateChannels(d->channels_);
  return d;
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  DoStopMusic();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::DoPlayMusic(AudioClip& clip, bool loop) {
  // The old music may still read from musicWav_, so it must be freed before the buffer is
  // overwritten.
  DoStopMusic();
  musicWav_ = EncodeWav(clip);
  Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size())), 1);
  if (!m) {
    Log(std::string("audio: cannot load music '") + clip.name + "': " + Mix_GetError());
    return;
  }
  music_ = m;
  // SDL_mixer takes -1 as endless and 1 as a single play.
  Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerAudioDevice::DoStopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(static_cast<Mix_Music*>(music_));
  music_ = nullptr;
}

void MixerAudioDevice::DoSetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// Integer arithmetic: with a maximum of 128, unmuted music plays at 89.
void MixerAudioDevice::DoSetMusicMuted(bool muted) { Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME * 7 / 10); }

void MixerAudioDevice::DoPlayEffect(AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) {
    // Every channel is busy: grow the pool rather than drop a combat sound.
    channels_ *= 2;
    // The first growth goes from 32 to 64 channels; those already playing carry on.
    Mix_AllocateChannels(channels_);
    ch = Mix_PlayChannel(-1, chunk, 0);
  }
  // A channel keeps its last volume, so it is set on each play, once the channel number is known.
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace engine
