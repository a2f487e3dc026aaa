// The chain prints (see U_FormDescEnch.h).
#include "booklet/qt/U_FormDescEnch.h"

#include <optional>

#include "booklet/engine/U_DescriptionEnchainements.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// The rows loaded in the wait window, whose text names each state as its reading begins, then laid out; a
// failure of the loading is shown by the wait window and prints nothing.
template <typename Charger, typename Mettre>
bool ImprimerEnchainement(TFicheEditionTableau& Fiche, Charger&& Lignes, Mettre&& Edition, bool AvertirSiVide,
                          bool Previsualiser) {
  // Still empty after the wait window means the loading did not finish, which an empty row list
  // alone could not tell. The type is the loader's own result, worked out without calling it.
  std::optional<decltype(Lignes(TEtapeEnchainement()))> lignes;
  TAttente attente("AttenteEnchainement");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente* A) {
    // The loader gets this callback and calls it with a state's label, which replaces the waiting
    // text.
    lignes = Lignes([A](const std::string& Texte) {
      if (A) A->SetTexte(Texte);
    });
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    return false;
  }
  // Without this test a loading that gave no result would be read through an empty optional below.
  if (!lignes) return false;
  // Asked for by the chain description alone; the two other prints go on to lay out a table with
  // no row.
  if (AvertirSiVide && lignes->empty()) {
    KelMessageDlg::Afficher("Aucune information à éditer !", mtWarning, mbOKSeul);
    return false;
  }
  // Laid out even when no preview is wanted, so the caller finds the print ready in Fiche and true
  // as the result.
  Fiche.Preparer(Edition(*lignes));
  if (Previsualiser) Fiche.PrevisualiserModal();
  return true;
}

}  // namespace

TFormDescEnch::TFormDescEnch(QWidget* Parent) : TFicheEditionTableau(Parent) { FctCode = "QGEN"; }

bool TFormDescEnch::ImprimerEnch(const std::string& Ench, int32_t Millesime, bool Previsualiser) {
  return ImprimerEnchainement(
      *this, [&](const TEtapeEnchainement& E) { return LignesDescriptionEnchainement(Ench, Millesime, E); },
      EditionDescriptionEnchainements, true, Previsualiser);
}

// The same rows' layout as for a chain, but with no warning on an empty result, so true is
// returned then too.
bool TFormDescEnch::ImprimerEtat(const std::string& CodeEtat, int32_t Millesime, bool Previsualiser) {
  return ImprimerEnchainement(
      *this, [&](const TEtapeEnchainement& E) { return LignesDescriptionEtat(CodeEtat, Millesime, E); },
      EditionDescriptionEnchainements, false, Previsualiser);
}

TFormEditionEnch::TFormEditionEnch(QWidget* Parent) : TFicheEditionTableau(Parent) { FctCode = "QGEN"; }

bool TFormEditionEnch::ImprimerListeEnch(const std::string& Ench, int32_t, bool Previsualiser) {
  return ImprimerEnchainement(
      *this, [&](const TEtapeEnchainement& E) { return LignesListeEnchainement(Ench, E); }, EditionListeEnchainement,
      false, Previsualiser);
}

}  // namespace kel
