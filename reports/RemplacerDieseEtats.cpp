/*
 * Puts a text in place of "#" in the merge keys and calculation rules of the listed layouts,
 * asking the callback for that text once per layout.
 */
#include "reports/RemplacerDieseEtats.h"

#include "foundation/Conversions.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

void RemplacerDieseEtats(TListeImpressionVRE& Liste, const std::function<std::string(int Etat)>& Valeur) {
  for (int i = 0; i < Liste.Count(); ++i) {
    const std::string texte = Valeur(i);
    TListeComposants& composants = Liste.Elements(i).IVRE->Composants();
    // Components are numbered from 1 to NbComposants() included, whereas layouts start at 0.
    for (int c = 1; c <= composants.NbComposants(); ++c) {
      TCComposant* composant = composants.LComposant(c);
      if (auto* rubrique = dynamic_cast<TCRubrique*>(composant)) {
        if (rubrique->CleDeFusion().find('#') != std::string::npos)
          rubrique->SetCleDeFusion(StringReplace(rubrique->CleDeFusion(), "#", texte, rfReplaceAll));
      } else if (auto* calcul = dynamic_cast<TCCalcul*>(composant)) {
        // TCCalculDyna derives from TCCalcul and so passes here too. SetRegle puts the whole rule
        // in upper case, the inserted text included.
        if (calcul->Regle().find('#') != std::string::npos) calcul->SetRegle(StringReplace(calcul->Regle(), "#", texte, rfReplaceAll));
      }
    }
  }
}

void RemplacerDieseEtats(TListeImpressionVRE& Liste, const std::string& Valeur) {
  RemplacerDieseEtats(Liste, [&Valeur](int) { return Valeur; });
}

}  // namespace kel
