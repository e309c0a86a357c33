/*
 * Maps the standard menu ids 1 to 12 to fixed names, or to an empty string for ids 6–8, 10 and 12.
 * Any other id answers nullopt.
 */
#include "frame/kernel_information.h"

namespace frame {

std::optional<std::string> KernelInformation::StdMenuEntry(int32_t menuId) const {
  switch (menuId) {
    case 1: return "upload_variables";
    case 2:
    case 3: return "Menu_root_menu";
    case 4: return "observe_menu";
    case 5: return "trend_menu";
    case 6:
    case 7:
    case 8: return "";
    case 9: return "diagnosis_menu";
    case 10: return "";
    case 11: return "simulation_menu";
    case 12: return "";
    default: return std::nullopt;
  }
}

}  // namespace frame
