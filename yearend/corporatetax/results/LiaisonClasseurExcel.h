// The spreadsheet link of the corporate-tax assistant, without its window: the workbook to open (a recent one
// whose path starts with a single backslash taken on drive "c:", a copy into the dossier's folder unless it lies
// there already), the arguments of the link add-in's "Ouvrir" macro, and the run of the add-in's macros through
// the spreadsheet application's automation object (reports/ApplicationExcel.h). Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class IApplicationExcel;

struct TLiaisonClasseurExcel {
  // The workbook opened; empty: none ("Ouverture d'un classeur" unchecked).
  std::string Classeur;
  // The running application set holds the payroll application / the accounting one.
  bool ModePaie = false;
  bool AvecCompta = true;
  int32_t AnneePaie = 0;
  // The temporary database the add-in reads.
  std::string BaseTemp;
  // Payroll runs here and the link opened the dossier's accounting for itself (LierClasseurExcel).
  bool ComptaOuverteIci = false;
};

// Texte with "c:" in front when it starts with one backslash (not two).
std::string CheminClasseurRecent(const std::string& Texte);
// Where a copy of Fichier into the dossier's folder goes: false (no copy) when Fichier lies in that folder
// already; else Cible is the folder, a separator and NouveauNom (trimmed) with Fichier's extension, or Fichier's
// own name when NouveauNom is empty.
bool CibleCopieClasseur(const std::string& Fichier, const std::string& RepertoireDossier, const std::string& NouveauNom,
                        std::string& Cible);
// "Fichier introuvable !", CRLF, the path between double quotes and a full stop.
std::string MessageClasseurIntrouvable(const std::string& Fichier);

// The open dossier has its accounting database ("D_COMPTA.MDB" of the open firm and dossier, file or schema).
bool BaseComptaDossierExiste();
// The temporary database handed to the add-in: the process's own (CheminBaseTemp); in payroll mode, when
// "TEMP.DB" lies in the base folder, that path with the extension ".DB", made a copy of "TEMP.DB" unless a file
// of that name is there already. EGestion when the copy fails.
std::string BaseTempLiaison(bool ModePaie);

// The twelve arguments of "Ouvrir": firm, dossier, collaborator, password, temporary base, payroll year (0 outside
// payroll), "/UUID=" and "/CNX=" (company access only), server and base of the commons (outside payroll only),
// "/CONFIG:", and whether payroll runs without the accounting dossier opened here.
std::vector<Variant> ArgumentsOuvrirLiaisonExcel(const TLiaisonClasseurExcel& L);

// The link run on Excel: its caption, the add-in activated, Excel shown, the workbook opened (a new one when
// none is named) and Excel shown again, "Ouvrir", the groupings the
// add-in names computed into the temporary database (when the accounting application runs), then
// "AiguillerBaseTemp", "CalcFull" and "Auto_Open" (whose failure is ignored). The other failures pass on.
void LancerLiaisonClasseurExcel(IApplicationExcel& Excel, const TLiaisonClasseurExcel& L);

// The whole link for the running application set, the workbook L.Classeur already chosen: in payroll mode with
// the accounting installed and the dossier's accounting database present, the booklet and accounting commons and
// the dossier's accounting are opened for the link; the payroll year and the temporary database (BaseTempLiaison)
// set; LancerLiaisonClasseurExcel; then, whatever happened once the accounting's opening began, the ".DB" copy of
// payroll mode deleted and the accounting opened here closed, the payroll year given back and the dossier
// reopened for the running application set. Failures pass on after that clean-up.
void LierClasseurExcel(IApplicationExcel& Excel, TLiaisonClasseurExcel L);

}  // namespace kel
