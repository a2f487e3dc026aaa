// The salary-tax instalment declaration 2501 of one period, without windows: its generation (the engine's
// result recorded as the period's ledger row), the boxes of its form built in TS_2501 from the page layout, the
// declared amount read back from the form once it is shown, and its deletion with the refusals that keep a
// validated entry or a later declaration consistent. The window shows the questions through the message box and
// the form through its preview between PreparerDeclaration2501 and TerminerDeclaration2501. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"

namespace kel {

class TDatamoduleTS;
class TDeclarationsTS;

// The boxes of the tax office, the firm and the activity code, shared by the forms 2501 and 2502; D the
// due-date prefix of the declaration's own boxes.
void RenseignerAdressesTS(const std::string& Formulaire, const std::string& D, bool DateSignature);

// What the generations and deletions of the forms 2501 and 2502 share. ConfirmerEcrasementTS: the question before a
// period already declared is declared again; true to go on.
bool ConfirmerEcrasementTS();
// The checks before computing months Debut to Fin of Annee: the parameters, the question when no salary was typed,
// then the general percentage of the year, told to the user when it is 10% or less ("..., " + NonAssujetti + " à la
// taxe sur les salaires (x%)."), which NonAssujettiAnnee then says. False when the parameters or the user stop it.
bool ControlerGenerationTS(TDatamoduleTS& Donnees, TCalculTaxeSalaires& Calcul, int32_t Annee, int32_t Debut, int32_t Fin,
                           const char* NonAssujetti, bool& NonAssujettiAnnee);
// True, with the refusal shown, when the entry of Reference is validated: the period's elements then stay.
bool EcritureValideeTS(const std::string& Reference);
// The entry of Reference deleted on its question, when there is one.
void SupprimerEcritureDeclarationTS(const std::string& Reference);

// The form of an instalment, as PreparerDeclaration2501 leaves it for its preview.
struct TDeclaration2501 {
  TDateTime Echeance = 0;
  // The due-date text, the prefix of the boxes and the preview's DateFinEtat.
  std::string Prefixe;
  // The boxes were built in this call: the page is shown with its filling window.
  bool Nouvelle = false;
  // The layout and its preview document entry ("path;DB_D_REVISION;TS_2501").
  std::string Chemin, Document;
};

class TFormulaire2501 {
public:
  TFormulaire2501(TDatamoduleTS& Donnees, TDeclarationsTS& Declarations) : FDonnees(Donnees), FDeclarations(Declarations) {}

  // The overwrite question when the selected row is the chosen period, then Generer2501; true when a ledger
  // row was written. Resultat receives the engine's result; Editer tells whether the form is to be shown.
  bool Declarer(TRetourTaxeNetteDue& Resultat, bool& Editer);
  // Computes and records the chosen period; false when the user or the parameters stopped it.
  bool Generer2501(TRetourTaxeNetteDue& Resultat, bool& Editer);
  // Builds the boxes of the selected instalment when they do not exist yet (Resultat's tax due).
  TDeclaration2501 PreparerDeclaration2501(const TRetourTaxeNetteDue& Resultat);
  // After the preview: the ledger row of the due date gets the form's declared amount, MT_TAXE_DUE less the
  // excess and the credit carried, rounded to whole euros, as the grid shows it.
  void TerminerDeclaration2501(const TDeclaration2501& Declaration);
  // The deletion of the selected instalment; true when it was deleted.
  bool Supprimer();

private:
  TDatamoduleTS& FDonnees;
  TDeclarationsTS& FDeclarations;
};

// Salaries of months Debut to Fin of the year (TS_TAXE_SALARIE of the year's establishments).
Currency SalairesPeriodeTS(int32_t Annee, int32_t Debut, int32_t Fin);
// The declared amount of an instalment read from its boxes, whole euros.
Currency Declare2501TS(const std::string& Prefixe);

}  // namespace kel
