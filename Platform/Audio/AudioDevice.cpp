#include "Platform/Audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {
namespace {
bool gOpen = false;
}

bool OpenAudioDevice(int mixChannels, SAudioDeviceInfo& info, std::string& error) {
  if (gOpen) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // 2048 frames at 44.1 kHz: about 46 ms, enough to keep PulseAudio and PipeWire from
  // crackling while the game loads on the main thread.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  info.mMixChannels = Mix_AllocateChannels(mixChannels > 0 ? mixChannels * 8 : 32);
  Uint16 format = 0;
  Mix_QuerySpec(&info.mFrequency, &format, &info.mChannels);
  const char* driver = SDL_GetCurrentAudioDriver();
  info.mDriver = driver ? driver : "unknown";
  gOpen = true;
  return true;
}

void CloseAudioDevice() {
  if (!gOpen) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

bool IsAudioDeviceOpen() { return gOpen; }

}  // namespace platform
