/*
 * Prepares the values of the return, picks the folder of layouts and previews the documents of the
 * form. Executer works in that order: the preparation sets FNb, and FNb then decides which
 * documents are listed. The handlers set in the constructor run later, while the preview loads and
 * evaluates each document, and read FNb at that moment, so the preparation must be over before
 * MontrerApercu is called.
 */
#include "yearend/fees/qt/F_CerfaDas2.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "yearend/fees/CerfaDAS2.h"
#include "yearend/fees/Das2.h"

namespace kel {

void NumeroterChampsCerfaDAS2(TImpressionVRE& Document, int32_t IndexDocument, int32_t NbBeneficiaires) {
  if (IndexDocument < 1) return;
  TListeComposants& composants = Document.Composants();
  // Walked from the end, so that a removal does not shift the components still to visit. With 4
  // beneficiaries, document 2 turns "#1_D2_RS" into "4_D2_RS" and loses "#2_D2_RS", which would be
  // a fifth.
  for (int i = composants.NbComposants(); i >= 1; --i) {
    auto* rubrique = dynamic_cast<TCRubrique*>(composants.LComposant(i));
    if (rubrique == nullptr) continue;
    const std::string cle = rubrique->CleDeFusion();
    if (cle.empty() || cle[0] != '#') continue;
    const std::optional<std::string> nouvelle = CleFusionDAS2(cle, IndexDocument, NbBeneficiaires);
    if (!nouvelle) {
      Document.RetirerComposant(rubrique);
      continue;
    }
    // Taken out and put back, so that the list finds the field under its new key.
    composants.Supprime(i);
    rubrique->SetCleDeFusion(*nouvelle);
    composants.Insere(i, rubrique);
  }
}

TApercuCerfaDAS2::TApercuCerfaDAS2() : FApercu(std::make_unique<TPrevisualisation>()), FFDP(std::make_unique<TModificationFDP>()) {
  TPrevisualisation& p = *FApercu;
  p.FctCode = "RDA2";
  p.Pagination = false;
  TFormPrev& m = p.Moniteur();
  m.NumPremierEtatPagine = 0;
  m.RetirerIQRVide = false;
  m.ModeInteraction = false;
  m.PositionnementAutomatique = false;
  m.AfficherMessage = false;
  m.FenetreFDP = FFDP.get();
  FFDP->Feuille().FermeOp = foDemander;
  m.SurApresChargementEtat = [this](TFormPrev& M) {
    const int n = M.NumeroEtat();
    TListeImpressionVRE& liste = M.ListeImpressionVRE();
    if (n >= 0 && n < liste.Count() && liste.Elements(n).IVRE != nullptr) NumeroterChampsCerfaDAS2(*liste.Elements(n).IVRE, n, FNb);
  };
  m.SurEvaluerDynas = [](TFormPrev& M, TCChampDynamique& C) {
    // The number counts from 0 and the maximum is the size less one: three documents give folios
    // 0, 1 and 2 with MAX_FOLIO 2.
    if (C.Code() == "FOLIO") C.SetEnChaine(std::to_string(M.NumeroEtat()));
    else if (C.Code() == "MAX_FOLIO") C.SetEnChaine(std::to_string(static_cast<int>(M.ListeEtats.size()) - 1));
  };
  MontrerApercu = [](TPrevisualisation& P) {
    P.SetZoom(-1);
    P.SetWindowState(Qt::WindowMaximized);
    P.Previsualiser();
  };
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs their full definition.
TApercuCerfaDAS2::~TApercuCerfaDAS2() = default;

bool TApercuCerfaDAS2::Executer(const TDas2& Das2) {
  {
    TAttente attente("AttenteCerfaDAS2");
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [this, &Das2](TAttente*) { FNb = PreparerCerfaDAS2(Das2); };
    attente.Executer();
  }
  const std::string repertoire = ParametrageCommun().RepEtat;
  const std::optional<int32_t> annee = AnneeModeleCerfaDAS2(repertoire, Das2.AnneeDeclaree());
  if (!annee) {
    KelMessageDlg::Afficher(MessageModelesCerfaDAS2Absents(repertoire, Das2.AnneeDeclaree()), mtWarning, mbOKSeul);
    return false;
  }
  TPrevisualisation& p = *FApercu;
  // Emptied first, so that a second run on the same object does not add its documents to the
  // previous ones.
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  for (const auto& [fichier, nom] : DocumentsCerfaDAS2(FNb)) p.AjouterEtat(nom, repertoire + "/" + std::to_string(*annee) + "/" + fichier);
  MontrerApercu(p);
  return true;
}

}  // namespace kel
