// Identification, access, reset and upload/download variables through the stand-in host.
#include "catalogue/codes.h"
#include "catalogue/names.h"
#include "tests/support.h"

namespace {

using test::Loaded;

// The nineteen identification and access variables, in catalogue order.
const std::vector<std::string> kIdentification = [] {
  // Collects every catalogue name starting with "STD_", keeping catalogue order; the first test
  // requires exactly 19.
  std::vector<std::string> out;
  for (auto n : cat::kVariableNames)
    if (n.starts_with("STD_")) out.emplace_back(n);
  return out;
}();

// The three write-access kinds the identification variables fall into.
enum class Access { ReadOnly, Always, OnlineOnly };

// One name is always writable and three are writable only online. Every other STD_ name is
// read-only.
Access accessOf(const std::string& name) {
  if (name == "STD_ENPDeviceTag_1") return Access::Always;
  if (name == "STD_AccessCode_1" || name == "STD_ResetLevel_1" || name == "STD_UDLOperationCode_1")
    return Access::OnlineOnly;
  return Access::ReadOnly;
}

// A fresh session is used per mode; for example, STD_ResetLevel_1 in mode 0 is OnlineOnly with
// mode not 1, so it expects no write access.
TEST(Identification, WriteAccessFollowsTheOnlineMode) {
  ASSERT_EQ(kIdentification.size(), 19u);
  for (int mode : {0, 1, 2}) {
    Loaded s;
    s.host.set("__QVT__OnlineMode", hm::Variant::integer(mode));
    for (auto& name : kIdentification) {
      auto v = s.computeVar(name);
      auto a = accessOf(name);
      bool expectWrite = a == Access::Always || (a == Access::OnlineOnly && mode == 1);
      EXPECT_EQ(v->handlingRead, true) << name << " mode " << mode;
      EXPECT_EQ(v->handlingWrite, expectWrite) << name << " mode " << mode;
    }
  }
}

// OnlineOnly variables read the online mode exactly once. STD_ResetLevel_1 also reads the
// operation code twice, once for each of its gated lists. The total must equal these counts, so
// any other read fails the test.
TEST(Identification, OnlyTheConditionalOnesReadTheOnlineMode) {
  Loaded s;
  for (auto& name : kIdentification) {
    auto reads = test::filter(s.traceOf(name), "IDDKernel.GetVariable");
    auto online = test::filter(reads, "__QVT__OnlineMode");
    EXPECT_EQ(online.size(), accessOf(name) == Access::OnlineOnly ? 1u : 0u) << name;
    auto gate = test::filter(reads, "STD_UDLOperationCode_1");
    EXPECT_EQ(gate.size(), name == "STD_ResetLevel_1" ? 2u : 0u) << name;  // one read per gated list
    EXPECT_EQ(reads.size(), online.size() + gate.size()) << name;
  }
}

// The reset variable's post_edit and post_write lists close only for DownloadToIdenticalDevice.
// Unset, different-device and confirm codes keep them full. The post_write list holds the method
// named "_online".
TEST(Identification, ResetListsCloseWhileADownloadRuns) {
  struct Case {
    std::optional<int64_t> code;
    bool open;
  };
  for (auto c : std::vector<Case>{{std::nullopt, true},
                                  {codes::UdlOperation::DownloadToIdenticalDevice, false},
                                  {codes::UdlOperation::DownloadToDifferentDevice, true},
                                  {codes::UdlOperation::ConfirmDownloadStatus, true}}) {
    Loaded s;
    // For the nullopt case the code is left unset in the host.
    if (c.code) s.host.set("STD_UDLOperationCode_1", hm::Variant::integer(*c.code));
    auto v = s.computeVar("STD_ResetLevel_1");
    using L = std::vector<std::string>;
    EXPECT_EQ(test::methods(v->postEdit), c.open ? L{"post_edit_STD_ResetLevel_1_offline"} : L{})
        << c.code.value_or(-1);
    EXPECT_EQ(test::methods(v->postWrite), c.open ? L{"post_edit_STD_ResetLevel_1_online"} : L{})
        << c.code.value_or(-1);
    EXPECT_FALSE(v->preEdit);
    EXPECT_FALSE(v->postRead);
  }
}

// The same session is reused: after a closed call, setting the confirm code and computing again
// refills both lists with one method each.
TEST(Identification, ResetListsRefillOnTheNextCallAfterTheDownload) {
  Loaded s;
  s.host.set("STD_UDLOperationCode_1", hm::Variant::integer(codes::UdlOperation::DownloadToIdenticalDevice));
  auto v = s.computeVar("STD_ResetLevel_1");
  EXPECT_EQ(test::methods(v->postWrite)->size(), 0u);
  s.host.set("STD_UDLOperationCode_1", hm::Variant::integer(codes::UdlOperation::ConfirmDownloadStatus));
  v = s.computeVar("STD_ResetLevel_1");
  EXPECT_EQ(test::methods(v->postEdit)->size(), 1u);
  EXPECT_EQ(test::methods(v->postWrite)->size(), 1u);
}

// Both are unsigned 2-byte variables whose bound variants are typed by value rather than by the
// declared size.
TEST(Identification, NumberLimitsStandAsDeclared) {
  struct Case {
    std::string name;
    hm::Variant min, max;
  };
  for (auto& c : std::vector<Case>{
           {"STD_AccessCode_1", hm::Variant::i2(0), hm::Variant::i2(9999)},
           {"STD_ManufacturerID_1", hm::Variant::i2(0), hm::Variant::i4(65535)},  // beyond 16 bits: 32-bit
       }) {
    Loaded s;
    auto v = s.computeVar(c.name);
    auto& td = test::td(*v);
    EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Unsigned)) << c.name;
    EXPECT_EQ(td.size, 2) << c.name;
    EXPECT_EQ(td.minValue, c.min) << c.name;
    EXPECT_EQ(td.maxValue, c.max) << c.name;
    EXPECT_EQ(td.displayFormat, "%G") << c.name;
    EXPECT_EQ(td.editFormat, "%G") << c.name;
  }
  // The shadow flag carries neither a minimum nor a maximum.
  Loaded s;
  auto& flag = test::td(*s.computeVar("STD_EDDOnlyIsOnline_1"));
  EXPECT_FALSE(flag.minValue);
  EXPECT_FALSE(flag.maxValue);
}

// Two-byte enumerations hold codes beyond the int16 range, such as 33064. The bound is the largest
// code: STD_UserLevel_1 offers 33014, 33064, 32807 and 32791, and its bound 33064 is the second
// entry.
TEST(Identification, TwoByteEnumerationsCarryCodesAboveInt16) {
  struct Case {
    std::string name;
    int32_t upperBound;
    std::vector<int32_t> values;
  };
  namespace OP = codes::UdlOperation;
  namespace ST = codes::UdlStatus;
  for (auto& c : std::vector<Case>{
           {"STD_UserLevel_1", 33064, {33014, 33064, 32807, 32791}},
           {"STD_LockingState_1", 256, {256, 0}},
           {"STD_ResetLevel_1", 33125, {32989, 33125, 33052, 33053}},
           {"STD_UDLOperationCode_1",
            33462,
            {OP::InitiateUpload, OP::DownloadToDifferentDevice, OP::DownloadToIdenticalDevice, OP::AbortUpDownload,
             OP::TerminateUpDownload, OP::ConfirmDownloadStatus}},
           // The bound is the largest code, not the last one.
           {"STD_UDLStatus_1",
            33115,
            {ST::Inactive, ST::DownloadTemporarilyImpossible, ST::UploadActive, ST::DownloadActive,
             ST::VerificationActive, ST::DownloadSucceeded, ST::DownloadWithWarnings, ST::DownloadFailed}},
       }) {
    Loaded s;
    auto v = s.computeVar(c.name);
    auto& td = test::td(*v);
    EXPECT_EQ(td.typeCode, static_cast<int32_t>(hm::VariableType::Enumerated)) << c.name;
    EXPECT_EQ(td.size, 2) << c.name;
    EXPECT_EQ(td.enumUpperBound, c.upperBound) << c.name;
    EXPECT_EQ(test::offered(*v), c.values) << c.name;
    // Every entry must have an empty help; the reference dynamic_cast throws on any other entry
    // type.
    for (auto& [value, e] : td.entries) EXPECT_EQ(dynamic_cast<th::EnumEntry&>(*e).help, "") << c.name << value;
  }
}

// Texts are kept verbatim, including trailing blanks, double blanks and an entry without a "|de|"
// segment.
TEST(Identification, TextsKeepTheirBlanksAndMissingSegments) {
  Loaded s;
  EXPECT_EQ(test::entryText(*s.computeVar("STD_UDLOperationCode_1"), 33114), "Terminate up-/download");
  EXPECT_EQ(test::entryText(*s.computeVar("STD_UDLStatus_1"), 32866),
            "Download temporary impossible|de|Download zur Zeit nicht möglich");
  EXPECT_EQ(test::entryText(*s.computeVar("STD_LockingState_1"), 0), "not locked|de|nicht verriegelt");
  EXPECT_EQ(s.computeVar("STD_ENPDeviceOrderIdent_1")->label, "Order code |de|Bestellcode ");
  EXPECT_EQ(s.computeVar("STD_ENPDeviceOrderCodeAPS1_1")->label, "Extended order code |de|Erweiterter Bestellcode ");
  EXPECT_EQ(s.computeVar("STD_ENPDeviceSerialNumber_1")->help,
            "Indication of s the serial number of the device. |de|Anzeige der Seriennummer des Geräts.");
  EXPECT_NE(s.computeVar("STD_ENPDeviceTag_1")->help->find("plant.  The name"), std::string::npos);
  auto aps1 = s.computeVar("STD_ENPDeviceOrderCodeAPS1_1")->help;
  // The three APS order code variables share one help text.
  EXPECT_EQ(s.computeVar("STD_ENPDeviceOrderCodeAPS2_1")->help, aps1);
  EXPECT_EQ(s.computeVar("STD_ENPDeviceOrderCodeAPS3_1")->help, aps1);
}

// These three declare no help, so computing them leaves the host's help untouched.
TEST(Identification, VariablesWithoutHelpLeaveTheHostsHelp) {
  Loaded s;
  for (std::string name : {"STD_UDLOperationCode_1", "STD_UDLStatus_1", "STD_EDDOnlyIsOnline_1"}) {
    auto obj = s.host.find<th::Variable>(hm::ItemKind::Variable, name);
    obj->help = "held by the host";
    EXPECT_EQ(s.computeVar(name)->help, "held by the host") << name;
  }
}

// Exactly one class flag is set: Local for the shadow flag and Contained for the other eighteen.
// Validity must hold both on the variable and through the session's varValidity.
TEST(Identification, OnlyTheShadowFlagIsLocal) {
  Loaded s;
  for (auto& name : kIdentification) {
    auto v = s.computeVar(name);
    int32_t expected = name == "STD_EDDOnlyIsOnline_1" ? hm::VariableClass::Local : hm::VariableClass::Contained;
    std::vector<int32_t> set;
    for (auto [flag, on] : v->flags->flags)
      if (on) set.push_back(flag);
    EXPECT_EQ(set, std::vector<int32_t>{expected}) << name;
    EXPECT_TRUE(v->validity) << name;
    EXPECT_TRUE(s.varValidity(name)) << name;
  }
}

}  // namespace
