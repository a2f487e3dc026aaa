// The spreadsheet routines of the layouts and the outputs. Linux has no spreadsheet automation: the suite's
// add-in, its companion server and its macros belong to Windows; what the routines do to a workbook is done
// here on the file itself (its names) or by the office interface (its conversion to PDF).
#pragma once

#include <string>

namespace kel {

class KELExcel {
public:
  KELExcel() = delete;
  // The add-ins the spreadsheet application knows: none here; -1.
  static int ExcelMacroComplInstalle(const std::string& FichierXLA);
  // The add-in cannot be installed: the installation error goes into the error report and the caller goes on.
  // True: the add-in was not installed before the call.
  static bool ExcelActiverMacroCompl(const std::string& FichierXLA, const std::string& FichierEXE);
  static void ExcelDesinstallerComplement(const std::string& FichierXLA, const std::string& FichierEXE);
  // In the workbook file (".xlsx", ".xlsm"), from the last name to the first, every defined name containing
  // "Print_Area" becomes "Zone_d_impression", then every one containing "Print_Titles" becomes
  // "Impression_des_titres". The file is written beside and put in place when whole.
  static void ExcelRenommerPrintAreaTitles(const std::string& FichierExcel);
  // The workbook as a PDF of its name in the user's temporary folder; empty on failure (with a line in the
  // error report).
  static std::string EnregistrerFichierExcelEnPdf(const std::string& FichierExcel);
  // Whether the office suite can be reached; otherwise MsgException (or the failure's message) as a warning.
  static bool ExcelLancerConnexion(const std::string& MsgException);
};

}  // namespace kel
