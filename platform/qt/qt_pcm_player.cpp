/*
 * Pushes a sound's samples into an audio sink and drops the sink once the sound's length has
 * passed. play() clears the previous sound and makes the first write; feed() repeats on a timer
 * until the sink has taken everything, then starts the single-shot release timer, whose stop()
 * ends the cycle.
 */
#include "platform/qt/qt_pcm_player.h"

#include <QMediaDevices>

#include "platform/qt/qt_audio_format.h"

namespace velora::platform::qt {
namespace {

constexpr int kFeedMs = 20;
// Past the sound's length before its stream goes: the server's own buffers.
constexpr int kReleaseMarginMs = 500;

}  // namespace

QtPcmPlayer::QtPcmPlayer() {
  feeder_.setInterval(kFeedMs);
  QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
  release_.setSingleShot(true);
  QObject::connect(&release_, &QTimer::timeout, [this] { stop(); });
}

QtPcmPlayer::~QtPcmPlayer() { stop(); }

void QtPcmPlayer::play(const PcmSound& sound) {
  stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;
  const QAudioFormat format = ToQtAudioFormat({.bitsPerSample = sound.bitsPerSample,
                                               .samplesPerSecond = sound.samplesPerSecond,
                                               .channels = sound.channels});
  samples_ = QByteArray(sound.samples.data(), qsizetype(sound.samples.size()));
  // durationForBytes() counts in microseconds: 176400 bytes of 16-bit stereo at 44100 Hz give
  // 1000000, so 1000 ms here.
  lengthMs_ = int(format.durationForBytes(samples_.size()) / 1000);
  sink_.reset(new QAudioSink(device, format));
  stream_ = sink_->start();
  if (!stream_ || sink_->error() != QAudio::NoError) {
    stop();
    return;
  }
  feed();
}

void QtPcmPlayer::feed() {
  while (stream_ && written_ < samples_.size()) {
    const qint64 taken =
        stream_->write(samples_.constData() + written_, samples_.size() - written_);
    // A full buffer takes 0 bytes and an error gives -1; both leave the rest to the next tick.
    if (taken <= 0) break;
    written_ += taken;
  }
  if (written_ < samples_.size()) {
    if (!feeder_.isActive()) feeder_.start();
    return;
  }
  feeder_.stop();
  release_.start(lengthMs_ + kReleaseMarginMs);
}

void QtPcmPlayer::stop() {
  feeder_.stop();
  release_.stop();
  // Deletion waits for the event loop, so the sound has to be cut off here.
  if (sink_) sink_->stop();
  sink_.reset();
  stream_ = nullptr;
  samples_.clear();
  written_ = 0;
}

}  // namespace velora::platform::qt
