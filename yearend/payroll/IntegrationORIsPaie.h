// The payroll year-end file of a dossier ("<dossier>_ROREVUV.csv" in its accounting folder), written by the
// payroll program, read into the revision tables the year-end assistants use: the DSN reconciliation
// totals (H1), the paid-leave provision (H2), the remuneration payable (H3), the compensatory rest (H4) and
// the best-paid persons (H5), each table emptied at its type's first line (the reconciliation's RAP_DADS row is
// kept: the file gives its beginning amount), and the salary tax's establishments
// and their years (TSE) and employees' monthly bases (TSS; a month of an establishment-year replaced once). ";"-separated lines in the ANSI
// code page; the employees the file does not number get "#00001", "#00002" ...
//
// A line that cannot be taken (unknown type, a number that cannot be read, a missing salary...) is listed
// and the others are imported; the file is then renamed "<dossier>_ROREVUV_ERR.csv" so that it is not read
// again, and the list shown. A clean file is deleted after "Traitement terminé". Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "ui/FormIntErreurs.h"

namespace kel {

class TIntegrationROREvuv {
public:
  // The open dossier's file, its code, and whether its revision date is after the exercise end.
  TIntegrationROREvuv();
  TIntegrationROREvuv(const std::string& Fichier, const std::string& CodeDossier, bool RevisionApresFin);
  // Imports the file into "DB_D_REVISION", then deletes it or renames it and shows the list.
  void IntegrerFichier();
  TFormIntErreurs& Erreurs() { return FErreurs; }

private:
  void ImporterLigne(const std::string& Ligne);
  void ImporterLigneTaxeSalaires(const std::string& Type, const std::vector<std::string>& F);
  std::string CodeGenere(const std::string& Table, const std::string& Colonne);
  void Erreur(const std::string& Texte);

  std::string FFichier, FCodeDossier;
  bool FRevisionApresFin = false;
  int32_t FNumLigne = 0;
  std::map<std::string, int32_t> FIndex;  // the last generated code of each table
  std::map<std::string, bool> FTypesVus;
  std::set<std::string> FMoisRemplaces;  // "<establishment-year>;<month>" of the salary tax lines already replaced
  TFormIntErreurs FErreurs;
};

// Imports the open dossier's payroll year-end file.
void ImporterORIsPaie();

}  // namespace kel
