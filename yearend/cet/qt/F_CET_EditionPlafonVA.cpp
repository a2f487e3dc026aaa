// The value-added cap print (see F_CET_EditionPlafonVA.h).
#include "yearend/cet/qt/F_CET_EditionPlafonVA.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QRPlacement.h"
#include "yearend/cet/PlafondVACET.h"

namespace kel {

// The cells are laid out once, before a row exists: each lambda asks for the current row when its
// band prints, so Preparer can fill or refill FRangees later. The base constructor has already
// created the detail band.
TFormCET_EditionPlafonVA::TFormCET_EditionPlafonVA(QWidget* Parent)
    : TFicheEditionLignesCET(Parent, "FormCET_EditionPlafonVA", "QuickRepCET_PlafonVA",
                             "Edition du plafonnement en fonction de la valeur ajoutée", " %s - %s") {
  const auto rangee = [this] { return RangeeCourante(FRangees); };
  auto& bande = Detail();
  qr::Expression(bande, "QRLabelLibelle", [rangee] {
    const TRangee* r = rangee();
    // This cell and the next share the same spot on the band, so their conditions must stay
    // opposite: a title or a group header leaves this one empty and prints bold in the other. A
    // justification line is indented by four blanks, "Taxe" giving "    Taxe".
    return r != nullptr && !r->Titre && r->GroupeJustif == 0 ? (r->Justification ? "    " + r->Libelle : r->Libelle) : std::string();
  }, 0, 0.5, 120);
  qr::Expression(bande, "QRLabelTitreBloc", [rangee] {
    const TRangee* r = rangee();
    return r != nullptr && (r->Titre || r->GroupeJustif != 0) ? r->Libelle : std::string();
  }, 0, 0.5, 150, taGauche, fsGras);
  qr::Expression(bande, "QRLabelValeur", [rangee] {
    const TRangee* r = rangee();
    return r != nullptr ? r->Valeur : std::string();
  }, 130, 0.5, 60, taDroite);
  auto& trait = bande.Ajouter<TQRShape>("QRShapeFinJustif");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Left = 0, trait.Top = 4.7, trait.Width = 190, trait.Height = 0.3;
  trait.Enabled = false;
  // Both settings are assigned for each row, true or false, so that a page break or a rule asked
  // for by one row does not carry over to the next.
  bande.BeforePrint = [rangee, &trait](TQRCustomBand& B, bool&) {
    const TRangee* r = rangee();
    B.ForceNewPage = r != nullptr && r->SautDePage;
    trait.Enabled = r != nullptr && r->DernierJustif;
  };
  // Comes after the cells and the band's event, since it hands the finished report to the preview.
  Terminer();
}

TFormCET_EditionPlafonVA::~TFormCET_EditionPlafonVA() = default;

// Appends the rows of one year without clearing the list. Preparer must have set NbreOnglet and
// the year's text first: the text is converted to a number here, and the tab is chosen from
// NbreOnglet.
void TFormCET_EditionPlafonVA::RemplirAnnee(bool AnneeN) {
  const std::string annee = AnneeN ? AnneeSelectN : AnneeSelectN_1;
  const TSaisiesPlafondVA s = LireSaisiesPlafondVA(AnneeN);
  const TCalculPlafondVA c = CalculerPlafondVA(AnneeN, StrToInt(annee), s.MoisVA, s.CotisationMini, Currency(), true);
  // A row with a caption alone, such as the relief's wording, passes no second argument and prints
  // an empty value.
  const auto ligne = [this](const std::string& L, const std::string& V = std::string()) {
    TRangee r;
    r.Libelle = L;
    r.Valeur = V;
    FRangees.push_back(r);
  };
  TRangee t;
  t.Libelle = "Plafonnement en fonction de la valeur ajoutée déterminée au titre de " + annee;
  t.Titre = true;
  FRangees.push_back(t);
  ligne("CFE (sans les taxes consulaires)", MontantEditionCET(c.CFE));
  ligne("Réduction CFE", MontantEditionCET(c.ReducCFE));
  ligne("Total CFE", MontantEditionCET(c.TotalCFE));
  ligne("CVAE", MontantEditionCET(c.CVAE));
  ligne("Réduction CVAE (taxes consulaires, ...)", MontantEditionCET(c.ReducCVAE));
  ligne("Total CVAE", MontantEditionCET(c.TotalCVAE));
  ligne("Total CET à plafonner", MontantEditionCET(c.TotalCET));
  ligne("Valeur ajoutée retenue", MontantEditionCET(c.VA));
  ligne("Valeur ajoutée retenue ramenée à 12 mois le cas échéant", MontantEditionCET(c.VADouzeMois));
  ligne("Taux applicable", KELFormater::Nombre(c.Taux, ktc4Decimales) + " %");
  ligne("Montant du plafonnement", MontantEditionCET(c.Plafond));
  ligne(c.Degrevement.LibelleGlobal);
  if (c.Degrevement.CotisationMiniVisible) ligne(c.Degrevement.LibelleCotisMini);
  // The relief's title: the tab of the year in the frame's order (N-1 first when both are printed).
  const int onglet = NbreOnglet == TPV_LesDeux && AnneeN ? 1 : 0;
  // With both years printed, N-1 is tab 0 and N is tab 1; a year printed alone is tab 0 whichever
  // it is.
  ligne(TitreDegrevementPlafondVA(NbreOnglet, onglet, DebutExercice(), FinExercice(), DateRevision()), MontantEditionCET(c.Degrevement.Montant));
  const bool mois = MoisExerciceVisiblesPlafondVA(NbreOnglet, onglet);
  if (mois) ligne("Proratisé sur " + std::to_string(s.MoisExercice) + " / 12 mois");
  // When the months are shown, the share is worked out from the relief and the months of the
  // exercise; otherwise the exercise bears the whole relief.
  ligne("Part exercice", MontantEditionCET(mois ? PartExercicePlafondVA(c.Degrevement.Montant, s.MoisExercice) : c.Degrevement.Montant));
  if (!s.CompteDebit.empty()) ligne("Compte à imputer débit ", s.CompteDebit);
  if (!s.CompteCredit.empty()) ligne("Compte à imputer crédit ", s.CompteCredit);
}

// Can be called again on the same form: the rows and both year texts are rebuilt from nothing. On
// an empty table it stops before the years are chosen, so NbreOnglet keeps its former value.
bool TFormCET_EditionPlafonVA::Preparer() {
  FRangees.clear();
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "CET_PLAF_VA") == 0) return false;
  const int32_t yD = KELDateHeure::Annee(DebutExercice()), yR = KELDateHeure::Annee(DateRevision()), yF = KELDateHeure::Annee(FinExercice());
  AnneeSelectN.clear();
  AnneeSelectN_1.clear();
  // An exercise within one calendar year prints N alone, under the year of the revision date.
  if (yD == yF) {
    NbreOnglet = TPV_N;
    AnneeSelectN = std::to_string(yR);
  } else if (yD < yF && yF - yR == 1) {
    // An exercise from 2022 to 2023 with a revision date in 2022 gives 2023 - 2022 = 1: only N-1
    // is printed, as 2022.
    NbreOnglet = TPV_N_1;
    AnneeSelectN_1 = std::to_string(yR);
  } else {
    // The remaining cases print both years: an exercise from 2022 to 2023 with a revision date in
    // 2023 gives N = 2023 and N-1 = 2023 - 1 = 2022.
    NbreOnglet = TPV_LesDeux;
    AnneeSelectN = std::to_string(yR);
    AnneeSelectN_1 = std::to_string(yF - 1);
  }
  // N-1 goes in before N, the order the tab numbers in RemplirAnnee count on.
  if (NbreOnglet != TPV_N) RemplirAnnee(false);
  if (NbreOnglet != TPV_N_1) RemplirAnnee(true);
  // The justification lists: ID 1 and 2 for N-1, 3 and 4 for N; with both years the first starts a new page.
  bool premier = true;
  const struct {
    int Id;
    bool AnneeN, CFE;
  } listes[] = {{1, false, true}, {2, false, false}, {3, true, true}, {4, true, false}};
  for (const auto& l : listes) {
    // Lists of a year that is not printed are passed over: with N alone, 3 and 4 remain; with N-1
    // alone, 1 and 2.
    if ((l.AnneeN && NbreOnglet == TPV_N_1) || (!l.AnneeN && NbreOnglet == TPV_N)) continue;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + ColonnePlafondVA(l.CFE ? "CPV_REDUC_CFE" : "CPV_REDUC_CVAE", l.AnneeN) + " FROM CET_PLAF_VA");
    std::vector<TJustificationCET> lignes;
    // The field holds a whole list in one text, so each record can give several lines; those of
    // all records are gathered before the header is written.
    for (; !q->Eof(); q->Next())
      for (const TJustificationCET& j : LireJustificationsCET(q->Fields()[0]->AsString())) lignes.push_back(j);
    // An empty list gets no header and does not use up the page break: if list 1 is empty and list
    // 2 is not, the new page starts at list 2.
    if (lignes.empty()) continue;
    TRangee g;
    g.Libelle = std::string(l.CFE ? "Justificatif réduction CFE " : "Justificatif réduction CVAE ") + (l.AnneeN ? AnneeSelectN : AnneeSelectN_1);
    g.GroupeJustif = l.Id;
    g.SautDePage = premier && NbreOnglet == TPV_LesDeux;
    premier = false;
    FRangees.push_back(g);
    for (const TJustificationCET& j : lignes) {
      TRangee r;
      r.Libelle = j.Libelle;
      r.Valeur = MontantEditionCET(MontantJustificationCET(j));
      r.Justification = true;
      FRangees.push_back(r);
    }
  }
  // A header is written only with at least one line after it, so the last row is a justification
  // as soon as one list had lines. Without any, the print ends on the year's figures and no rule
  // is drawn.
  if (!FRangees.empty() && FRangees.back().Justification) FRangees.back().DernierJustif = true;
  return true;
}

bool TFormCET_EditionPlafonVA::LancerEdition(TDestinationImpression TypeLancement) {
  // The integrated print calls this with diNeant as a plain test, then calls Preparer itself, so
  // nothing may be loaded or shown here.
  if (TypeLancement == diNeant || TypeLancement == diImprimante) return KELBdd::CompterNbEnregTable("DB_D_REVISION", "CET_PLAF_VA") > 0;
  if (!Preparer()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return false;
  }
  Previsualiser();
  return false;
}

TIQRCETPlafonVA::TIQRCETPlafonVA(std::string Lib, bool IntegrerListe)
    : TIQREditionTableCET(std::move(Lib), IntegrerListe, "TIQRCETPlafonVA", "Edition du plafonnement en fonction de la valeur ajoutée") {}

}  // namespace kel
