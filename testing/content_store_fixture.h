/*
 * Lets a test run a real content store against temporary files and an HTTP client, then read from
 * host_ what the store reported. The store and the test share state_ and session_, so a test can
 * set them up before a call and inspect them after it.
 */
#pragma once
// For tests: a content store over a fresh temporary folder (C: and D: inside
// it), with a host window that records what the store asked of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/session_state.h"
#include "content/content_store.h"
#include "platform/host/file_system.h"
#include "platform/host/http_client.h"
#include "testing/temp_folder.h"

namespace velora::testing {

class RecordingContentHost : public content::ContentHost {
 public:
  void setStatus(const std::string& caption) override { statuses.push_back(caption); }
  void pumpEvents() override {
    ++pumps;
    if (onPump) onPump();
  }
  void stopSoundPlayer() override { ++soundStops; }
  // Adds to both lists together, so failures[i] and reasons[i] belong to the same failure.
  void retrievalFailed(const content::RetrievalFailure& failure) override {
    failures.push_back(failure.line);
    reasons.push_back(failure.reason);
  }
  void downloadProgress(const std::string& file, std::uint64_t received,
                        std::optional<std::uint64_t> total) override {
    progress.push_back({file, received, total});
  }

  std::vector<std::string> statuses;
  std::vector<std::string> failures;
  std::vector<platform::FailureReason> reasons;
  struct Progress {
    std::string file;
    std::uint64_t received;
    std::optional<std::uint64_t> total;
  };
  std::vector<Progress> progress;
  int pumps = 0;
  int soundStops = 0;
  // Runs inside each pump, after the count goes up, so a test can step in while the store is still
  // at work.
  std::function<void()> onPump;
};

class ContentStoreFixture : public ::testing::Test {
 protected:
  explicit ContentStoreFixture(platform::HttpOptions options = {}) : http_(options) {}

  // The order of these members matters: files_ is built from temp_, and store_ comes last because
  // it is given the others. Destruction runs in reverse, so the store goes first and the folder
  // last.
  TempFolder temp_;
  platform::FileSystem files_ = TestFileSystem(temp_);
  platform::HttpClient http_;
  RecordingContentHost host_;
  SessionState state_;
  content::ContentSession session_;
  content::ContentStore store_{state_, files_, http_, host_, session_};
};

}  // namespace velora::testing
