// The collector a print fills with the values it shows, row by row, and writes on the user's desktop as a
// ";"-separated file for the spreadsheet application, so that a print exports exactly what it printed without a
// second query. Every row holds the collector's number of columns (any number when it is 0, for a statement
// whose lines differ in kind).
//
// File: the desktop folder (the temporary folder when the desktop is unknown), the open dossier's folder name, a
// blank and the caller's name ("/" and the other characters a file name cannot hold become "-"), ".csv" added
// unless the name holds it. Lines in the rows' order, each ended by CR LF, in the ANSI code page (CP1252, a
// character it lacks becomes "?"). A field holding ";", a double quote or a line break is put between double
// quotes (its quotes doubled), so that a label never shifts the columns after it. The file is written beside its
// path and put in place only once whole: a failed write keeps the former file. The written file is handed to the
// desktop opener; it stays whether or not something opens it ("Excel n'est pas installé." when no program takes
// it). Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TQRExportCSV {
public:
  explicit TQRExportCSV(int32_t NbColonnes) : FNbColonnes(NbColonnes) {}

  int32_t NbColonnes() const { return FNbColonnes; }
  // True once EcrireFichier has run: a print inserts its heading rows only before, so that a second export of
  // the same run does not repeat them.
  bool FichierDejaEcrit() const { return FFichierDejaEcrit; }

  // One row appended (Position below 0) or inserted at Position; Exception "Le tableau transmis doit être de la
  // longueur prévue (%d)" and nothing added when the fields are not NbColonnes.
  void AjouterLigne(const std::vector<std::string>& Champs, int32_t Position = -1);
  // The rows so far, in UTF-8, without their line ends.
  const std::vector<std::string>& Lignes() const { return FLignes; }

  // The path the file of that name is written to.
  static std::string CheminFichier(const std::string& FinNomFichier);
  // Writes the file and hands it to the desktop opener (unless Ouvrir is false: the caller opens it in the
  // spreadsheet application itself); true when the file was saved. A failed write is shown as an error
  // ("Ecriture du fichier "%s" impossible !") and gives false.
  bool EcrireFichier(const std::string& FinNomFichier, bool Ouvrir = true);

  // An amount in the default number format: "1250,4", "-3", "0".
  static std::string Montant(Currency Valeur);
  // An amount with two decimals and the settings' decimal separator, no thousands separator: "1250,40".
  static std::string MontantDeuxDecimales(Currency Valeur);

private:
  int32_t FNbColonnes;
  bool FFichierDejaEcrit = false;
  std::vector<std::string> FLignes;
};

}  // namespace kel
