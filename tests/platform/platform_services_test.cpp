// Platform services headless: every request is a log line; only web addresses are opened.
#include "engine/platform/platform_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace {

using engine::PlatformServices;

// Checks that platform requests without a device end as log lines, and that OpenURL passes on only
// http and https addresses. The recording subclass overrides the hook behind that check, so its
// list holds just the addresses that got through. It keeps a plain pointer to the test's list,
// which must outlive it.
class RecordingServices : public PlatformServices {
 public:
  std::vector<std::string>* opened;
  explicit RecordingServices(std::vector<std::string>* out) : opened(out) {}

 protected:
  bool OpenCheckedURL(const std::string& url) override {
    opened->push_back(url);
    return true;
  }
};

TEST(PlatformServicesTest, HeadlessRequestsWriteLogLines) {
  engine::LogCapture log;
  PlatformServices::Get().Vibrate(engine::HapticStrength::Heavy);
  PlatformServices::Get().OpenWirelessSettings();
  EXPECT_FALSE(PlatformServices::Get().OpenURL("https://example.org/privacy"));
  EXPECT_TRUE(log.Contains("heavy pulse skipped"));
  EXPECT_TRUE(log.Contains("Wireless settings are not available"));
  EXPECT_TRUE(log.Contains("https://example.org/privacy"));
}

TEST(PlatformServicesTest, OnlyHttpAndHttpsAddressesReachTheBrowser) {
  std::vector<std::string> opened;
  PlatformServices::Set(std::make_unique<RecordingServices>(&opened));
  engine::LogCapture log;
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "", "ftp://x", "https://a\nb", "/bin/sh"})
    EXPECT_FALSE(PlatformServices::Get().OpenURL(bad)) << bad;
  EXPECT_TRUE(PlatformServices::Get().OpenURL("https://example.org/store"));
  EXPECT_TRUE(PlatformServices::Get().OpenURL("HTTP://example.org"));
  // Takes the recorder out of service before the local list it points to goes away.
  PlatformServices::Set(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/store", "HTTP://example.org"}));
  EXPECT_EQ(log.Count("only http and https addresses are opened"), 7);
}

}  // namespace
