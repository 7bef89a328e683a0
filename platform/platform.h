#pragma once
// Everything a program's logic gets from its platform, in one bundle.
namespace velora::platform {

class Toolkit;
class FileSystem;     // platform/host/file_system.h: Windows paths on the host
class HttpClient;     // platform/host/http_client.h: blocking fetch of a URL
class SettingsStore;  // platform/services.h
class DisplayMode;
class ProgramRunner;
class AudioDevice;

struct Platform {
  Toolkit& toolkit;
  FileSystem& files;
  HttpClient& http;
  SettingsStore& settings;
  DisplayMode& display;
  ProgramRunner& programs;
  AudioDevice& audio;
};

}  // namespace velora::platform
