// The 47 method items: label, help and class flags by family, and the bodies built so far.
#include <optional>

#include "methods/display_selector.h"
#include "methods/hooks.h"
#include "methods/output_range.h"
#include "methods/protocol.h"
#include "methods/sensor_online.h"
#include "methods/sensor_type_offline.h"
#include "methods/service.h"
#include "methods/unit_offline.h"
#include "methods/unit_online.h"

namespace defs {

namespace {

using cat::MethodBody;
using cat::MethodDef;
using hm::need;

// An edit action carries no label text and no help; computeMethodAttrs clears the class flags and
// sets only the edit-action one.
constexpr MethodDef editAction(eng::Text name, MethodBody body) {
  return {name, "", std::nullopt, hm::MethodClass::EditAction, body};
}

// The label is passed separately, so an entry can repeat its name or, like the post-download hook,
// give none; help stays unset and the upload/download flag is the one set.
constexpr MethodDef hook(eng::Text name, eng::Text label, MethodBody body) {
  return {name, label, std::nullopt, hm::MethodClass::UploadDownload, body};
}

// Post-read actions and service methods leave the class flags as the host holds them; a help
// is written only where there is one.
constexpr MethodDef unflagged(eng::Text name, eng::Text label, std::optional<eng::Text> help, MethodBody body) {
  // A class flag of -1 is what computeMethodAttrs tests with >= 0: the flags are then left alone
  // and the help branch is taken instead.
  return {name, label, help, -1, body};
}

// A post-read action uses its name as its label and has no help, so only the label gets written.
constexpr MethodDef postRead(eng::Text name, MethodBody body) { return unflagged(name, name, std::nullopt, body); }

using mth::body;
namespace service = mth::service;

// Each entry pairs an item name with the body run for it; several names share one body
// (RangeOffline serves both range values and the PV assignment, DisplaySelectorOffline all three
// selectors), and entries with mth::nothing only obtain their context.
constexpr MethodDef kMethods[] = {
    editAction("post_edit_STD_ResetLevel_1_offline", mth::nothing),
    editAction("post_edit_STD_AccessCode_1_offline", body<service::AccessCodeOffline>),
    editAction("post_edit_ST_SensorConnection_1_offline", body<mth::SensorConnection1Offline>),
    editAction("post_edit_ST_SensorConnection_2_offline", mth::nothing),
    editAction("pre_edit_ST_SensorType_1_offline", mth::nothing),
    editAction("post_edit_ST_SensorType_1_offline", body<mth::SensorType1Offline>),
    editAction("pre_edit_ST_SensorType_2_offline", mth::nothing),
    editAction("post_edit_ST_SensorType_2_offline", body<mth::SensorType2Offline>),
    editAction("pre_edit_CO_Input04mA_1_offline", mth::nothing),
    editAction("post_edit_CO_Input04mA_1_offline", body<mth::RangeOffline>),
    editAction("pre_edit_CO_Input20mA_1_offline", mth::nothing),
    editAction("post_edit_CO_Input20mA_1_offline", body<mth::RangeOffline>),
    editAction("pre_edit_MS_Unit_1_offline", body<mth::unit_offline::SeedShadow>),
    editAction("post_edit_MS_Unit_1_offline", body<mth::unit_offline::SensorsAndRange>),
    editAction("post_edit_MS_Unit_1_2_offline", body<mth::unit_offline::Trimming>),
    editAction("post_edit_MS_Unit_1_3_offline", body<mth::unit_offline::DeviceTemperature>),
    editAction("post_edit_MS_Unit_1_4_offline", body<mth::unit_offline::Limits>),
    editAction("post_edit_DV_PVAssign_1_offline", body<mth::RangeOffline>),
    editAction("post_edit_DISPLAY_ValSelector1_1_offline", body<mth::DisplaySelectorOffline>),
    editAction("post_edit_DISPLAY_ValSelector2_1_offline", body<mth::DisplaySelectorOffline>),
    editAction("post_edit_DISPLAY_ValSelector3_1_offline", body<mth::DisplaySelectorOffline>),
    postRead("post_read_isOnline", body<mth::PostReadIsOnline>),
    postRead("post_read_CO_OutValue_1", body<mth::PostReadOutValue>),
    editAction("post_edit_ST_SensorConnection_1_online", body<mth::SensorConnection1Online>),
    editAction("post_edit_ST_SensorConnection_2_online", body<mth::SensorConnection2Online>),
    editAction("pre_edit_ST_SensorType_1_online", mth::nothing),
    editAction("post_edit_ST_SensorType_1_online", body<mth::SensorType1Online>),
    editAction("pre_edit_ST_SensorType_2_online", mth::nothing),
    editAction("post_edit_ST_SensorType_2_online", body<mth::SensorType2Online>),
    editAction("pre_edit_CO_Input04mA_1_online", mth::nothing),
    editAction("post_edit_CO_Input04mA_1_online", body<mth::Input04mAOnline>),
    editAction("pre_edit_CO_Input20mA_1_online", mth::nothing),
    editAction("post_edit_CO_Input20mA_1_online", body<mth::Input20mAOnline>),
    editAction("pre_edit_MS_Unit_1_online", mth::nothing),
    editAction("post_edit_MS_Unit_1_online", body<mth::UnitOnline>),
    editAction("post_edit_DV_PVAssign_1_online", body<mth::PVAssignOnline>),
    editAction("post_edit_DISPLAY_ValSelector1_1_online", body<mth::DisplaySelector1Online>),
    editAction("post_edit_DISPLAY_ValSelector2_1_online", body<mth::DisplaySelector2Online>),
    editAction("post_edit_DISPLAY_ValSelector3_1_online", body<mth::DisplaySelector3Online>),
    unflagged("TRJ_Method_ResetDevTempMinMax_1",
              "|en|Reset device temp. min/max values|en zz|Res dev temp min/max|de|Gerätetemp. Min/Max "
              "zurücksetzen|de zz|Res Ger.temp min/max",
              "|en|Reset min/max- values of electronic temperature to their default values.|de|Rücksetzen der "
              "Min/Max- Werte der Gerätetemperaturmessung auf die Defaultwerte.",
              body<service::ResetDevTempMinMax>),
    unflagged("HO_Method_ResetConfigChanged_1",
              "Reset configuration changed flag|en zz|Res conf changed|de|Configuration Changed Flag "
              "zurücksetzen|de zz|Res conf changed",
              std::nullopt, body<service::ResetConfigChanged>),
    unflagged("ST_Method_ResetSensorMinMaxValues_1",
              "Reset sensor min/max values|en zz|Res sens min/max|de|Sensor Min/Max-Werte zurücksetzen|de "
              "zz|Res sens min/max",
              "|en|Reset min/max- values of both sensors to their default values.|de|Rücksetzen der Min/Max- "
              "Werte beider Sensoren auf die Defaultwerte.",
              body<service::ResetSensorMinMaxValues>),
    editAction("post_edit_STD_ResetLevel_1_online", body<service::ResetLevelOnline>),
    hook("__QVT__init_upload", "__QVT__init_upload", body<mth::hooks::InitUpload>),
    hook("__QVT__post_upload", "__QVT__post_upload", body<mth::hooks::PostUpload>),
    hook("__QVT__init_download", "__QVT__init_download", body<mth::hooks::InitDownload>),
    hook("__QVT__post_download", "", body<mth::hooks::PostDownload>),
};

}  // namespace

// The array has static storage, so the returned span stays valid for the whole program and keeps
// the order written above.
std::span<const MethodDef> methods() { return kMethods; }

}  // namespace defs

namespace cat {

// Label first, then every class flag cleared and the family's one set, each on the Class read anew.
void computeMethodAttrs(const Ctx& c, const MethodDef& def, hm::IDDMethod& m) {
  // The label is written for every entry, edit actions included.
  m.put_Label(def.label);
  // On this path the help is never written; editAction and hook pass no help anyway.
  if (def.classFlag >= 0) {
    // The Class object is fetched again for the set rather than held across the clear.
    eng::ClearMethodClassFlags(c, hm::need(m.get_Class(), "Class"));
    hm::need(m.get_Class(), "Class").put_Flag(def.classFlag, true);
  } else if (def.help) {
    // Reached only by unflagged entries that have a help; a post-read action gets just its label.
    m.put_Help(*def.help);
  }
}

}  // namespace cat
