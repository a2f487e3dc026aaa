// The analytic-levels dialog of the imports (see U_IntErreurs.h).
#include "integration/interchange/U_IntErreurs.h"

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// One window slot for the whole program, shared by DefinirFenetre, FenetreInstallee and
// ExecuterModal. As a function-local static it is built on first use, so a registration made
// during static initialisation still finds it constructed.
TFormParamIntAna::TFenetre& FenetreEnregistree() {
  static TFormParamIntAna::TFenetre fenetre;
  return fenetre;
}

bool Renseigne(const std::string& Edit) { return !Trim(Edit).empty(); }

// A length that is no number at all (text pasted past the key filter) counts as too long.
bool LongueurTropGrande(const std::string& Edit) {
  if (!Renseigne(Edit)) return false;
  int64_t valeur;
  // The value is compared, not the number of digits typed: "5" and "005" pass, "6" is too long.
  return !TryStrToInt64(Trim(Edit), valeur) || valeur > 5;
}

int32_t Entier(const std::string& Edit) {
  int32_t valeur;
  return TryStrToInt(Trim(Edit), valeur) ? valeur : 0;
}

}  // namespace

// ---- TFormParamIntAna -----------------------------------------------------------------------------------------

void TFormParamIntAna::FiltrerTouche(char32_t& Key) {
  // Backspace arrives as a character too; without its exception the operator could not erase.
  if (!((Key >= U'0' && Key <= U'9') || Key == U'\b')) Key = 0;
}

bool TFormParamIntAna::ValiderOK() {
  const bool typeCoche = CheckBoxCharges || CheckBoxProduits || CheckBoxBilan;
  const bool debutDonne = Renseigne(EditDebN1) || Renseigne(EditDebN2) || Renseigne(EditDebN3);
  // CheckBoxAdapterGeneAna does not count as an account type here.
  if (!typeCoche || !debutDonne) {
    KelMessageDlg::Afficher(
        "Vous devez sélectionner le/les type(s) de compte à gérer et la/les positions d'une/des section(s) !",
        mtWarning, mbOKSeul);
    return false;
  }
  if (LongueurTropGrande(EditLgN1) || LongueurTropGrande(EditLgN2) || LongueurTropGrande(EditLgN3)) {
    KelMessageDlg::Afficher("La longueur maximum pour une section est de 5 caractères !", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

std::vector<TFormatAna> TFormParamIntAna::Niveaux() const {
  const std::pair<const std::string*, const std::string*> edits[] = {
      {&EditDebN1, &EditLgN1}, {&EditDebN2, &EditLgN2}, {&EditDebN3, &EditLgN3}};
  std::vector<TFormatAna> niveaux;
  for (const auto& [deb, lg] : edits) {
    // A gap ends the list: with starts "1", "" and "7", only level 1 is returned, which keeps an
    // entry's index equal to its level minus one.
    if (!Renseigne(*deb)) break;
    niveaux.push_back(TFormatAna{Entier(*deb), Entier(*lg)});
  }
  return niveaux;
}

int TFormParamIntAna::Executer() { return KELModal::Executer(*this); }

int TFormParamIntAna::ExecuterModal() {
  // The test comes first because calling an empty std::function throws std::bad_function_call.
  if (FenetreEnregistree()) return FenetreEnregistree()(*this);
  KELLog::Signaler("Fenêtre \"" + NomForme() + "\" non disponible : Annuler");
  return mrCancel;
}

// Replaces any earlier window; an empty function removes it, and ExecuterModal then answers
// mrCancel.
void TFormParamIntAna::DefinirFenetre(TFenetre Fenetre) { FenetreEnregistree() = std::move(Fenetre); }
bool TFormParamIntAna::FenetreInstallee() { return static_cast<bool>(FenetreEnregistree()); }

}  // namespace kel
