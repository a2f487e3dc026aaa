// The chain prints (see U_FormDescEnch.h).
#include "booklet/qt/U_FormDescEnch.h"

#include "booklet/engine/U_DescriptionEnchainements.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// The rows loaded, then laid out; a failure of the loading is shown and prints nothing.
template <typename Charger, typename Mettre>
bool ImprimerEnchainement(TFicheEditionTableau& Fiche, Charger&& Lignes, Mettre&& Edition, bool AvertirSiVide,
                          bool Previsualiser) {
  try {
    const auto lignes = Lignes();
    if (AvertirSiVide && lignes.empty()) {
      KelMessageDlg::Afficher("Aucune information à éditer !", mtWarning, mbOKSeul);
      return false;
    }
    Fiche.Preparer(Edition(lignes));
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return false;
  }
  if (Previsualiser) Fiche.PrevisualiserModal();
  return true;
}

}  // namespace

TFormDescEnch::TFormDescEnch(QWidget* Parent) : TFicheEditionTableau(Parent) { FctCode = "QGEN"; }

bool TFormDescEnch::ImprimerEnch(const std::string& Ench, int32_t Millesime, bool Previsualiser) {
  return ImprimerEnchainement(
      *this, [&] { return LignesDescriptionEnchainement(Ench, Millesime); }, EditionDescriptionEnchainements, true,
      Previsualiser);
}

bool TFormDescEnch::ImprimerEtat(const std::string& CodeEtat, int32_t Millesime, bool Previsualiser) {
  return ImprimerEnchainement(
      *this, [&] { return LignesDescriptionEtat(CodeEtat, Millesime); }, EditionDescriptionEnchainements, false,
      Previsualiser);
}

TFormEditionEnch::TFormEditionEnch(QWidget* Parent) : TFicheEditionTableau(Parent) { FctCode = "QGEN"; }

bool TFormEditionEnch::ImprimerListeEnch(const std::string& Ench, int32_t, bool Previsualiser) {
  return ImprimerEnchainement(
      *this, [&] { return LignesListeEnchainement(Ench); }, EditionListeEnchainement, false, Previsualiser);
}

}  // namespace kel
