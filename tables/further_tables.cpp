// The further HART common tables, each a one-byte enumeration of its own codes.
#include "tables/common_table.h"

namespace tables {

namespace {

// clang-format off
constexpr eng::Entry kMaterialCode[] = {
    {0, "Carbon Steel|fr|Acier carbone|de|Stahl|kt|ka-bonn suti-ru", {}, "Carbon Steel|de|Stahl|kt|ka-bonn suti-ru"},
    {1, "304 SST|fr|Inox 304|de|Edelstahl 304|kt|304 .b.SST.e.", {},
     "304 Stainless Steel|fr|Acier inoxydable 304|de|Edelstahl 304|kt|304 sutennresu"},
    {2, "316 SST|fr|Inox 316|de|Edelstahl 316|kt|316 .b.SST.e.", {},
     "316 Stainless Steel|fr|Acier inoxydable 316|de|Edelstahl 316|kt|316 sutennresu"},
    {3, "Hast-C|de|Hast-C|kt|hasuteroi-.b.C.e.", {}, "Hastelloy C|kt|hasuteroi .b.C.e."},
    {4, "Monel|de|Monel|kt|moneru", {}, "Monel|kt|moneru"},
    {5, "Tantalum|fr|Tantale|de|Tantal|kt|tanntaru", {}, "Tantalum|fr|Tantale|de|Tantal|kt|tanntaru"},
    {6, "Titanium|fr|Titane|de|Titan|kt|titann", {}, "Titanium|fr|Titane|de|Titan|kt|titann"},
    {7, "Pt-Ir|de|Pt-Ir|kt|haltukinn irizyuumu", {}, "Platinum-Iridium|de|Platin-Iridium|kt|haltukinn irizyuumu"},
    {8, "Alloy 20|de|Alloy 20|kt|aroi 20", {}, "Alloy 20|kt|aroi 20"},
    {9, "Co-Cr-Ni|de|Ko-Cr-Ni|kt|.b.Co-Cr-Ni.e.", {},
     "Cobalt-Chromium-Nickel|de|Kobalt-Chrom-Nickel|kt|kobaruto kuromu niltukeru"},
    {10, "PTFE|de|PTFE|kt|.b.PTFE.e.", {},
     "Polytetrafluoroethylene|de|Polytetrafluorethylen|kt|pori tetora huruoro etirenn"},
    {11, "Viton|de|Viton|kt|baitonn", {}, "Viton|kt|baitonn"},
    {12, "Buna-N|de|Buna-N|kt|buna-.b.N.e.", {}, "Buna-N|kt|buna-.b.N.e."},
    {13, "Ethyl-Prop|fr|Ethyl-prop|de|Ethyl-Prop|kt|etirenn puropirenn", {},
     "Ethylene Propylene|fr|Ethylène-propylène|de|Ethylen-Propylen|kt|etirenn puropirenn"},
    {14, "Urethane|fr|Uréthanne|de|Urethan|kt|uretann", {}, "Urethane|fr|Uréthanne|de|Urethan|kt|uretann"},
    {15, "Gold monel|fr|Or Monel|de|Gold Monel|kt|kinnmeltuki moneru", {},
     "Gold Plated Monel|fr|Monel plaqué or|de|Monel, vergoldet|kt|kinnmeltuki moneru"},
    {16, "Tefzel|de|Tefzel|kt|tehuzeru", {}, "Tefzel|kt|tehuzeru"},
    {17, "Ryton|de|Ryton|kt|raitonn", {}, "Ryton|kt|raitonn"},
    {18, "Ceramic|fr|Céramique|de|Keramik|kt|seramiltuku", {}, "Ceramic|fr|Céramique|de|Keramik|kt|seramiltuku"},
    {19, "316L SST|fr|Acier fin 316L 1.4404|de|Edelstahl 316L 1.4404|kt|316.b.L SST.e.", {},
     "316L Stainless Steel|fr|Acier inoxydable 316L|de|Edelstahl 316L|kt|316.b.L .e.sutennresu"},
    {20, "PVC|de|PVC|kt|.b.PVC.e.", {}, "Polyvinyl Chloride|de|Polyvinylchlorid|kt|enkabiniru"},
    {21, "Nitrile Rubber|fr|Caoutchouc nitrile|de|Nitrile Gummi|kt|nitoriru gomu", {},
     "Nitrile Rubber|fr|Caoutchouc nitrile|de|Nitrilkautschuk|kt|nitoriru gomu"},
    {22, "Kalrez|de|Kalrez|kt|karureltutu", {}, "Kalrez|kt|karureltutu"},
    {23, "Inconel|de|Inconel|kt|innkoneru", {}, "Inconel|kt|innkoneru"},
    {24, "Kynar|de|Kynar|kt|kaina-", {}, "Kynar|kt|kaina-"},
    {25, "Al|de|Al|kt|aruminiumu", {}, "Aluminum|de|Aluminium|kt|aruminiumu"},
    {26, "Nickel|de|Nickel|kt|niltukeru", {}, "Nickel|de|Nickel|kt|niltukeru"},
    {27, "FEP|de|FEP|kt|.b.FEP.e.", {},
     "Perfluoraethylenpropylene.|fr|Poly(éthylène/propylène) perfluoré.|de|Perfluoräthylenpropylen."},
    {28, "316 SST Ti|fr|Inox 316 Ti|de|1.4571|kt|316 .b.SST Ti.e.", {},
     "316 Stainless Steel Ti- Stainless steel stabilised with titanium.|fr|Inox 316 Ti- Acier inoxydable stabilisé au "
     "titane.|de|1.4571- Mit Titan stabilisierter Edelstahl.|kt|316 .b.SST Ti.e.- titann anteika sutennresu"},
    {30, "Hast-C276|de|Hast-C276|kt|hasuteroi-.b.C276.e.", {}, "Hastelloy C276|kt|hasuteroi .b.C276.e."},
    {31, "4401|kt|4401", {},
     "4401- Material that may be referenced by Klinger compound No. C4401|fr|4401 Matériau pouvant être référencé par "
     "Klinger compound No. C4401|de|4401 - Material, das durch Klinger compound No. C4401 referenziert werden "
     "darf|kt|4401- zaisitu, .b.Klinger compound No. C4401.e.wo sannsyousitekudasai"},
    {32, "Thermotork|kt|sa-moto-ku", {},
     "Thermotork- Gasket material that may be referenced by Klinger Thermotork.|kt|sa-moto-ku- gasuketto zaisitu, "
     ".b.Klinger Thermotork.e.wo sannsyousitekudasai"},
    {33, "Grafoil|kt|gurafwoiru", {},
     "Grafoil- Flexible graphite material for gaskets and packings.|kt|gurafwoiru- gasuketto you gurafwaito zaisitu"},
    {34,
     "PTFE coated 316L SST|fr|Revêtement PTFE 316L, acier inoxydable|de|PTFE-beschichtet 316L Stainless "
     "Steel|kt|.b.PTFE .e.ko-to 316.b.L SST.e.", {},
     "PTFE coated 316L SST- 316L stainless steel with a coating of Poly Tetra Fluoro Ethylene.|fr|Acier inoxydable "
     "316L revêtu de PTFE.|de|Edelstahl 316L mit PTFE-Beschichtung.|kt|.b.PTFE .e.ko-to 316.b.L .e.sutennresu"},
    {35, "Gold plated Hast C276|fr|Hast C276, plaqué or|de|Hast C276, vergoldet|kt|kinnmeltuki hasuteroi .b.C276.e.",
     {}, "Gold plated Hastelloy C276|fr|Hastelloy C276 plaqué or|de|Hastelloy C276, vergoldet|kt|kinnmeltuki hasuteroi "
     ".b.C276.e."},
    {36, "PTFE Glass|fr|Verre PTFE|de|PTFE Glas|kt|garasu iri .b.PTFE.e.", {},
     "PTFE Glass- Poly Tetra Fluoro Ethylene filled with glass fibre.|fr|PTFE chargé de fibres de verre.|de|Mit "
     "Glasfasern gefülltes PTFE.|kt|garasu iri .b.PTFE.e."},
    {37, "PTFE Graphite|fr|Graphite PTFE|de|PTFE Graphit|kt|gurafwaito iri .b.PTFE.e.", {},
     "PTFE Graphite- Poly Tetra Fluoro Ethylene filled with graphite.|fr|PTFE chargé de graphite.|de|Mit Graphit "
     "gefülltes PTFE.|kt|gurafwaito iri .b.PTFE.e."},
    {38, "Aflas", {}, "Aflas fluoroelastomer"},
    {234, "PTFE/Hastelloy", {},
     "Poly Tetra Fluoro Ethylene/Hastelloy- Type of O-Ring material, known as Turcon Variseal H."},
    {235, "SST CF-8M", {}, "Stainless Steel CF-8M"},
    {236, "Hastelloy C/SST|fr|Hast-C276/inox|de|Hast-C276/Edelstahl", {},
     "Hastelloy C/Stainless Steel|fr|Hastelloy C/acier inoxydable|de|Hastelloy C/Edelstahl"},
    {237, "gold plated SST|de|Vergoldeter Edelstahl", {}, "Gold Plated Stainless Steel|de|Vergoldeter Edelstahl"},
    {239, "Monel-400|de|Monel-400|kt|moneru-400", {}, "Monel 400|de|Monel 400|kt|moneru 400"},
    {250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", {}, ""},
    {251, "None|fr|Néant|de|Kein|kt|nasi", {}, ""},
    {252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", {}, ""},
    {253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", {}, ""},
};
// Transfer function codes 0 to 5, then 230 to 233, then 250 to 253, bounded by 253 below. Each
// string is a default text followed by |tag| segments. The tags need not match between description
// and help: row 0's description has a |de| part, but its help has none.
constexpr eng::Entry kTransferFunctionCode[] = {
    {0, "Linear|fr|Linéaire|de|Linear|kt|rinia", {}, "Linear|fr|Linéaire|kt|rinia"},
    {1, "Sq root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to", {},
     "Square root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to"},
    {2, "Sq root to 3rd powr|de|Rad:3. Potenz|kt|sukuwhearu-to 3zi kinnzi", {},
     "Square Root to the Third Power|fr|Racine carrée à la puissance 3|de|Radiziert zur dritten Potenz|kt|sukuwhea "
     "ru-to 3zi kinnzi"},
    {3, "Sq root to 5th powr|de|Rad:5. Potenz|kt|sukuwhearu-to 5zi kinnzi", {},
     "Square Root to the Fifth Power|fr|Racine carrée à la puissance 5|de|Radiziert zur fünften Potenz|kt|sukuwhea "
     "ru-to 5zi kinnzi"},
    {4, "Spcl curve|fr|Courbe spéc|de|Sonderkurve|kt|supesyaru ka-bu", {},
     "Special curve|fr|Courbe spéciale|de|Sonderkurve|kt|supesyaru ka-bu"},
    {5, "Square|fr|Carré|de|Quadrat", {}, "Square"},
    {230, "discrete (switch)", {}, "Discrete (Switch)- binary on/off"},
    {231, "Sq root+ spcl curve|fr|Rac carrée + cs|de|Radiz.+ Sonderkurve|kt|sukuwhea ru-to + supesyaru ka-bu", {},
     "Square Root Plus Special Curve|fr|Racine carrée plus courbe spéciale|de|Radiziert plus Sonderkurve|kt|sukuwhea "
     "ru-to purasu supesyaru ka-bu"},
    {232, "Sq R to 3rd P+SCurv|fr|R carrée p 3 + cs|de|Rad:3.Pot.+Sonderk.|kt|3zi kinnzi + supesyaru ka-bu", {},
     "Square Root to the Third Power Plus Special Curve|fr|Racine carrée à la puissance 3 plus courbe "
     "spéciale|de|Radiziert zur dritten Potenz plus Sonderkurve|kt|sukuwhea ru-to 3zi kinnzi purasu supesyaru ka-bu"},
    {233, "Sq R to 5th P+SC|fr|R carrée p 5 + cs|de|Rad:5.Pot.+Sondk|kt|5zi kinnzi + supesyaru ka-bu", {},
     "Square Root to the Fifth Power Plus Special Curve|fr|Racine carrée à la puissance 5 plus courbe "
     "spéciale|de|Radiziert zur fünften Potenz plus Sonderkurve|kt|sukuwhea ru-to 5zi kinnzi purasu supesyaru ka-bu"},
    {250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", {}, ""},
    {251, "None|fr|Néant|de|Kein|kt|nasi", {}, ""},
    {252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", {}, ""},
    {253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", {}, ""},
};
// Classification codes: 0, then 64 to 95, with no rows for 1 to 63; the hand-written bound of 95
// equals the last row. Help is empty throughout, and several descriptions carry no tagged segments
// at all.
constexpr eng::Entry kDeviceVariableClassificationCodes[] = {
    {0, "Device variable not classified|de|Gerätevariable nicht klassifiziert", {}, ""},
    {64, "Temperature|fr|Température|de|Temperatur", {}, ""},
    {65, "Pressure|fr|Pression|de|Druck", {}, ""},
    {66, "Volumetric flow|de|Volumenfluss", {}, ""},
    {67, "Velocity|fr|Vitesse|de|Geschwindigkeit", {}, ""},
    {68, "Volume|de|Volumen", {}, ""},
    {69, "Length|de|Länge", {}, ""},
    {70, "Time|de|Zeit", {}, ""},
    {71, "Mass|de|Masse", {}, ""},
    {72, "Mass flow|de|Massenfluss", {}, ""},
    {73, "Mass per volume|de|Masse pro Volumen", {}, ""},
    {74, "Viscosity|de|Viskosität", {}, ""},
    {75, "Angular velocity|de|Winkelgeschwindigkeit", {}, ""},
    {76, "Area|de|Fläche", {}, ""},
    {77, "Energy (work)|de|Energie (Arbeit)", {}, ""},
    {78, "Force|de|Kraft", {}, ""},
    {79, "Power|de|Leistung", {}, ""},
    {80, "Frequency|fr|Fréquence|de|Frequenz", {}, ""},
    {81, "Analytical", {}, ""},
    {82, "Capacitance|de|Kapazität", {}, ""},
    {83, "Emf", {}, ""},
    {84, "Current", {}, ""},
    {85, "Resistance|de|Widerstand", {}, ""},
    {86, "Angle|de|Winkel", {}, ""},
    {87, "Conductance|de|Leitfähigkeit", {}, ""},
    {88, "Volume per volume", {}, ""},
    {89, "Volume per mass", {}, ""},
    {90, "Concentration", {}, ""},
    {91, "Valve actuator", {}, ""},
    {92, "level", {}, ""},
    {93, "vortex flow", {}, ""},
    {94, "mag flow", {}, ""},
    {95, "coriolis flow", {}, ""},
};
// Five rows 0 to 4, so the bound of 4 is the last value and no spare codes follow.
constexpr eng::Entry kAnalogOutputNumbersCode[] = {
    {0, "AO0|fr|Sortie ana 0|de|Analogausgang 0|kt|.b.AO0.e.", {},
     "Analog Output 0|fr|Sortie analogique 0|de|Analogausgang 0|kt|anarogusyuturyoku 0"},
    {1, "AO1|fr|Sortie ana 1|de|Analogausgang 1|kt|.b.AO1.e.", {},
     "Analog Output 1|fr|Sortie analogique 1|de|Analogausgang 1|kt|anarogusyuturyoku 1"},
    {2, "AO2|fr|Sortie ana 2|de|Analogausgang 2|kt|.b.AO2.e.", {},
     "Analog Output 2|fr|Sortie analogique 2|de|Analogausgang 2|kt|anarogusyuturyoku 2"},
    {3, "AO3|fr|Sortie ana 3|de|Analogausgang 3|kt|.b.AO3.e.", {},
     "Analog Output 3|fr|Sortie analogique 3|de|Analogausgang 3|kt|anarogusyuturyoku 3"},
    {4, "AO4|fr|Sortie ana 4|de|Analogausgang 4|kt|.b.AO4.e.", {},
     "Analog Output 4|fr|Sortie analogique 4|de|Analogausgang 4|kt|anarogusyuturyoku 4"},
};
// Rows 0, 1 and 239, then the same four rows 250 to 253 that end the material and transfer
// function tables; the bound is 253.
constexpr eng::Entry kAlarmSelectionCode[] = {
    {0, "Hi|fr|Haut|de|Hoch", {}, "High|fr|Haut|de|Hoch|kt|hai"},
    {1, "Lo|fr|Bas|de|Tief", {}, "Low|fr|Bas|de|Tief|kt|ro-"},
    {239, "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn ho-rudoti", {},
     "Hold Last Output Value|fr|Conserver la dernière valeur de sortie|de|Letzt.Wert Ausg.gehalt|kt|saigono "
     "syuturyokutiwo ho-rudo"},
    {250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", {}, ""},
    {251, "None|fr|Néant|de|Kein|kt|nasi", {}, ""},
    {252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", {}, ""},
    {253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", {}, ""},
};
// Family codes start at 4 and end at 250, with no rows for 251 to 253, so this table's bound is
// 250 rather than 253. It is registered ReadOnly, so tableVariable adds the read-only Handling
// step for it.
constexpr eng::Entry kDeviceVariableFamilyCodes[] = {
    {4, "Temperature", {}, ""},
    {5, "Pressure", {}, ""},
    {6, "Valve Actuator", {}, ""},
    {7, "Simple PID", {}, ""},
    {8, "pH", {}, ""},
    {9, "Conductivity", {}, ""},
    {10, "Totalizer", {}, ""},
    {11, "level family", {}, ""},
    {12, "vortex flow family", {}, ""},
    {13, "mag flow family", {}, ""},
    {14, "coriolis flow famliy", {}, ""},
    {250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", {}, ""},
};
constexpr eng::Entry kBurstModeControlCode[] = {
    {0, "Off|fr|Arrêt|de|Aus|kt|.b.Off.e.", {}, ""},    {1, "On|fr|Marche|de|Ein|kt|.b.On.e.", {}, ""},
    {250, "Reserved|fr|réservé|de|reserviert", {}, ""}, {251, "Reserved|fr|réservé|de|reserviert", {}, ""},
    {252, "Reserved|fr|réservé|de|reserviert", {}, ""}, {253, "Reserved|fr|réservé|de|reserviert", {}, ""},
};
// Values 1 to 3, where 3 names both trim points; there is no row for 0.
constexpr eng::Entry kTrimPointCodes[] = {
    {1, "Lower trim point supported", {}, ""},
    {2, "Upper trim point supported", {}, ""},
    {3, "Lower and Upper trim point supported", {}, ""},
};
// Three rows 0 to 2; the bound is 2.
constexpr eng::Entry kCaptureModeCodes[] = {
    {0, "Disabled", {}, ""},
    {1, "Enabled - Capture from specified field device", {}, ""},
    {2, "Enabled - Capture from burst messages", {}, ""},
};
// Values 1, 2 and 4, with no rows for 0 or 3; the bound is 4, the last value.
constexpr eng::Entry kLockDeviceStatusCodes[] = {
    {1, "Device is locked", {}, ""},
    {2, "Lock is permanent", {}, ""},
    {4, "Locked by primary master", {}, ""},
};
// Rows 0 to 2; unlike the status table above, this one is registered with HostAccess rather than
// ReadOnly.
constexpr eng::Entry kLockDeviceCodes[] = {
    {0, "Unlock", {}, ""},
    {1, "Temporary lock", {}, ""},
    {2, "Permanent lock", {}, ""},
};
// Two rows, so the bound is 1.
constexpr eng::Entry kPhysicalLayerTypeCodes[] = {
    {0, "Asynchronous (FSK)", {}, ""},
    {1, "Synchronous (PSK)", {}, ""},
};
// Rows 0 to 3, from Bad to Good; the bound is 3.
constexpr eng::Entry kProcessDataStatus[] = {
    {0, "Bad", {}, ""},
    {1, "Manual / Fixed", {}, ""},
    {2, "Poor accuracy", {}, ""},
    {3, "Good", {}, ""},
};
// The same values 0 to 3 as the table above, with different labels; each becomes its own variable.
constexpr eng::Entry kLimitStatus[] = {
    {0, "Not limited", {}, ""},
    {1, "Low limited", {}, ""},
    {2, "High limited", {}, ""},
    {3, "Constant", {}, ""},
};
// Rows 0 and 1; registered read-only, with a bound of 1.
constexpr eng::Entry kWriteDeviceVariableCodes[] = {
    {0, "Normal", {}, ""},
    {1, "Fixed value", {}, ""},
};
// One row at 1, which is also its bound.
constexpr eng::Entry kAnalogChannelFlags[] = {
    {1, "Input channel", {}, ""},
};
// One row at 8; the bound of 8 leaves 0 to 7 without any row.
constexpr eng::Entry kDeviceFamilyStatus[] = {
    {8, "More device family status available", {}, ""},
};
// clang-format on

}  // namespace

// Turns each table description below into a variable definition through tableVariable;
// commonTableVariables appends the result after the units and company groups.
std::vector<eng::VarDef> furtherTableVariables() {
  // Names for the readOnly and classFirst fields of Table. HostAccess and ClassLast are plain
  // false, so a row reads as its intent: material_code gets no Handling step, and its Local class
  // step comes after Enum.
  constexpr bool ReadOnly = true, HostAccess = false, ClassFirst = true, ClassLast = false;
  // The fields are name, byte size, upper bound, readOnly, classFirst and rows. Each bound here is
  // written by hand and equals the value of its table's last row, e.g. 253 for material_code,
  // whose rows end at 253. Unlike in device_types.cpp, nothing derives or checks it. All seventeen
  // tables are one byte. The material rows skip 29 and 238, and jump from 38 to 234.
  const Table all[] = {
      {"material_code", 1, 253, HostAccess, ClassLast, kMaterialCode},
      {"transfer_function_code", 1, 253, HostAccess, ClassLast, kTransferFunctionCode},
      {"device_variable_classification_codes", 1, 95, HostAccess, ClassFirst, kDeviceVariableClassificationCodes},
      {"analog_output_numbers_code", 1, 4, HostAccess, ClassFirst, kAnalogOutputNumbersCode},
      {"alarm_selection_code", 1, 253, HostAccess, ClassLast, kAlarmSelectionCode},
      {"device_variable_family_codes", 1, 250, ReadOnly, ClassFirst, kDeviceVariableFamilyCodes},
      {"burst_mode_control_code", 1, 253, HostAccess, ClassFirst, kBurstModeControlCode},
      {"trim_point_codes", 1, 3, ReadOnly, ClassFirst, kTrimPointCodes},
      {"capture_mode_codes", 1, 2, ReadOnly, ClassFirst, kCaptureModeCodes},
      {"lock_device_status_codes", 1, 4, ReadOnly, ClassFirst, kLockDeviceStatusCodes},
      {"lock_device_codes", 1, 2, HostAccess, ClassFirst, kLockDeviceCodes},
      {"physical_layer_type_codes", 1, 1, ReadOnly, ClassFirst, kPhysicalLayerTypeCodes},
      {"process_data_status", 1, 3, ReadOnly, ClassFirst, kProcessDataStatus},
      {"limit_status", 1, 3, ReadOnly, ClassFirst, kLimitStatus},
      {"write_device_variable_codes", 1, 1, ReadOnly, ClassFirst, kWriteDeviceVariableCodes},
      {"analog_channel_flags", 1, 1, ReadOnly, ClassFirst, kAnalogChannelFlags},
      {"device_family_status", 1, 8, ReadOnly, ClassFirst, kDeviceFamilyStatus},
  };
  // No reserve here, unlike deviceTypeTableVariables; with seventeen pushes, the vector
  // reallocates only a few times.
  std::vector<eng::VarDef> out;
  // The output order follows all[] exactly, so material_code comes first and device_family_status
  // last.
  for (auto& t : all) out.push_back(tableVariable(t));
  return out;
}

}  // namespace tables
