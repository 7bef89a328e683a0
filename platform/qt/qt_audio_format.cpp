/*
 * Carries a sample rate, channel count and sample size over to Qt; any size other than 16 bits
 * becomes UInt8.
 */
#include "platform/qt/qt_audio_format.h"

namespace velora::platform::qt {

QAudioFormat ToQtAudioFormat(const AudioFormat& format) {
  QAudioFormat q;
  q.setSampleRate(format.samplesPerSecond);
  q.setChannelCount(format.channels);
  q.setSampleFormat(format.bitsPerSample == 16 ? QAudioFormat::Int16 : QAudioFormat::UInt8);
  return q;
}

}  // namespace velora::platform::qt
