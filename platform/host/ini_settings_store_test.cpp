#include "platform/host/ini_settings_store.h"

#include <gtest/gtest.h>

#include "testing/temp_folder.h"

namespace velora::platform {
namespace {

TEST(IniSettingsStore, SavesUnderAppAndSectionAndReadsBack) {
  testing::TempFolder temp;
  IniSettingsStore store(temp.path() / "config/settings.ini");
  EXPECT_EQ(store.getSetting("vek\\Scriptorium", "Verb", "Visible", "none"), "none");
  store.saveSetting("vek\\Scriptorium", "Verb", "Nothing", "False");
  store.saveSetting("vek\\Scriptorium", "Verb", "Visible", "False");
  store.saveSetting("vek\\Scriptorium", "Verb", "Visible", "True");
  store.saveSetting("other", "Verb", "Visible", "x");
  EXPECT_EQ(testing::HostText(store.file()),
            "[vek\\Scriptorium\\Verb]\nNothing=False\nVisible=True\n[other\\Verb]\nVisible=x\n");
  EXPECT_EQ(store.getSetting("VEK\\scriptorium", "verb", "visible"), "True");
  EXPECT_EQ(store.getSetting("vek\\Scriptorium", "Verb", "Missing", "d"), "d");
}

}  // namespace
}  // namespace velora::platform
