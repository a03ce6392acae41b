#pragma once
// The audio of one run of the app: a real device in a window, silence when
// headless. Closing the session (its end of scope) closes the device, so
// declare it after the window it must outlive.
//
//   engine::AudioSession audio(opt.headless);
namespace engine {

class AudioSession {
public:
    explicit AudioSession(bool headless);
    ~AudioSession();
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;
};

}  // namespace engine
