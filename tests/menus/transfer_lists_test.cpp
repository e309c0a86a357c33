// The variable lists of a dataset upload and download.
#include <algorithm>
#include <set>

#include "catalogue/names.h"
#include "tests/menus/menu_entries.h"

namespace {

using test::Loaded;
using test::Settings;

// Returns the position of var in the catalogue. A name missing from the catalogue gives the
// catalogue's size, which sorts after every listed name.
size_t catalogueIndex(const std::string& var) {
  auto it = std::find(cat::kVariableNames.begin(), cat::kVariableNames.end(), var);
  return static_cast<size_t>(it - cat::kVariableNames.begin());
}

// Returns true when the name starts with one of the nine area prefixes, which keeps device
// parameters and filters out names such as the __QVT__ host variables.
bool hasAreaPrefix(std::string_view name) {
  for (auto* p : {"STD_", "CO_", "HO_", "ST_", "TRJ_", "MS_", "DS_", "DV_", "DISPLAY_"})
    if (name.starts_with(p)) return true;
  return false;
}

// The reference lists are 174 and 78 entries long, and every entry must be a kind 0 variable.
TEST(TransferLists, FixedWhateverTheValuesAndReadNothing) {
  Loaded ref;
  const auto upload = test::menuEntries(*ref.computeMenu("upload_variables"));
  const auto download = test::menuEntries(*ref.computeMenu("download_variables"));
  ASSERT_EQ(upload.size(), 174u);
  ASSERT_EQ(download.size(), 78u);
  for (auto* list : {&upload, &download})
    for (auto& e : *list) EXPECT_EQ(e.kind, 0) << e.name;

  // Three configurations that change conditional entries in other menus. Neither transfer list may
  // change under any of them.
  for (auto& values : std::vector<Settings>{
           {{"ST_SensorType_1", 251}, {"ST_SensorType_2", 251}, {"MS_DriftMode_1", 12}, {"__QVT__OnlineMode", 0}},
           {{"ST_SensorType_1", 131}, {"ST_RjType_1", 1}, {"CO_FailureMode_1", 0}, {"__QVT__OnlineMode", 1}},
           {{"ST_SensorType_1", 12}, {"ST_SensorTrim_1", 0}, {"DISPLAY_ValSelector2_1", 12}},
       }) {
    Loaded s;
    test::apply(s, values);
    // The trace is cleared first, so only GetVariable lines from computing this list are counted.
    // A list that reads a device value fails here.
    auto trace = [&](const char* name) {
      s.host.clearTrace();
      auto m = s.computeMenu(name);
      EXPECT_EQ(m->label, "Online") << name;
      EXPECT_TRUE(test::filter(s.host.traceLines(), "GetVariable").empty()) << name << test::describe(values);
      return test::menuEntries(*m);
    };
    // Compared with the reference lists including kinds, so order, names and kinds must all match.
    EXPECT_EQ(trace("upload_variables"), upload) << test::describe(values);
    EXPECT_EQ(trace("download_variables"), download) << test::describe(values);
  }
}

TEST(TransferLists, UnitsLeadTheUploadButStandInPlaceInTheDownload) {
  Loaded s;
  auto upload = test::entryNames(*s.computeMenu("upload_variables"));
  auto download = test::entryNames(*s.computeMenu("download_variables"));
  ASSERT_EQ(upload.size(), 174u);
  ASSERT_EQ(download.size(), 78u);
  // The two units take positions 0 and 1 of the upload, ahead of the catalogue order that follows.
  EXPECT_EQ(upload[0], "MS_Unit_1");
  EXPECT_EQ(upload[1], "TRJ_DeviceTempUnit_1");
  EXPECT_EQ(upload[2], "STD_ENPDeviceName_1");
  EXPECT_EQ(upload[45], "ST_SensorValue_1");
  EXPECT_EQ(upload[69], "ST_SensorValue_2");
  EXPECT_EQ(upload[173], "DISPLAY_DecimalPlaces3_1");
  EXPECT_EQ(download[0], "STD_ENPDeviceTag_1");
  EXPECT_EQ(download[16], "ST_SensorType_1");
  // In the download, TRJ_DeviceTempUnit_1 comes right before MS_Unit_1, the reverse of their order
  // in the upload.
  EXPECT_EQ(download[48], "TRJ_DeviceTempUnit_1");
  EXPECT_EQ(download[49], "MS_Unit_1");
  EXPECT_EQ(download[77], "DISPLAY_DecimalPlaces3_1");
}

// The upload reads every device parameter but the auxiliary and trigger variables; the
// download writes a part of them; both otherwise keep catalogue order.
TEST(TransferLists, CatalogueOrderAndMembership) {
  Loaded s;
  auto upload = test::entryNames(*s.computeMenu("upload_variables"));
  auto download = test::entryNames(*s.computeMenu("download_variables"));
  ASSERT_EQ(upload.size(), 174u);

  // Catalogue names with an area prefix that the upload skips.
  const std::set<std::string> leftOut = {"STD_UDLOperationCode_1",        "STD_UDLStatus_1",
                                         "STD_EDDOnlyIsOnline_1",         "CO_MinSpan_1",
                                         "CO_EDDOnlyInput04mAMaxValue_1", "CO_EDDOnlyInput04mAMinValue_1",
                                         "CO_EDDOnlyInput20mAMaxValue_1", "CO_EDDOnlyInput20mAMinValue_1",
                                         "ST_InstanceNumber_1",           "ST_ResetMinMaxValues_1",
                                         "ST_InstanceNumber_2",           "TRJ_ResetDevTempMinMax_1",
                                         "MS_EDDOnlyThresholdMaxValue_1", "MS_EDDOnlyThresholdMinValue_1"};
  // Built from the catalogue filtered by prefix, without leftOut and the two units. It must equal
  // the upload from position 2 on.
  std::vector<std::string> expected;
  for (auto n : cat::kVariableNames)
    if (hasAreaPrefix(n) && !leftOut.count(std::string(n)) && n != "MS_Unit_1" && n != "TRJ_DeviceTempUnit_1")
      expected.emplace_back(n);
  EXPECT_EQ(std::vector<std::string>(upload.begin() + 2, upload.end()), expected);

  // A strictly rising catalogue index means the download is in catalogue order and contains no
  // duplicates.
  for (size_t i = 1; i < download.size(); ++i)
    EXPECT_LT(catalogueIndex(download[i - 1]), catalogueIndex(download[i])) << download[i];
  const std::set<std::string> uploaded(upload.begin(), upload.end());
  // Every downloaded variable must also be uploaded.
  for (auto& d : download) EXPECT_TRUE(uploaded.count(d)) << d;
  // What the download leaves out: measured, counted and identification values.
  const std::set<std::string> downloaded(download.begin(), download.end());
  for (auto* n :
       {"ST_SensorValue_1", "ST_SensorRawValue_2", "ST_SensorMinIndicator_1", "TRJ_DeviceTempValue_1",
        "STD_ENPDeviceName_1", "HO_PollingAddress_1", "HO_RevSW_1", "CO_OutValue_1", "CO_TrimValueLo_1",
        "ST_SensorTrim_1", "DS_ActualDiagCount_1", "DS_OperatingTime_1", "DS_StaticRevision_1", "DS_CalibCounter_1",
        "DV_Var7_MinSpan_1", "DV_QVValue_1", "STD_UDLOperationCode_1", "STD_UDLStatus_1"})
    EXPECT_FALSE(downloaded.count(n)) << n;
}

}  // namespace
