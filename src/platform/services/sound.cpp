/*
 * Forwards PlaySoundA to a test override if set, else to the platform's sound service; with
 * neither installed it returns false. MessageBeepSound names the system sound for a beep type.
 * SoundRecorder installs itself while it lives and logs each request.
 */
#include "platform/services/sound.h"

#include "platform/services/services_p.h"

namespace {
ISoundService* g_soundService = nullptr;
ISoundService* g_platformSoundService = nullptr;
}  // namespace

void SetPlatformSoundService(ISoundService* service) {
  g_platformSoundService = service;
}

ISoundService* SetSoundService(ISoundService* service) {
  ISoundService* previous = g_soundService;
  g_soundService = service;
  return previous;
}

bool PlaySoundA(const char* name, void* /*module*/, unsigned flags) {
  ISoundService* service = g_soundService ? g_soundService : g_platformSoundService;
  // A null name becomes an empty string, which the service takes as a stop.
  return service && service->Play(name ? std::string(name) : std::string(), flags);
}

const char* MessageBeepSound(unsigned type) {
  switch (type) {
    case 0x10:
      return "SystemHand";
    case 0x20:
      return "SystemQuestion";
    case 0x30:
      return "SystemExclamation";
    case 0x40:
      return "SystemAsterisk";
    default:
      // Any type not listed, including 0, plays the default beep.
      return "SystemDefault";
  }
}

SoundRecorder::SoundRecorder() : previous_(SetSoundService(this)) {}

SoundRecorder::~SoundRecorder() {
  SetSoundService(previous_);
}

bool SoundRecorder::Play(const std::string& name, unsigned flags) {
  // Recorded even when Result is false, so tests see failed plays too.
  played_.push_back({name, flags});
  return Result;
}
