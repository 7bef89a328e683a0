/*
 * Captures sound into one byte array and plays parts of it back. Times are turned into byte counts
 * by the format given to the latest startRecording, which the limit, the recorded length and
 * playback share. Input comes through readyRead to takeInput, which keeps what fits and stops the
 * capture at the limit. Playback reads from a copy, held in a buffer until stopPlayback.
 */
#include "platform/qt/qt_audio_recorder.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "platform/qt/pulse_default_source.h"
#include "platform/qt/qt_audio_format.h"

namespace velora::platform::qt {
namespace {

constexpr int kStallMarginMs = 2000;

// The source to record from: the sound server's default, unless that is the
// monitor of a speaker (or there is no source): then none.
QAudioDevice RecordingDevice() {
  const std::optional<PulseSource> pulse = PulseDefaultSource();
  if (!pulse) return QMediaDevices::defaultAudioInput();
  if (pulse->name.empty() || pulse->monitor) return QAudioDevice();
  // Qt's device ids are compared with the server's source name; without a match Qt's own default
  // serves.
  for (const QAudioDevice& device : QMediaDevices::audioInputs())
    if (device.id() == QByteArray::fromStdString(pulse->name)) return device;
  return QMediaDevices::defaultAudioInput();
}

}  // namespace

QtAudioRecorder::QtAudioRecorder() = default;

QtAudioRecorder::~QtAudioRecorder() { discard(); }

bool QtAudioRecorder::available() {
  return !QMediaDevices::defaultAudioInput().isNull() ||
         !QMediaDevices::defaultAudioOutput().isNull();
}

qsizetype QtAudioRecorder::bytesFor(int ms) const {
  // Multiplying first keeps short times exact: 250 ms at 44100 bytes a second gives 11025 bytes.
  return qsizetype(ms) * format_.bytesForDuration(1'000'000) / 1000;
}

int QtAudioRecorder::msFor(qsizetype bytes) const {
  // Before the first recording the format is invalid and its rate is 0; the 1 keeps the division
  // defined.
  const qsizetype perSecond = std::max<qsizetype>(1, format_.bytesForDuration(1'000'000));
  return int(bytes * 1000 / perSecond);
}

bool QtAudioRecorder::startRecording(const AudioFormat& format, int maxMs) {
  // Must come before format_ changes, or the old bytes would be measured by the new format.
  discard();
  const QAudioDevice device = RecordingDevice();
  format_ = ToQtAudioFormat(format);
  if (device.isNull() || !device.isFormatSupported(format_)) return false;
  limitBytes_ = maxMs == kUnlimitedMs ? std::numeric_limits<qsizetype>::max() : bytesFor(maxMs);
  source_ = std::make_unique<QAudioSource>(device, format_);
  input_ = source_->start();
  if (!input_ || source_->error() != QAudio::NoError) {
    source_.reset();
    input_ = nullptr;
    return false;
  }
  QObject::connect(input_, &QIODevice::readyRead, source_.get(), [this] { takeInput(); });
  return true;
}

void QtAudioRecorder::keep(const QByteArray& data) {
  // With a limit of 44100 bytes and 44000 kept, a block of 400 adds only its first 100.
  recording_.append(data.left(limitBytes_ - recording_.size()));
}

void QtAudioRecorder::takeInput() {
  // The source outlives stopRecording until its deferred deletion, so a signal may still arrive
  // once input_ is cleared.
  if (!input_) return;
  keep(input_->readAll());
  if (recording_.size() >= limitBytes_) stopRecording();
}

void QtAudioRecorder::stopRecording() {
  if (!source_) return;
  // What the device still holds is read before the stop, and keep holds it to the limit.
  if (QIODevice* input = std::exchange(input_, nullptr)) keep(input->readAll());
  source_->stop();
  // Deleted on the next turn: this may run inside the source's own signal.
  source_.release()->deleteLater();
}

int QtAudioRecorder::recordedMs() {
  // Counts sound that has arrived but was not yet taken in; this may itself reach the limit and
  // end the recording.
  if (input_) takeInput();
  return msFor(recording_.size());
}

void QtAudioRecorder::play(int fromMs, int toMs, bool wait) {
  stopPlayback();
  // Both ends are brought into the recording and into order: with 1000 bytes kept, 800 to 5000
  // becomes 800 to 1000, and a start past the end leaves nothing to play.
  const qsizetype from = std::clamp<qsizetype>(bytesFor(fromMs), 0, recording_.size());
  const qsizetype to = std::clamp<qsizetype>(bytesFor(toMs), from, recording_.size());
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (to <= from || device.isNull()) return;
  played_ = std::make_unique<QBuffer>();
  played_->setData(recording_.mid(from, to - from));
  played_->open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format_);
  sink_->start(played_.get());
  if (!wait) return;
  QEventLoop loop;
  QObject::connect(sink_.get(), &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
    if (state == QAudio::IdleState || state == QAudio::StoppedState) loop.quit();
  });
  // A part of 3000 ms is given up after 5000 ms. The loop is the timer's context, so a timer left
  // over after a normal end does nothing.
  QTimer::singleShot(msFor(to - from) + kStallMarginMs, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  stopPlayback();
}

// The sink goes before the buffer it reads from. Both may be gone already, as when a timer
// discards the recording during a waiting play.
void QtAudioRecorder::stopPlayback() {
  if (sink_) sink_->stop();
  sink_.reset();
  played_.reset();
}

void QtAudioRecorder::discard() {
  stopRecording();
  stopPlayback();
  recording_.clear();
}

}  // namespace velora::platform::qt
