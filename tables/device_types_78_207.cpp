// Device-type tables of manufacturer codes 78 to 207.
#include "tables/device_types.h"

namespace tables {
namespace {

// clang-format off
constexpr DeviceType kDrexelbrook_model_code[] = {
    {2, "UNIVERSAL III", {}, "Level"},
};
// Manufacturer code 79: rows 237 and 239, so the bound device_types.cpp takes from the last row is
// 239. The help keeps its inner run of spaces exactly as written.
constexpr DeviceType kSaab_Tank_Control_model_code[] = {
    {237, "5600", {}, "Level         Radar"},
    {239, "TankRadarPro", {}, "Level         Radar"},
};
// Code 80: twelve rows from 103 to 203, every help empty, the case the header allows for a device
// type with no category; the bound is 203.
constexpr DeviceType kKTEK_model_code[] = {
    {103, "SPM100 Level", {}, ""},
    {114, "AT100/200 Lvl Vol LCD", {}, ""},
    {115, "AT100/200 2Lvl Vol LCD", {}, ""},
    {118, "AT100/200 Lvl Temp Vol LCD", {}, ""},
    {119, "AT100/200 2Lvl Temp Vol LCD", {}, ""},
    {120, "AT100/200 Lvl", {}, ""},
    {122, "AT100/200 Lvl LCD", {}, ""},
    {123, "AT100/200 2Lvl LCD", {}, ""},
    {126, "AT100/200 Lvl Temp LCD", {}, ""},
    {127, "AT100/200 2Lvl Temp LCD", {}, ""},
    {152, "MT2000 Microwave Level", {}, ""},
    {203, "SPM200 Level", {}, ""},
};
// Code 82: values 235, 237 and 247 with gaps between them; the gaps carry no row, and the bound is
// 247.
constexpr DeviceType kDraeger_model_code[] = {
    {235, "Polytron 7000", {}, "Analytical    Gas Detector"},
    {237, "Polytron2 IR", {}, "Analytical    Infrared Gas Detector"},
    {247, "Polytron2", {}, "Analytical    Electrochemical Gas Detector"},
};
// Code 84: two consecutive values, bound 249.
constexpr DeviceType kMeridian_model_code[] = {
    {248, "MSP2002", {}, "Level         Capacitance"},
    {249, "MST9500", {}, "Level         Capacitance"},
};
// Code 86: eleven consecutive values 229 to 239. A new row must keep the strictly rising order, or
// the static_assert below stops the build.
constexpr DeviceType kMagnetrol_model_code[] = {
    {229, "Model 705 3.x", {}, "Level"},
    {230, "Model RX5", {}, "Level"},
    {231, "Model 704", {}, "Level"},
    {232, "Jupiter", {}, "Level         Magnostrictive"},
    {233, "Model TA2", {}, "Flow          Mass"},
    {234, "Model 707", {}, "Level"},
    {235, "Model 705 2.x", {}, "Level"},
    {236, "Model 708", {}, "Level"},
    {237, "Model 805", {}, "Level"},
    {238, "Model 705", {}, "Level"},
    {239, "SMARTEZ", {}, "Level"},
};
// Code 87: 228, 229, 235, 238, 239; the bound is 239.
constexpr DeviceType kMetso_Automation_model_code[] = {
    {228, "ND9100HT", {}, "Valve         Positioner"},
    {229, "ND9100H", {}, "Valve         Positioner"},
    {235, "ValvGuard", {}, "Valve         On/Off Valve Controller"},
    {238, "ND820/T", {}, "Valve         Positioner/Pneumatic"},
    {239, "ND820", {}, "Valve         Positioner/Pneumatic"},
};
// Code 88: seven rows 200 to 207 with 203 absent.
constexpr DeviceType kMilltronics_model_code[] = {
    {200, "86x PROBE", {}, "Level         Ultrasonic"},
    {201, "SITRANS LR300", {}, "Level         Radar - Pulse"},
    {202, "LR 200", {}, "Level         Radar"},
    {204, "SITRANS LR400", {}, "Level         Radar"},
    {205, "Sitrans Probe LU 6m", {}, "Level         Ultrasonic"},
    {206, "Sitrans Probe LU 12m", {}, "Level         Ultrasonic"},
    {207, "Probe LR", {}, "Level         Radar"},
};
// Code 90: a single row, so its only value, 200, is also the bound.
constexpr DeviceType kAnderson_Instrument_Company_model_code[] = {
    {200, "ANDRSN1", {}, "Pressure"},
};
constexpr DeviceType kInor_model_code[] = {
    {239, "MESO", {}, "Temperature"},
};
// Code 92: one row at 200, bound 200.
constexpr DeviceType kRobertshaw_model_code[] = {
    {200, "Excalibur 7000", {}, "Level"},
};
constexpr DeviceType kPEPPERL_FUCHS_model_code[] = {
    {232, "CorrTran", {}, "Analytical    Corrosion"},
};
// Code 94: two rows whose help gives different categories; the bound is 239.
constexpr DeviceType kAccutech_model_code[] = {
    {238, "PRESS/DP XMTR", {}, "Pressure"},
    {239, "AI1500", {}, "Temperature"},
};
// Code 96: 237 to 239.
constexpr DeviceType kBourdon_Haenni_model_code[] = {
    {237, "FLEXBAR 3501", {}, "Pressure"},
    {238, "FLEXBAR HRT", {}, "Pressure"},
    {239, "FLEXTOP HRT", {}, "Temperature"},
};
// Code 97: four rows 232 to 235.
constexpr DeviceType kKnick_model_code[] = {
    {232, "2211 CondI", {}, "Analytical    Conductivity"},
    {233, "2211 Oxy", {}, "Analytical    Dissolved Oxygen"},
    {234, "2211 Cond", {}, "Analytical    Conductivity"},
    {235, "2211 pH", {}, "Analytical    pH"},
};
constexpr DeviceType kMTS_SYS_CORPS_model_code[] = {
    {237, "M-Series", {}, "Level"},
};
// Code 100: values 100 and 101, then 110 to 112, then 123; the bound is 123.
constexpr DeviceType kOval_model_code[] = {
    {100, "ULTRAOVAL", {}, "Flow"},
    {101, "ExDelta", {}, "Flow          Vortex"},
    {110, "9401 Mass flo", {}, "Flow          Coriolis Mass"},
    {111, "9801 Mass flo", {}, "Flow          Coriolis Mass"},
    {112, "9201 Mass flo", {}, "Flow          Coriolis Mass"},
    {123, "9431 Mass flo", {}, "Flow          Coriolis Mass"},
};
// Code 101: a row at 100 followed by 200 and 201; the jump is accepted because only strict
// increase between neighbours is checked.
constexpr DeviceType kMasoneilan_model_code[] = {
    {100, "HDLT", {}, "Level"},
    {200, "SVI", {}, "Valve         Positioner"},
    {201, "SVI2", {}, "Valve         Positioner"},
};
constexpr DeviceType kBesta_model_code[] = {
    {239, "CLS 4-20", {}, "Level         Continuous Capactive"},
};
// Code 103: 224 and 225.
constexpr DeviceType kOhmart_model_code[] = {
    {224, "DSTH/LSTH", {}, "Level         Density - Nuclear"},
    {225, "DSTH/LSTH Comp", {}, "Level         Density - Nuclear"},
};
// Code 104: values may start low; 1, 10 and 239 give a bound of 239.
constexpr DeviceType kHarold_Beck_and_Sons_model_code[] = {
    {1, "ESR-D", {}, "Valve         Damper Actuator"},
    {10, "BECK-DCM", {}, "Valve         Electric Damper Actuator"},
    {239, "BECK-MK2", {}, "Valve         Damper Actuator"},
};
constexpr DeviceType kWika_model_code[] = {
    {238, "UniTrans", {}, "Pressure"},
    {239, "T32", {}, "Temperature"},
};
// Code 108: five consecutive rows 235 to 239.
constexpr DeviceType kBopp_Reuther_Heinrichs_model_code[] = {
    {235, "UMC2", {}, "Flow          Mass"},
    {236, "ES", {}, "Flow          Electronic"},
    {237, "VTX", {}, "Flow          Vortex"},
    {238, "DIMF", {}, "Analytical    Density"},
    {239, "UST 1", {}, "Flow"},
};
constexpr DeviceType kPR_Electronics_model_code[] = {
    {238, "PRetrans 6335", {}, "Temperature"},
    {239, "Pretop 5335", {}, "Temperature"},
};
// Code 113: the single value 238 is the bound, so it is 238, not 239.
constexpr DeviceType kApparatebau_Hundsbach_model_code[] = {
    {238, "MT115", {}, "Temperature"},
};
// Code 114: 222 to 224; its row 224 matches a row in the table for code 127.
constexpr DeviceType kDynisco_model_code[] = {
    {222, "SPX", {}, "Pressure"},
    {223, "IPXII", {}, "Pressure      Multivariable"},
    {224, "IPX", {}, "Pressure      Multivariable"},
};
constexpr DeviceType kDirect_Measurement_model_code[] = {
    {239, "DMC R-1A", {}, "Flow          Coriolis Mass"},
};
constexpr DeviceType kKlay_model_code[] = {
    {239, "Klay 2000 Pressure/Level", {}, "Pressure"},
};
// Code 120: one row with empty help.
constexpr DeviceType kBuerkert_Fluid_Control_Systems_model_code[] = {
    {239, "8630", {}, ""},
};
// Code 124: two rows, both with empty help.
constexpr DeviceType kGLI_model_code[] = {
    {238, "M33-53P", {}, ""},
    {239, "M33-53C", {}, ""},
};
constexpr DeviceType kPaper_Machine_Components_model_code[] = {
    {224, "SMT-EL", {}, "Pressure"},
};
// Code 127: value 224 has the same description and help as code 114's row 224. Repeated values
// across tables are allowed, since each table is checked on its own and becomes its own variable.
constexpr DeviceType kLabom_model_code[] = {
    {60, "PASCAL CI", {}, "Pressure"},
    {224, "IPX", {}, "Pressure      Multivariable"},
};
// Code 128: one row at 3, so the enumeration is one byte bounded by 3.
constexpr DeviceType kDanfoss_model_code[] = {
    {3, "MAGFLO", {}, "Flow          Magnetic"},
};
constexpr DeviceType kTurbo_model_code[] = {
    {127, "Intermag-Transmag", {}, "Flow          Magnetic"},
};
constexpr DeviceType kTokyo_Keiso_model_code[] = {
    {123, "FW-9000", {}, "Level"},
    {127, "FST-3000", {}, "Level"},
};
// Code 131: 126 then 239.
constexpr DeviceType kSMC_model_code[] = {
    {126, "IP8101", {}, "Valve         Positioner/Electropneumatic"},
    {239, "F793-E701", {}, "Valve         Positioner/Electropneumatic"},
};
constexpr DeviceType kStatus_Instruments_model_code[] = {
    {239, "SEM 300", {}, "Temperature"},
};
constexpr DeviceType kHuakong_model_code[] = {
    {127, "HK TT01", {}, "Temperature"},
};
// Code 135: a single row at 1.
constexpr DeviceType kVortek_Instruments_model_code[] = {
    {1, "Innova-Mass", {}, "Flow          Vortex - Multiparameter Mass"},
};
constexpr DeviceType kAction_Instruments_model_code[] = {
    {239, "T798", {}, "Temperature"},
};
constexpr DeviceType kMagtech_model_code[] = {
    {136, "LTM-100", {}, "Level         Magnostrictive"},
    {137, "LTM-300", {}, "Level"},
};
// Code 141: 1 and 127.
constexpr DeviceType kRueger_model_code[] = {
    {1, "S95 HRT", {}, "Temperature"},
    {127, "S95.3U_2", {}, "Temperature"},
};
// Code 142: four rows 120 to 123.
constexpr DeviceType kMettler_Toledo_model_code[] = {
    {120, "CondI7100", {}, "Analytical    Conductivity"},
    {121, "O2 4100e", {}, "Analytical    Dissolved Oxygen"},
    {122, "Cond7100", {}, "Analytical    Conductivity"},
    {123, "pH 2100", {}, "Analytical    pH"},
};
// Code 143: 124, 126, 127; the bound is 127.
constexpr DeviceType kDet_Tronics_model_code[] = {
    {124, "X3301", {}, "Analytical    Flame Detector"},
    {126, "OPECL_RX", {}, "Analytical    Infrared Gas Detector"},
    {127, "Eclipse", {}, "Analytical    Infrared Gas Detector"},
};
// Code 144: 125 to 127.
constexpr DeviceType kThermo_MeasureTech_model_code[] = {
    {125, "NDMi", {}, "Analytical    Density - Nuclear"},
    {126, "Accu-Wave", {}, "Level         Radar"},
    {127, "NCMi", {}, "Level         Nuclear"},
};
constexpr DeviceType kDezurik_model_code[] = {
    {239, "Positioner", {}, "Valve         Positioner/Electropneumatic"},
};
constexpr DeviceType kPhase_Dynamics_model_code[] = {
    {127, "Analyzer", {}, "Analytical    Microwave"},
};
constexpr DeviceType kWelltech_model_code[] = {
    {124, "WT2000", {}, "Pressure"},
};
// Code 153: four rows 124 to 127, each with empty help.
constexpr DeviceType kMetran_model_code[] = {
    {124, "METRAN-300PRM", {}, ""},
    {125, "METRAN-49", {}, ""},
    {126, "METRAN-280", {}, ""},
    {127, "METRAN-100", {}, ""},
};
constexpr DeviceType kMilton_Roy_model_code[] = {
    {127, "P Series", {}, ""},
};
constexpr DeviceType kPMV_model_code[] = {
    {211, "D3", {}, "Valve         Positioner"},
};
constexpr DeviceType kTurck_model_code[] = {
    {1, "KMU-HLI", {}, "Temperature"},
};
constexpr DeviceType kPanametrics_model_code[] = {
    {112, "x868", {}, "Flow          Ultrasonic"},
};
// Code 158: seven consecutive rows 1 to 7, all with empty help; the bound is 7.
constexpr DeviceType kStahl_model_code[] = {
    {1, "ICS MUX FBS", {}, ""},
    {2, "ICS 1000", {}, ""},
    {3, "VOS 200", {}, ""},
    {4, "ICS modul 9148", {}, ""},
    {5, "I.S. 1 Remote I/O", {}, ""},
    {6, "IS pac 9192 16 ch", {}, ""},
    {7, "IS pac 9192 32 ch", {}, ""},
};
constexpr DeviceType kAnalytical_Technology_Inc_model_code[] = {
    {127, "D12", {}, "Analytical    Gas Detector"},
};
constexpr DeviceType kFINT_model_code[] = {
    {2, "PIR 2000", {}, "Analytical    Gas Detector"},
    {237, "OXI5000", {}, "Analytical    Oxygen"},
};
// Code 161: help is set per row, so the first row can be empty while the other three carry a
// category.
constexpr DeviceType kBERTHOLD_model_code[] = {
    {124, "LB466", {}, ""},
    {125, "LB491", {}, "Analytical    Density - Radiometric"},
    {126, "LB460", {}, "Level         Radiometric"},
    {127, "LB490", {}, "Level         Radiometric"},
};
constexpr DeviceType kInterCorr_model_code[] = {
    {239, "SMARTCET 18C", {}, "Analytical    Corrosion"},
};
constexpr DeviceType kFluid_Components_model_code[] = {
    {120, "ST98", {}, "Flow"},
};
// Code 169: 46 with help, 52 with empty help; the bound is 52.
constexpr DeviceType kInvensys_model_code[] = {
    {46, "I/A Pressure", {}, "Pressure"},
    {52, "CFT50", {}, ""},
};
constexpr DeviceType kTyco_Valve_Controls_model_code[] = {
    {1, "SmartCal", {}, "Valve         Digital Positioner w/ PID"},
};
// Code 173: value 0 is a valid first row; the bound is 1.
constexpr DeviceType kJTec_Associates_model_code[] = {
    {0, "GasFlowMeter", {}, "Analytical    Gas/Steam"},
    {1, "LiquidFlowMeter", {}, ""},
};
// Code 174: 127 and 159, the second with empty help.
constexpr DeviceType kTracerco_model_code[] = {
    {127, "PRI-150", {}, "Level         Nucleonic"},
    {159, "Level Combination Unit", {}, ""},
};
// Code 176: 1 and 2.
constexpr DeviceType kPhoenix_Contact_model_code[] = {
    {1, "MCR-TS-LP", {}, "Temperature   DIN Rail Mounted"},
    {2, "MCR-HT-TS", {}, "Temperature   Head Mounted"},
};
constexpr DeviceType kAmer_Level_Instr_model_code[] = {
    {127, "Model 32E", {}, "Level         Capacitance"},
};
constexpr DeviceType kYTC_model_code[] = {
    {1, "YT-2000", {}, ""},
    {2, "YT-2002", {}, ""},
};
// Code 181: 127 and 128; the bound is 128.
constexpr DeviceType kPyromation_Inc_model_code[] = {
    {127, "Series442", {}, "Temperature"},
    {128, "Series642", {}, "Temperature"},
};
constexpr DeviceType kSatron_Instruments_model_code[] = {
    {127, "V-series", {}, "Pressure"},
};
constexpr DeviceType kBadger_Meter_model_code[] = {
    {1, "Primo Advanced", {}, "Flow          Electromagnetic"},
};
constexpr DeviceType kGP_50_model_code[] = {
    {124, "MDL 400", {}, "Pressure"},
};
constexpr DeviceType kKongsberg_Maritime_model_code[] = {
    {239, "GT400", {}, "Pressure"},
};
constexpr DeviceType kASA_SpA_model_code[] = {
    {1, "C/G Asameter /H", {}, ""},
};
// Code 194: a single row at 33.
constexpr DeviceType kHengesbach_model_code[] = {
    {33, "TE 52", {}, "Temperature   Head Mounted"},
};
constexpr DeviceType kLanlian_Instruments_model_code[] = {
    {116, "LSIII Pressure", {}, "Pressure"},
};
constexpr DeviceType kSpectrum_Controls_model_code[] = {
    {1, "I/O Module", {}, ""},
};
// Code 197: 128 and 129.
constexpr DeviceType kKajaani_Process_Measurements_model_code[] = {
    {128, "KC/3", {}, "Analytical    Blade Consistency"},
    {129, "KC/5", {}, "Analytical    Rotary Consistency"},
};
constexpr DeviceType kSICK_model_code[] = {
    {128, "FLOWSIC 600", {}, "Flow          Ultrasonic"},
};
constexpr DeviceType kSpirax_Sarco_Italy_model_code[] = {
    {128, "SP301", {}, "Valve         Smart Valve Positioner"},
};
constexpr DeviceType kRoost_model_code[] = {
    {128, "EPP300", {}, "Valve         Positioner/Electropneumatic"},
};
// Code 207: the last table listed in kTables, with one row at 128.
constexpr DeviceType kKOSO_model_code[] = {
    {128, "EP1000/SPS2000", {}, "Valve         Positioner/Electropneumatic"},
};

// Each entry pairs a manufacturer code with a variable name and its rows. The same name is handed
// both to the table variable and to the device_types array element for that code. The rows convert
// from the arrays above together with their length, so adding a row needs no count. Codes run
// upward with gaps, such as 81 and 83, that have no table. ascending() checks the rows only, not
// this order.
constexpr DeviceTypeTable kTables[] = {
    {78, "Drexelbrook_model_code", kDrexelbrook_model_code},
    {79, "Saab_Tank_Control_model_code", kSaab_Tank_Control_model_code},
    {80, "KTEK_model_code", kKTEK_model_code},
    {82, "Draeger_model_code", kDraeger_model_code},
    {84, "Meridian_model_code", kMeridian_model_code},
    {86, "Magnetrol_model_code", kMagnetrol_model_code},
    {87, "Metso_Automation_model_code", kMetso_Automation_model_code},
    {88, "Milltronics_model_code", kMilltronics_model_code},
    {90, "Anderson_Instrument_Company_model_code", kAnderson_Instrument_Company_model_code},
    {91, "Inor_model_code", kInor_model_code},
    {92, "Robertshaw_model_code", kRobertshaw_model_code},
    {93, "PEPPERL_FUCHS_model_code", kPEPPERL_FUCHS_model_code},
    {94, "Accutech_model_code", kAccutech_model_code},
    {96, "Bourdon_Haenni_model_code", kBourdon_Haenni_model_code},
    {97, "Knick_model_code", kKnick_model_code},
    {99, "MTS_SYS_CORPS_model_code", kMTS_SYS_CORPS_model_code},
    {100, "Oval_model_code", kOval_model_code},
    {101, "Masoneilan_model_code", kMasoneilan_model_code},
    {102, "Besta_model_code", kBesta_model_code},
    {103, "Ohmart_model_code", kOhmart_model_code},
    {104, "Harold_Beck_and_Sons_model_code", kHarold_Beck_and_Sons_model_code},
    {107, "Wika_model_code", kWika_model_code},
    {108, "Bopp_Reuther_Heinrichs_model_code", kBopp_Reuther_Heinrichs_model_code},
    {109, "PR_Electronics_model_code", kPR_Electronics_model_code},
    {113, "Apparatebau_Hundsbach_model_code", kApparatebau_Hundsbach_model_code},
    {114, "Dynisco_model_code", kDynisco_model_code},
    {116, "Direct_Measurement_model_code", kDirect_Measurement_model_code},
    {117, "Klay_model_code", kKlay_model_code},
    {120, "Buerkert_Fluid_Control_Systems_model_code", kBuerkert_Fluid_Control_Systems_model_code},
    {124, "GLI_model_code", kGLI_model_code},
    {126, "Paper_Machine_Components_model_code", kPaper_Machine_Components_model_code},
    {127, "Labom_model_code", kLabom_model_code},
    {128, "Danfoss_model_code", kDanfoss_model_code},
    {129, "Turbo_model_code", kTurbo_model_code},
    {130, "Tokyo_Keiso_model_code", kTokyo_Keiso_model_code},
    {131, "SMC_model_code", kSMC_model_code},
    {132, "Status_Instruments_model_code", kStatus_Instruments_model_code},
    {133, "Huakong_model_code", kHuakong_model_code},
    {135, "Vortek_Instruments_model_code", kVortek_Instruments_model_code},
    {137, "Action_Instruments_model_code", kAction_Instruments_model_code},
    {140, "Magtech_model_code", kMagtech_model_code},
    {141, "Rueger_model_code", kRueger_model_code},
    {142, "Mettler_Toledo_model_code", kMettler_Toledo_model_code},
    {143, "Det_Tronics_model_code", kDet_Tronics_model_code},
    {144, "Thermo_MeasureTech_model_code", kThermo_MeasureTech_model_code},
    {145, "Dezurik_model_code", kDezurik_model_code},
    {146, "Phase_Dynamics_model_code", kPhase_Dynamics_model_code},
    {147, "Welltech_model_code", kWelltech_model_code},
    {153, "Metran_model_code", kMetran_model_code},
    {154, "Milton_Roy_model_code", kMilton_Roy_model_code},
    {155, "PMV_model_code", kPMV_model_code},
    {156, "Turck_model_code", kTurck_model_code},
    {157, "Panametrics_model_code", kPanametrics_model_code},
    {158, "Stahl_model_code", kStahl_model_code},
    {159, "Analytical_Technology_Inc_model_code", kAnalytical_Technology_Inc_model_code},
    {160, "FINT_model_code", kFINT_model_code},
    {161, "BERTHOLD_model_code", kBERTHOLD_model_code},
    {162, "InterCorr_model_code", kInterCorr_model_code},
    {166, "Fluid_Components_model_code", kFluid_Components_model_code},
    {169, "Invensys_model_code", kInvensys_model_code},
    {171, "Tyco_Valve_Controls_model_code", kTyco_Valve_Controls_model_code},
    {173, "JTec_Associates_model_code", kJTec_Associates_model_code},
    {174, "Tracerco_model_code", kTracerco_model_code},
    {176, "Phoenix_Contact_model_code", kPhoenix_Contact_model_code},
    {178, "Amer_Level_Instr_model_code", kAmer_Level_Instr_model_code},
    {180, "YTC_model_code", kYTC_model_code},
    {181, "Pyromation_Inc_model_code", kPyromation_Inc_model_code},
    {182, "Satron_Instruments_model_code", kSatron_Instruments_model_code},
    {189, "Badger_Meter_model_code", kBadger_Meter_model_code},
    {191, "GP_50_model_code", kGP_50_model_code},
    {192, "Kongsberg_Maritime_model_code", kKongsberg_Maritime_model_code},
    {193, "ASA_SpA_model_code", kASA_SpA_model_code},
    {194, "Hengesbach_model_code", kHengesbach_model_code},
    {195, "Lanlian_Instruments_model_code", kLanlian_Instruments_model_code},
    {196, "Spectrum_Controls_model_code", kSpectrum_Controls_model_code},
    {197, "Kajaani_Process_Measurements_model_code", kKajaani_Process_Measurements_model_code},
    {199, "SICK_model_code", kSICK_model_code},
    {202, "Spirax_Sarco_Italy_model_code", kSpirax_Sarco_Italy_model_code},
    {206, "Roost_model_code", kRoost_model_code},
    {207, "KOSO_model_code", kKOSO_model_code},
};
// clang-format on

}  // namespace

// Runs at compile time over every table: an empty table, or any neighbouring pair with equal or
// falling values, stops the build. device_types.cpp takes rows.back().value as the bound, so rows
// {235, 247, 237} would give 237, below a listed value, and back() on an empty span has no element
// to return.
static_assert(ascending(kTables), "device types in ascending value");

std::span<const DeviceTypeTable> deviceTypeTablesFrom78() { return kTables; }

}  // namespace tables
