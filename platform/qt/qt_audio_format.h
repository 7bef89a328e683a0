#pragma once
// The recorder's and the PCM player's sample format as Qt names it.
#include <QAudioFormat>

#include "platform/formats/audio_command_interpreter.h"

namespace velora::platform::qt {

// 8-bit samples are unsigned, 16-bit signed.
QAudioFormat ToQtAudioFormat(const AudioFormat& format);

}  // namespace velora::platform::qt
