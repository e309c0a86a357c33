// The top of the operating tree and the display menu of the display/operation branch.
#include "menus/model.h"

namespace menus {

namespace {

// Opens the four branch roots. The last three are the first menus of setup.cpp, diagnostic.cpp and
// expert_device.cpp.
constexpr MenuEntry kRoot[] = {menu("Menu_DisplayOperation_1_178055"), menu("Menu_Setup_1_178054"),
                               menu("Menu_Diagnostic_PCW_1_180223"), menu("Menu_Expert_1_178053")};

// The first value's decimal places always show; those of the second and third follow their guards.
constexpr MenuEntry kDisplayOperation[] = {var("DISPLAY_AlternatingTime_1"), var("DISPLAY_Format_1"),
                                           var("DISPLAY_ValSelector1_1"),    var("DISPLAY_DecimalPlaces1_1"),
                                           var("DISPLAY_ValSelector2_1"),    when(var("DISPLAY_DecimalPlaces2_1")),
                                           var("DISPLAY_ValSelector3_1"),    when(var("DISPLAY_DecimalPlaces3_1"))};

constexpr Menu kMenus[] = {
    {"Menu_root_menu", "RX401", kRoot},
    {"Menu_DisplayOperation_1_178055",
     "Display/operation|de|Anzeige/Betrieb|fr|Affichage / Fonctionnement|it|Visualizzazione/Funzionamento|es|"
     "Visualización/Operación",
     kDisplayOperation},
};

}  // namespace

// Returns a view over this file's static two-menu table.
std::span<const Menu> operatingRoot() { return kMenus; }

}  // namespace menus
