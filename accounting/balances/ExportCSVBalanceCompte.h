// The trial balance by account as a ";"-separated file on the user's desktop, handed to the spreadsheet
// application: the plain export (debit and credit balances of N, the balance of N-1) and the opening-balance
// export (opening balance, debits and credits without the opening entries, balances of N, N-1 and N-2). The rows
// are those of the last computation in its order, each class closed by its totals, then the summary's totals of
// the balance-sheet, management and both blocks as the print shows them (none for a balance of customers and
// suppliers only, which prints no summary). Written by the shared CSV writer (TQRExportCSV): a label holding
// ";" is quoted and keeps its columns. Main thread.
#pragma once

#include <string>

namespace kel {

class TDataModuleBalanceCompte;
class TQRExportCSV;

// The file of the report titled Titre: the open dossier's folder name, a blank, the title with "/" made "-",
// ".csv". True when the file was written.
bool ExporterCSV(const TDataModuleBalanceCompte& Module, const std::string& Titre);
bool ExporterCSVCumul(const TDataModuleBalanceCompte& Module, const std::string& Titre);

// The lines of each export, without writing them.
void RemplirCSV(const TDataModuleBalanceCompte& Module, TQRExportCSV& Export);
void RemplirCSVCumul(const TDataModuleBalanceCompte& Module, TQRExportCSV& Export);

}  // namespace kel
