// What the previews of the VAT pages share (see ApercusPagesTVA.h).
#include "vat/qt/ApercusPagesTVA.h"

#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {

void PreparerApercuTVA(TPrevisualisation& Apercu) {
  Apercu.FctCode = "RTVA";
  Apercu.SetZoom(100);
  Apercu.SetWindowState(Qt::WindowMaximized);
  Apercu.SetAfficherProgression(false);
  Apercu.Moniteur().AfficherMessage = false;
}

// Empties the former pages before adding the new ones, so a reused preview does not pile them up.
// With no pages the list stays empty, which the instalment windows test before showing anything.
void ListerPagesTVA(TPrevisualisation& Apercu, const std::vector<TPageDeclarationTVA>& Pages, const std::string& Titre) {
  Apercu.ViderListeEtats();
  Apercu.ListeEtats().clear();
  Apercu.NomEtats().clear();
  for (const TPageDeclarationTVA& page : Pages) Apercu.AjouterEtat(page.Nom, page.Entree);
  Apercu.ETitreEtatGED(Titre);
}

void ReporterCalculsPagesTVA(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  // Printed elements are counted from 0, but the components inside each one from 1 to
  // NbComposants.
  for (int i = 0; i < liste.Count(); ++i) {
    TListeComposants& composants = liste.Elements(i).IVRE->Composants();
    for (int c = 1; c <= composants.NbComposants(); ++c)
      if (auto* calcul = dynamic_cast<TCCalcul*>(composants.LComposant(c)); calcul && calcul->Code().find("REPORT=") != std::string::npos)
        calcul->SurCalculer = [](TCChampDynamique& Champ) {
          // Removes each "REPORT=", 7 characters long, and what remains is the box's code:
          // "REPORT=X1" gives "X1". Every erase shortens the text, so the loop ends.
          std::string code = Champ.Code();
          for (size_t p = code.find("REPORT="); p != std::string::npos; p = code.find("REPORT=")) code.erase(p, 7);
          ReporterCalculTVA(code, Champ.EnDecimal());
        };
  }
}

void ImprimerPagesTVA(TPrevisualisation& Apercu) {
  // Paper is chosen when the caller fixed no output, and the answer is kept because the assignment
  // below changes what Vide would return.
  const bool papier = Apercu.ChoixAutoImpression().Vide();
  if (papier) Apercu.ChoixAutoImpression() = TChoixUtilImpression{cuiImprimer};
  struct TRetour {
    TPrevisualisation& P;
    bool Papier;
    // Clears the choice only if it was made here, even when printing throws; an output fixed by
    // the caller stays.
    ~TRetour() {
      if (Papier) P.ChoixAutoImpression() = TChoixUtilImpression{};
    }
  } retour{Apercu, papier};
  Apercu.Imprimer();
}

}  // namespace kel
