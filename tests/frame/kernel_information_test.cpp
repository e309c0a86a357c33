/*
 * Checks the fixed answers of frame::KernelInformation built on a server path: standard menu names
 * by index, its version text, path, help file, external menu answers and icon numbers.
 */
#include "frame/kernel_information.h"

#include <gtest/gtest.h>

namespace {

TEST(KernelInformation, StandardMenuEntries) {
  frame::KernelInformation k("/opt/x");
  const std::vector<std::optional<std::string>> expected = {
      std::nullopt,     "upload_variables", "Menu_root_menu",  "Menu_root_menu", "observe_menu",
      "trend_menu",     "",                 "",                "",               "diagnosis_menu",
      "",               "simulation_menu",  "",                std::nullopt};
  // Index 0, index 13 and any index outside 1 to 12 give nullopt, while 6, 7, 8, 10 and 12 give an
  // empty name, a separate answer.
  for (int i = 0; i <= 13; ++i) EXPECT_EQ(k.StdMenuEntry(i), expected[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(k.StdMenuEntry(-1), std::nullopt);
  EXPECT_EQ(k.StdMenuEntry(INT32_MAX), std::nullopt);
}

TEST(KernelInformation, Identity) {
  frame::KernelInformation k("/opt/x");
  EXPECT_EQ(k.GetLocalVersion(), " 1.4.188.38");
  EXPECT_EQ(k.ServerPath(), "/opt/x");
  EXPECT_EQ(k.ExternalHelpFile(), "");
  EXPECT_EQ(k.ExtMenuEntry(5), "");
  std::string name = "n", desc = "d";
  // Both output strings must come back as they were passed in, so their joined text stays "nd".
  k.GetExtMenuDescription(1, 2, name, desc);
  EXPECT_EQ(name + desc, "nd");
  EXPECT_EQ(k.ManufacturerIcon(), 100);
  EXPECT_EQ(k.DeviceIcon(), 101);
}

}  // namespace
